#include "app/win/RestoreMenuItem.h"

void RestoreMenuItem::AddTo(HWND window) {
    HMENU menu = GetSystemMenu(window, FALSE);
    if (!menu) return;
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, kCommand, kText);
}
