// The program's entry: creates the engine (and with it the registry object), the window
// and its logic, runs start-up, then the message loop until the window is gone.
#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <cstdlib>

#include "app/CommandLine.h"
#include "app/MainController.h"
#include "app/compare/CheckRun.h"
#include "app/engine/RealTweakEngine.h"
#include "app/report/EventReporter.h"
#include "app/win/MainWindow.h"
#include "platform/EventPump.h"
#include "platform/Files.h"
#include "registry/RegistryRoutines.h"
#include "settings/Policy.h"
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
}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    const StartMode mode = StartModeOf(ArgumentsOf(GetCommandLineW(), GetProgramPath()));
    const bool silent = mode == StartMode::Silent;
    RealTweakEngine engine;
    EventLogReporter reporter;
    // Restoring shows nothing and needs no window: its exit code says how it went.
    if (mode == StartMode::Restore)
        return RunRestoreSwitch(engine, GetSpecialFolderPath(CSIDL_COMMON_APPDATA), &reporter);
    // The administrator's selection, read once: it holds for the whole run.
    const PolicyBoxes policy = ReadPolicy(RegistryRoutines());
    // A check has no window: it reads, compares and writes its result file only.
    if (mode == StartMode::Check)
        return RunCheck(engine, SettingsPath(), BackupFolderFor(GetSpecialFolderPath(CSIDL_COMMON_APPDATA)),
                        policy, &reporter);
    ShellLauncher launcher;
    MainWindow window(instance, !silent);
    if (!window.Create()) return 1;

    ProgramPlaces places{SettingsPath(), GetSpecialFolderPath(CSIDL_COMMON_APPDATA), GetProgramFolder()};
    launcher.SetOwner(window.handle());
    MainController controller(window, engine, launcher, places, silent);
    window.Attach(&controller);
    controller.UsePolicy(policy);
    controller.UseReporter(&reporter);
    controller.Load();
    if (!silent) window.ShowCentred();
    RunMessageLoop();
    window.Attach(nullptr);
    return controller.ExitCode();
}

// An exception that escapes ends the program as it would anyway, but without the
// library's verbose handler: it writes the exception's demangled type to a console that a
// windows program does not have, and its demangler alone is a tenth of the executable.
namespace __gnu_cxx {
void __verbose_terminate_handler() { abort(); }
}  // namespace __gnu_cxx
