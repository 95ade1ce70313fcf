// The program's entry: picks the start mode from the command line and runs it. Each mode
// lives in runs/; the exit codes of all of them are the one table of ExitCodes.h.
#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <cstdlib>

#include "app/runs/CommandLine.h"
#include "app/engine/RealTweakEngine.h"
#include "app/report/EventReporter.h"
#include "app/runs/CheckRun.h"
#include "app/runs/RestoreRun.h"
#include "app/runs/WindowRun.h"
#include "backup/BackupGuard.h"
#include "platform/Files.h"
#include "registry/RegistryRoutines.h"
#include "settings/Policy.h"
#include "settings/Settings.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    const StartMode mode = StartModeOf(ArgumentsOf(GetCommandLineW(), GetProgramPath()));
    // The engine holds the one registry object of the run.
    RealTweakEngine engine;
    // Every run leaves one event in the Windows Event Log.
    EventLogReporter reporter;
    if (mode == StartMode::Restore) return RunRestore(engine, GetSpecialFolderPath(CSIDL_COMMON_APPDATA), &reporter);
    // The administrator's selection, read once: it holds for the whole run.
    const PolicyBoxes policy = ReadPolicy(RegistryRoutines());
    switch (mode) {
    case StartMode::Check:
        return RunCheck(engine, SettingsPath(), BackupFolderFor(GetSpecialFolderPath(CSIDL_COMMON_APPDATA)), policy,
                        &reporter);
    case StartMode::Silent: return RunSilent(instance, engine, policy, &reporter);
    case StartMode::Restore:
    case StartMode::Window: break;
    }
    return RunWindow(instance, engine, policy, &reporter);
}

// An exception that escapes ends the program as it would anyway, but without the
// library's verbose handler: it writes the exception's demangled type to a console that a
// windows program does not have, and its demangler alone is a tenth of the executable.
namespace __gnu_cxx {
void __verbose_terminate_handler() { abort(); }
}  // namespace __gnu_cxx
