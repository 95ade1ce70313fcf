#include "app/win/BoxHover.h"

#include <commctrl.h>

namespace {
constexpr UINT_PTR kSubclassId = 1;

LRESULT CALLBACK BoxSubclass(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    if (message == WM_NCDESTROY) RemoveWindowSubclass(box, BoxSubclass, kSubclassId);
    const LRESULT result = DefSubclassProc(box, message, wParam, lParam);
    if (message == WM_MOUSEMOVE)
        SendMessageW(GetAncestor(box, GA_ROOT), kMsgBoxHover, static_cast<WPARAM>(GetDlgCtrlID(box)), 0);
    return result;
}
}  // namespace

void TrackBoxHover(HWND box) {
    if (box) SetWindowSubclass(box, BoxSubclass, kSubclassId, 0);
}
