#include "app/pages/BoxPanel.h"

#include "app/pages/PolicyLock.h"
#include "app/texts/NoteTexts.h"
#include "app/texts/PanelText.h"

std::wstring OnThisWindowsOf(TweakEngine& engine, int box) {
    for (Category category : {Category::General, Category::Network, Category::Services, Category::Visual}) {
        const int first = FirstBoxOf(category);
        if (box >= first && box < first + BoxCountOf(category))
            return OnThisWindowsLine(engine.NotesOf(category, box - first));
    }
    return std::wstring();
}

bool BoxPanelText(const BoxDescriptions& descriptions, TweakEngine& engine, const PolicyBoxes& policy, int box,
                  std::wstring& text) {
    const wchar_t* description = descriptions.Of(box);
    // The engine is asked only for a box with a description: no note stands alone.
    const std::wstring note = description ? OnThisWindowsOf(engine, box) : std::wstring();
    return PanelText(description, note, SetByPolicy(policy, box), text);
}
