#include "app/Selection.h"

#include "app/Boxes.h"

bool LoadSelection(const std::wstring& path, const std::function<void(int box, int state)>& found,
                   const std::function<void()>& afterEach, unsigned long& error) {
    SettingsFileCheck file(path);
    if (file.State() == SettingsFileState::Unreadable) {
        error = file.Error();
        return false;
    }
    for (int box = 0; box < kBoxCount; ++box) {
        int state = 0;
        if (LoadBox(kBoxes[box], path, state)) found(box, state);
        if (afterEach) afterEach();
    }
    return true;
}
