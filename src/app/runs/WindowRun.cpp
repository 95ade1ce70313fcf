#include "app/runs/WindowRun.h"

#include <shlobj.h>

#include "app/Launcher.h"
#include "app/MainController.h"
#include "app/runs/ExitCodes.h"
#include "app/win/MainWindow.h"
#include "platform/EventPump.h"
#include "platform/Files.h"
#include "settings/Settings.h"

namespace {
int RunMessageLoop() {
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        // Tab and arrow keys move between the window's controls.
        if (HandleDialogKeys(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}

// The window, its logic, start-up and the message loop until the window is gone.
int RunMainWindow(HINSTANCE instance, TweakEngine& engine, bool silent) {
    ShellLauncher launcher;
    MainWindow window(instance, !silent);
    if (!window.Create()) return silent ? kExitNothingChanged : kExitNoWindow;

    ProgramPlaces places{SettingsPath(), GetSpecialFolderPath(CSIDL_COMMON_APPDATA), GetProgramFolder()};
    launcher.SetOwner(window.handle());
    MainController controller(window, engine, launcher, places, silent);
    window.Attach(&controller);
    controller.Load();
    if (!silent) window.ShowCentred();
    RunMessageLoop();
    window.Attach(nullptr);
    return controller.ExitCode();
}
}  // namespace

int RunWindow(HINSTANCE instance, TweakEngine& engine) { return RunMainWindow(instance, engine, false); }

int RunSilent(HINSTANCE instance, TweakEngine& engine) { return RunMainWindow(instance, engine, true); }
