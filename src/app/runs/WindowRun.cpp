#include "app/runs/WindowRun.h"

#include <shlobj.h>

#include "app/Launcher.h"
#include "app/win/MainWindow.h"
#include "platform/Files.h"
#include "settings/Settings.h"

namespace {
int RunMainWindow(HINSTANCE instance, TweakEngine& engine, bool silent) {
    ShellLauncher launcher;
    MainWindow window(instance, !silent);
    const ProgramPlaces places{SettingsPath(), GetSpecialFolderPath(CSIDL_COMMON_APPDATA), GetProgramFolder()};
    return RunWithWindow(window, engine, launcher, places, silent);
}
}  // namespace

int RunWindow(HINSTANCE instance, TweakEngine& engine) { return RunMainWindow(instance, engine, false); }

int RunSilent(HINSTANCE instance, TweakEngine& engine) { return RunMainWindow(instance, engine, true); }
