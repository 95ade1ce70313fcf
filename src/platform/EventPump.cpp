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
