#include "app/runs/WindowRun.h"

#include <shlobj.h>

#include "app/Launcher.h"
#include "app/win/MainWindow.h"
#include "platform/Files.h"
#include "settings/Settings.h"

namespace {
int RunMainWindow(HINSTANCE instance, TweakEngine& engine, bool silent, const PolicyBoxes& policy,
                  EventReporter* reporter) {
    ShellLauncher launcher;
    MainWindow window(instance, !silent);
    const ProgramPlaces places{SettingsPath(), GetSpecialFolderPath(CSIDL_COMMON_APPDATA), GetProgramFolder()};
    return RunWithWindow(window, engine, launcher, places, silent, policy, reporter);
}
}  // namespace

int RunWindow(HINSTANCE instance, TweakEngine& engine, const PolicyBoxes& policy, EventReporter* reporter) {
    return RunMainWindow(instance, engine, false, policy, reporter);
}

int RunSilent(HINSTANCE instance, TweakEngine& engine, const PolicyBoxes& policy, EventReporter* reporter) {
    return RunMainWindow(instance, engine, true, policy, reporter);
}
