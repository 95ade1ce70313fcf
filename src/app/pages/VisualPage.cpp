#include "app/pages/VisualPage.h"

#include "tweaks/Tweaks.h"

namespace {
int Box(int index) { return kFirstVisualBox + index; }

bool Locked(const bool* locked, int index) { return locked && locked[Box(index)]; }

// The saves of one handler: each box on its own, the first failure kept.
class VisualSaves {
public:
    explicit VisualSaves(const std::wstring& path) : path_(path) {}
    void Save(int index, int state) {
        if (path_.empty()) return;
        unsigned long code = 0;
        if (SaveBox(kBoxes[Box(index)], state, path_, &code) || !ok_) return;
        ok_ = false;
        error_ = code;
    }
    bool Done(unsigned long& error) const {
        if (!ok_) error = error_;
        return ok_;
    }

private:
    const std::wstring& path_;
    bool ok_ = true;
    unsigned long error_ = 0;
};
}  // namespace

bool VisualBoxReleased(MainView& view, int index, const std::wstring& settingsPath, unsigned long& error,
                       const bool* locked) {
    if (index < 0 || index >= kVisualBoxCount || Locked(locked, index)) return true;
    VisualSaves saves(settingsPath);
    if (!IsMaskGroupBox(index)) {
        saves.Save(index, view.GetBox(Box(index)));
        return saves.Done(error);
    }
    const int state = view.GetBox(Box(index));
    for (int member : kMaskGroup)
        if (!Locked(locked, member)) view.SetBox(Box(member), state);
    for (int member : kMaskGroup)
        if (!Locked(locked, member)) saves.Save(member, view.GetBox(Box(member)));
    return saves.Done(error);
}

bool ProgramDefault(MainView& view, const std::wstring& settingsPath, unsigned long& error,
                    const bool* locked) {
    VisualSaves saves(settingsPath);
    for (int index = 0; index < kVisualBoxCount; ++index) {
        if (Locked(locked, index)) continue;
        view.SetBox(Box(index), 1);
        saves.Save(index, 1);
        view.PumpEvents();
    }
    view.PumpEvents();
    for (int index : {10, 13, 14, 15, 16}) {
        if (Locked(locked, index)) continue;
        view.SetBox(Box(index), 0);
        saves.Save(index, 0);
        view.PumpEvents();
    }
    return saves.Done(error);
}
