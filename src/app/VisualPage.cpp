#include "app/VisualPage.h"

#include "tweaks/Tweaks.h"

namespace {
int Box(int index) { return kFirstVisualBox + index; }

void SetAndSave(MainView& view, int index, int state, const std::wstring& settingsPath) {
    view.SetBox(Box(index), state);
    SaveBox(kBoxes[Box(index)], state, settingsPath);
}
}  // namespace

void VisualBoxReleased(MainView& view, int index, const std::wstring& settingsPath) {
    if (index < 0 || index >= kVisualBoxCount) return;
    if (!IsMaskGroupBox(index)) {
        SaveBox(kBoxes[Box(index)], view.GetBox(Box(index)), settingsPath);
        return;
    }
    const int state = view.GetBox(Box(index));
    for (int member : kMaskGroup) view.SetBox(Box(member), state);
    for (int member : kMaskGroup) SaveBox(kBoxes[Box(member)], view.GetBox(Box(member)), settingsPath);
}

void ProgramDefault(MainView& view, const std::wstring& settingsPath) {
    for (int index = 0; index < kVisualBoxCount; ++index) {
        SetAndSave(view, index, 1, settingsPath);
        view.PumpEvents();
    }
    view.PumpEvents();
    for (int index : {10, 13, 14, 15, 16}) {
        SetAndSave(view, index, 0, settingsPath);
        view.PumpEvents();
    }
}
