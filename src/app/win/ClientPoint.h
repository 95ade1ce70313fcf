#pragma once
// Whether a mouse message's point (client coordinates in lParam) lies on the window.
#include <windows.h>

inline bool IsOverClient(HWND window, LPARAM lParam) {
    RECT client;
    GetClientRect(window, &client);
    POINT pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    return PtInRect(&client, pt) != FALSE;
}
