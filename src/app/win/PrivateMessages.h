#pragma once
// The main window's private messages.
#include <windows.h>

enum PrivateMessage : UINT {
    // A check box reports a mouse movement over it; wParam: its control identifier.
    kMsgBoxHover = WM_APP + 1,
};
