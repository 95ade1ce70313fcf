#include "app/win/RestoreMenuItem.h"

void RestoreMenuItem::AddTo(HWND window) {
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
    InsertMenuW(menu, static_cast<UINT>(place), MF_BYPOSITION | MF_STRING, kCommand, kText);
}
