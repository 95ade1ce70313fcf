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
        // The window keeps its Tab and arrow keys while a long procedure pumps its messages.
        if (HandleDialogKeys(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

namespace {
// True when the window and every parent below root are shown (root itself may be hidden).
bool ShownWithin(HWND window, HWND root) {
    for (; window && window != root; window = GetParent(window))
        if (!(GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE)) return false;
    return window == root;
}
}  // namespace

bool HandleDialogKeys(MSG& msg) {
    HWND root = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
    if (!root || !(GetWindowLongW(root, GWL_EXSTYLE) & WS_EX_CONTROLPARENT)) return false;
    // Nothing for a control no longer shown, such as one of a page that a key's release
    // took away before the character of its press came in: the dialog manager would look
    // for it among the shown controls for ever.
    return ShownWithin(msg.hwnd, root) && IsDialogMessageW(root, &msg);
}

void DoEventsEvery10Ms() {
    static DWORD last = 0;
    const DWORD now = GetTickCount();  // a memory read, no call into the system
    if (last != 0 && now - last < 10) return;
    last = now;
    DoEvents();
}

int RunMessageLoop() {
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        // Tab and arrow keys move between the window's controls.
        if (HandleDialogKeys(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}
