#pragma once
// The event pump: lets pending window messages of this thread be processed, so the
// window keeps painting while a long procedure runs. Procedures below the window take
// the pump as an argument and never reach for a window themselves.

using EventPump = void (*)();

// Processes every message waiting in this thread's queue, then returns.
void DoEvents();

// A pump that does nothing, for callers that have no window (benchmarks, tools).
inline void NoEvents() {}
