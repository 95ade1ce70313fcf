#pragma once
// The two start modes that run the main window: the window itself, and "/silent", which
// runs the same start-up with the window hidden, applies the saved selection and ends.
#include <windows.h>

#include "app/ExitCodes.h"
#include "app/MainController.h"
#include "app/report/EventReporter.h"
#include "platform/EventPump.h"
#include "settings/Policy.h"

// Both take the boxes the administrator's policy sets and report each apply and restore.

// The window until the user closes it. Returns kExitNoWindow when it cannot be made.
int RunWindow(HINSTANCE instance, TweakEngine& engine, const PolicyBoxes& policy, EventReporter* reporter);

// The silent run; returns kExitApplied, kExitRefused or kExitNothingChanged (also when
// the hidden window cannot be made: nothing has been changed then).
int RunSilent(HINSTANCE instance, TweakEngine& engine, const PolicyBoxes& policy, EventReporter* reporter);

// Both runs with the window given: made, given its logic, started up, then the message
// loop until it is gone. Window is the MainView with Create(), handle(), Attach() and
// ShowCentred(); OwnedLauncher a Launcher with SetOwner().
template <class Window, class OwnedLauncher>
int RunWithWindow(Window& window, TweakEngine& engine, OwnedLauncher& launcher, const ProgramPlaces& places,
                  bool silent, const PolicyBoxes& policy = PolicyBoxes(), EventReporter* reporter = nullptr) {
    // Nothing has been read or written yet: a silent run ends as every run that changed
    // nothing does.
    if (!window.Create()) return silent ? kExitNothingChanged : kExitNoWindow;
    launcher.SetOwner(window.handle());
    MainController controller(window, engine, launcher, places, silent);
    window.Attach(&controller);
    controller.UsePolicy(policy);
    controller.UseReporter(reporter);
    controller.Load();
    if (!silent) window.ShowCentred();
    RunMessageLoop();
    window.Attach(nullptr);
    return controller.ExitCode();
}
