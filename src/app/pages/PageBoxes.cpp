#include "app/pages/PageBoxes.h"

#include "app/pages/PageCommands.h"
#include "app/pages/VisualPage.h"

bool SaveChangedBox(MainView& view, int box, const std::wstring& settingsPath, unsigned long& error,
                    const bool* locked) {
    if (locked && locked[box]) return true;
    if (IsVisualBox(box)) return VisualBoxReleased(view, box - kFirstVisualBox, settingsPath, error, locked);
    return settingsPath.empty() || SaveBox(kBoxes[box], view.GetBox(box), settingsPath, &error);
}

bool SetPageBoxes(MainView& view, int page, int state, const std::wstring& settingsPath, unsigned long& error,
                  const bool* locked) {
    int count = 0;
    const Category* categories = PageCategories(page, count);
    bool saved = true;
    for (int c = 0; c < count; ++c) {
        for (int i = 0; i < BoxCountOf(categories[c]); ++i) {
            const int box = FirstBoxOf(categories[c]) + i;
            if (locked && locked[box]) continue;
            view.SetBox(box, state);
            unsigned long boxError = 0;
            if (!settingsPath.empty() && !SaveBox(kBoxes[box], state, settingsPath, &boxError) && saved) {
                saved = false;
                error = boxError;
            }
            view.PumpEvents();
        }
    }
    view.PumpEvents();
    return saved;
}
