#include "app/win/BoxHover.h"

#include <commctrl.h>

#include "app/win/ClientPoint.h"

namespace {
constexpr UINT_PTR kSubclassId = 1;

bool IsButtonRelease(UINT message) {
    return message == WM_LBUTTONUP || message == WM_RBUTTONUP || message == WM_MBUTTONUP;
}

LRESULT CALLBACK BoxSubclass(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    if (message == WM_NCDESTROY) RemoveWindowSubclass(box, BoxSubclass, kSubclassId);
    const LRESULT before = IsButtonRelease(message) ? SendMessageW(box, BM_GETCHECK, 0, 0) : 0;
    const LRESULT result = DefSubclassProc(box, message, wParam, lParam);
    if (message == WM_MOUSEMOVE)
        SendMessageW(GetAncestor(box, GA_ROOT), kMsgBoxHover, static_cast<WPARAM>(GetDlgCtrlID(box)), 0);
    // Every release over a box is handled, also one that left it as it was; one that
    // changed it has already been reported by the box itself.
    if (IsButtonRelease(message) && IsOverClient(box, lParam) && SendMessageW(box, BM_GETCHECK, 0, 0) == before)
        SendMessageW(GetAncestor(box, GA_ROOT), kMsgBoxReleased, static_cast<WPARAM>(GetDlgCtrlID(box)), 0);
    return result;
}
}  // namespace

void HoverOverDisabledBox(HWND parent, LPARAM lParam) {
    const POINT point = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    HWND child = ChildWindowFromPointEx(parent, point, CWP_SKIPINVISIBLE);
    if (!child || child == parent || IsWindowEnabled(child)) return;
    SendMessageW(GetAncestor(parent, GA_ROOT), kMsgBoxHover, static_cast<WPARAM>(GetDlgCtrlID(child)), 0);
}

void TrackBoxHover(HWND box) {
    if (box) SetWindowSubclass(box, BoxSubclass, kSubclassId, 0);
}
