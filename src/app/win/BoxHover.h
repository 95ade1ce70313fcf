#pragma once
// Check boxes are child windows and get the mouse's movements themselves; the boxes
// of the main window are subclassed so that each movement over one, and each release
// of a mouse button over one that leaves it unchanged, reaches the main window as a
// private message.
#include <windows.h>

#include "app/win/PrivateMessages.h"

// From now on every WM_MOUSEMOVE of the box is followed by kMsgBoxHover to its parent,
// and every button release over it that leaves its state as it was by kMsgBoxReleased.
void TrackBoxHover(HWND box);
