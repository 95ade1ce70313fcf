#pragma once
// Check boxes are child windows and get the mouse's movements themselves; the boxes
// of the main window are subclassed so that each movement over one reaches the main
// window as a private message.
#include <windows.h>

// The window's private messages.
enum PrivateMessage : UINT {
    // wParam: the control identifier of the box the mouse moved over.
    kMsgBoxHover = WM_APP + 1,
    // The theme or the system colours changed: read the page colour again.
    kMsgRefreshPage = WM_APP + 2,
};

// From now on every WM_MOUSEMOVE of the box is followed by kMsgBoxHover to its parent.
void TrackBoxHover(HWND box);
