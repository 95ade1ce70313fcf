#pragma once
// "Restore Backup..." in the window menu (its text is in texts/WindowTexts.h).
#include <windows.h>

class RestoreMenuItem {
public:
    // Window-menu commands keep their low four bits clear and stay below the system's own.
    static constexpr UINT kCommand = 0x0120;

    // Adds the item before the separator that leads to Close, so after "Preview
    // Changes..." when that is already there; at the end of a menu without one.
    static void AddTo(HWND window);
    // True when a WM_SYSCOMMAND's wParam is the item's command.
    static bool IsChosen(WPARAM command) { return (command & 0xFFF0) == kCommand; }
};
