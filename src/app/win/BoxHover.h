#pragma once
// Check boxes are child windows and get the mouse's movements themselves; the boxes
// of the main window are subclassed so that each movement over one reaches the main
// window as a private message.
#include <windows.h>

#include "app/win/PrivateMessages.h"

// From now on every WM_MOUSEMOVE of the box is followed by kMsgBoxHover to its parent.
void TrackBoxHover(HWND box);
