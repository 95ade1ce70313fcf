#include <windows.h>

#include "registry/RegistryRoutines.h"
#include "settings/Settings.h"
#include "platform/Redirection.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    RegistryRoutines registry;
    FsRedirectionOff redirection;
    std::wstring userHiveKey;
    for (const auto& name : registry.EnumRegistryKeys(kHkeyUsers, L"")) {
        if (name.size() > 25 && (name.size() < 8 || name.compare(name.size() - 8, 8, L"_Classes") != 0))
            userHiveKey = name;
    }
    int boxes[kBoxCount];
    const std::wstring path = SettingsPath();
    for (int i = 0; i < kBoxCount; ++i) {
        boxes[i] = kBoxes[i].initial;
        LoadBox(kBoxes[i], path, boxes[i]);
    }
    return 0;
}
