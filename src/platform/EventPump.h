#pragma once
// The event pump: lets pending window messages of this thread be processed, so the
// window keeps painting while a long procedure runs. Procedures below the window take
// the pump as an argument and never reach for a window themselves.

using EventPump = void (*)();

// Processes every message waiting in this thread's queue, then returns. Keys for a
// window marked WS_EX_CONTROLPARENT move the focus between its controls, as they do in
// the program's message loop.
void DoEvents();

// A pump that does nothing, for callers that have no window (benchmarks, tools).
inline void NoEvents() {}
