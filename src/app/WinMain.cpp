// The program's entry: picks the start mode from the command line and runs it. Each mode
// lives in runs/, with its exit codes in runs/ExitCodes.h.
#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <cstdlib>

#include "app/runs/CommandLine.h"
#include "app/engine/RealTweakEngine.h"
#include "app/runs/CheckRun.h"
#include "app/runs/RestoreRun.h"
#include "app/runs/WindowRun.h"
#include "backup/BackupGuard.h"
#include "platform/Files.h"
#include "settings/Settings.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    const StartMode mode = StartModeOf(ArgumentsOf(GetCommandLineW(), GetProgramPath()));
    // The engine holds the one registry object of the run.
    RealTweakEngine engine;
    switch (mode) {
    case StartMode::Restore: return RunRestore(engine, GetSpecialFolderPath(CSIDL_COMMON_APPDATA));
    case StartMode::Check:
        return RunCheck(engine, SettingsPath(), BackupFolderFor(GetSpecialFolderPath(CSIDL_COMMON_APPDATA)));
    case StartMode::Silent: return RunSilent(instance, engine);
    case StartMode::Window: break;
    }
    return RunWindow(instance, engine);
}

// An exception that escapes ends the program as it would anyway, but without the
// library's verbose handler: it writes the exception's demangled type to a console that a
// windows program does not have, and its demangler alone is a tenth of the executable.
namespace __gnu_cxx {
void __verbose_terminate_handler() { abort(); }
}  // namespace __gnu_cxx
