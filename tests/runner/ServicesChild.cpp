// Applies the Services category with every box unticked and ends: a program of its own,
// so that the test can start it after changing the Windows version that Wine reports,
// which a process reads when it starts.
#include "tweaks/Tweaks.h"

int wmain() {
    RegistryRoutines registry;
    ShellCommandRunner runner;
    ApplyContext context{registry, runner, L"", NoEvents, {}};  // the running Windows' version
    ServicesSnapshot boxes{};
    return SetServiceTweaks(boxes, context).refused == 0 ? 0 : 1;
}
