#pragma once
// The event pump: lets pending window messages of this thread be processed, so the
// window keeps painting while a long procedure runs. Procedures below the window take
// the pump as an argument and never reach for a window themselves.

#include <windows.h>

using EventPump = void (*)();

// Processes every message waiting in this thread's queue, then returns. Keys for a
// window marked WS_EX_CONTROLPARENT move the focus between its controls, as they do in
// the program's message loop.
void DoEvents();

// Gives a message to the dialog manager of its window when that window holds its
// controls like a dialog box (WS_EX_CONTROLPARENT): Tab, the arrow keys and Enter then
// move between and press its controls. True when the message was handled so.
bool HandleDialogKeys(MSG& msg);

// The message loop of a window program: until WM_QUIT, each message goes through
// HandleDialogKeys, then to its window. Returns WM_QUIT's code.
int RunMessageLoop();

// A pump that does nothing, for callers that have no window (benchmarks, tools).
inline void NoEvents() {}

// DoEvents at most once every 10 ms. For the long procedures (the appliers, the backup
// writer), which reach for the pump after every small step: they keep the window
// painting without paying a trip through the message queue for each step.
void DoEventsEvery10Ms();
