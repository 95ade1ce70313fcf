#include "app/compare/Compare.h"

#include <iterator>

#include "app/Boxes.h"

std::vector<ResultRow> CompareTickedCategories(TweakEngine& engine, const std::function<int(int box)>& boxState) {
    std::vector<ResultRow> rows;
    for (Category category : kCategoryOrder) {
        if (boxState(CategorySwitchBox(category)) != 1) continue;
        const int first = FirstBoxOf(category);
        std::vector<ResultRow> more =
            engine.Compare(category, [&boxState, first](int index) { return boxState(first + index); });
        rows.insert(rows.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    }
    return rows;
}
