#include "platform/EventPump.h"

#include <windows.h>

void DoEvents() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // Leave the quit request for the main message loop to see.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        // A window that holds its controls like a dialog box (WS_EX_CONTROLPARENT) keeps
        // its Tab and arrow keys while a long procedure pumps its messages.
        HWND root = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
        if (root && (GetWindowLongW(root, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) && IsDialogMessageW(root, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void DoEventsEvery10Ms() {
    static DWORD last = 0;
    const DWORD now = GetTickCount();  // a memory read, no call into the system
    if (last != 0 && now - last < 10) return;
    last = now;
    DoEvents();
}
