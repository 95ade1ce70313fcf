#pragma once
// "Restore Backup..." in the window menu. B is its access key: R belongs to the
// system's own Restore.
#include <windows.h>

class RestoreMenuItem {
public:
    static constexpr wchar_t kText[] = L"Restore &Backup...";
    // Window-menu commands keep their low four bits clear and stay below the system's own.
    static constexpr UINT kCommand = 0x0120;

    // Adds the item before the separator that leads to Close, so after "Preview
    // Changes..." when that is already there; at the end of a menu without one.
    static void AddTo(HWND window);
    // True when a WM_SYSCOMMAND's wParam is the item's command.
    static bool IsChosen(WPARAM command) { return (command & 0xFFF0) == kCommand; }
};
