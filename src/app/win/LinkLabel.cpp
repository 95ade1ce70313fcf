#include "app/win/LinkLabel.h"

#include "app/win/ClientPoint.h"

namespace {
constexpr wchar_t kOriginalProc[] = L"VelotuneLabelProc";
constexpr wchar_t kPressed[] = L"VelotuneLabelPressed";

LRESULT CALLBACK LabelProc(HWND label, UINT message, WPARAM wParam, LPARAM lParam) {
    auto original = reinterpret_cast<WNDPROC>(GetPropW(label, kOriginalProc));
    if (!original) return DefWindowProcW(label, message, wParam, lParam);
    switch (message) {
    case WM_NCDESTROY:
        SetWindowLongPtrW(label, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        RemovePropW(label, kOriginalProc);
        RemovePropW(label, kPressed);
        break;
    case WM_LBUTTONDOWN:
        // Kept from the static control, which would report the click right now.
        SetCapture(label);
        SetPropW(label, kPressed, reinterpret_cast<HANDLE>(1));
        return 0;
    case WM_LBUTTONUP: {
        const bool pressed = RemovePropW(label, kPressed) != nullptr;
        if (GetCapture() == label) ReleaseCapture();
        if (pressed && IsOverClient(label, lParam))
            SendMessageW(GetParent(label), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(label), STN_CLICKED),
                         reinterpret_cast<LPARAM>(label));
        return 0;
    }
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != label) RemovePropW(label, kPressed);
        break;
    default:
        break;
    }
    return CallWindowProcW(original, label, message, wParam, lParam);
}
}  // namespace

void ActOnRelease(HWND label) {
    if (!label || GetPropW(label, kOriginalProc)) return;
    auto original = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(label, GWLP_WNDPROC));
    if (!SetPropW(label, kOriginalProc, reinterpret_cast<HANDLE>(original))) return;
    SetWindowLongPtrW(label, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&LabelProc));
}
