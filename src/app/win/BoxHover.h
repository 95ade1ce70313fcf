#pragma once
// Check boxes are child windows and get the mouse themselves: each movement over a box,
// and each release of a mouse button over one that leaves it unchanged, reaches the main
// window as a private message. A subclass rather than the parent's WM_SETCURSOR, which
// the system leaves out while a box holds the mouse captured (a button held down on it).
#include <windows.h>

#include "app/win/PrivateMessages.h"

// From now on every WM_MOUSEMOVE of the box is followed by kMsgBoxHover to its top-level
// window, and every button release over it that leaves its state as it was by
// kMsgBoxReleased.
void TrackBoxHover(HWND box);

// A disabled box takes no mouse input: the window it lies on (its page, or the main
// window) gets the movement instead and passes it on here, with the WM_MOUSEMOVE's
// lParam, as the box's kMsgBoxHover.
void HoverOverDisabledBox(HWND parent, LPARAM lParam);
