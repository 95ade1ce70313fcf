#include "app/win/WindowSupport.h"

int ScreenDpi(int index) {
    HDC screen = GetDC(nullptr);
    int dpi = screen ? GetDeviceCaps(screen, index) : 96;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

void AddWindowMenuItem(HWND window, UINT command, const wchar_t* text) {
    HMENU menu = GetSystemMenu(window, FALSE);
    if (!menu) return;
    const int count = GetMenuItemCount(menu);
    int place = count;
    for (int i = 0; i < count; ++i) {
        if (GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR) {
            place = i;
            break;
        }
    }
    InsertMenuW(menu, static_cast<UINT>(place), MF_BYPOSITION | MF_STRING, command, text);
}
