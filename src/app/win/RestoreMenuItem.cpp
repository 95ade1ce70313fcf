#include "app/win/RestoreMenuItem.h"

#include "app/texts/WindowTexts.h"
#include "app/win/WindowSupport.h"

void RestoreMenuItem::AddTo(HWND window) { AddWindowMenuItem(window, kCommand, kRestoreMenuText); }
