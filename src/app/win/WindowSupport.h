#pragma once
// What every window of the program shares: the procedure that hands each message to
// the window's object, the screen's DPI, and adding an item to the window menu.
#include <windows.h>

// The dots per inch of the screen, horizontally (LOGPIXELSX) or vertically; 96 when the
// screen does not say.
int ScreenDpi(int index = LOGPIXELSY);

// Adds a command to the window menu before the separator that leads to Close (Wine adds
// items of its own after Close), so after the items added before it; at the end of a
// menu without a separator. Window-menu commands keep their low four bits clear and stay
// below the system's own.
void AddWindowMenuItem(HWND window, UINT command, const wchar_t* text);

// The window procedure of a class whose windows are created with their object as the
// creation parameter: the object is attached in WM_NCCREATE, each message then goes to
// its HandleMessage, and at WM_NCDESTROY it is told (Detached) and let go. Owner needs
// `void Attached(HWND)`, `void Detached()` and `LRESULT HandleMessage(UINT, WPARAM, LPARAM)`.
template <class Owner>
LRESULT CALLBACK ObjectWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Owner* self = nullptr;
    if (message == WM_NCCREATE) {
        self = static_cast<Owner*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->Attached(hwnd);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    } else {
        self = reinterpret_cast<Owner*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    }
    if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        self->Detached();
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    return self->HandleMessage(message, wParam, lParam);
}
