#pragma once
// The main window's private messages.
#include <windows.h>

enum PrivateMessage : UINT {
    // A check box reports a mouse movement over it; wParam: its control identifier.
    kMsgBoxHover = WM_APP + 1,
    // Asks one of our push buttons for its look (a pointer its subclass keeps); 0 from
    // any other control.
    kMsgButtonLook = WM_APP + 2,
    // A mouse button was released over a check box without changing it; wParam: its
    // control identifier. (A release that changes the box arrives as BN_CLICKED.)
    kMsgBoxReleased = WM_APP + 3,
};
