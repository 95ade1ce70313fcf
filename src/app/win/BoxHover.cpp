#include "app/win/BoxHover.h"

#include "app/win/ClientPoint.h"

namespace {
constexpr wchar_t kOriginalProc[] = L"VelotuneBoxProc";

bool IsButtonRelease(UINT message) {
    return message == WM_LBUTTONUP || message == WM_RBUTTONUP || message == WM_MBUTTONUP;
}

LRESULT CALLBACK BoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    auto original = reinterpret_cast<WNDPROC>(GetPropW(box, kOriginalProc));
    if (!original) return DefWindowProcW(box, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        RemovePropW(box, kOriginalProc);
        return CallWindowProcW(original, box, message, wParam, lParam);
    }
    const LRESULT before = IsButtonRelease(message) ? SendMessageW(box, BM_GETCHECK, 0, 0) : 0;
    const LRESULT result = CallWindowProcW(original, box, message, wParam, lParam);
    if (message == WM_MOUSEMOVE)
        SendMessageW(GetParent(box), kMsgBoxHover, static_cast<WPARAM>(GetDlgCtrlID(box)), 0);
    // Every release over a box is handled, also one that left it as it was; one that
    // changed it has already been reported by the box itself.
    if (IsButtonRelease(message) && IsOverClient(box, lParam) && SendMessageW(box, BM_GETCHECK, 0, 0) == before)
        SendMessageW(GetParent(box), kMsgBoxReleased, static_cast<WPARAM>(GetDlgCtrlID(box)), 0);
    return result;
}
}  // namespace

void TrackBoxHover(HWND box) {
    if (!box || GetPropW(box, kOriginalProc)) return;
    auto original = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(box, GWLP_WNDPROC));
    if (!SetPropW(box, kOriginalProc, reinterpret_cast<HANDLE>(original))) return;
    SetWindowLongPtrW(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&BoxProc));
}
