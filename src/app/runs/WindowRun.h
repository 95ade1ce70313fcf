#pragma once
// The two start modes that run the main window: the window itself, and "/silent", which
// runs the same start-up with the window hidden, applies the saved selection and ends.
#include <windows.h>

#include "app/TweakEngine.h"

// The window until the user closes it. Returns kExitNoWindow when it cannot be made.
int RunWindow(HINSTANCE instance, TweakEngine& engine);

// The silent run; returns kExitApplied, kExitRefused or kExitNothingChanged (also when
// the hidden window cannot be made: nothing has been changed then).
int RunSilent(HINSTANCE instance, TweakEngine& engine);
