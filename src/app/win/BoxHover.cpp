#include "app/win/BoxHover.h"

namespace {
constexpr wchar_t kOriginalProc[] = L"VelotuneBoxProc";

LRESULT CALLBACK BoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    auto original = reinterpret_cast<WNDPROC>(GetPropW(box, kOriginalProc));
    if (!original) return DefWindowProcW(box, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        RemovePropW(box, kOriginalProc);
        return CallWindowProcW(original, box, message, wParam, lParam);
    }
    const LRESULT result = CallWindowProcW(original, box, message, wParam, lParam);
    if (message == WM_MOUSEMOVE)
        SendMessageW(GetParent(box), kMsgBoxHover, static_cast<WPARAM>(GetDlgCtrlID(box)), 0);
    return result;
}
}  // namespace

void TrackBoxHover(HWND box) {
    if (!box || GetPropW(box, kOriginalProc)) return;
    auto original = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(box, GWLP_WNDPROC));
    if (!SetPropW(box, kOriginalProc, reinterpret_cast<HANDLE>(original))) return;
    SetWindowLongPtrW(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&BoxProc));
}
