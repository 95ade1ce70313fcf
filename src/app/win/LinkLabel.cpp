#include "app/win/LinkLabel.h"

#include <commctrl.h>

#include "app/win/ClientPoint.h"

namespace {
constexpr UINT_PTR kSubclassId = 1;

LRESULT CALLBACK LabelSubclass(HWND label, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    switch (message) {
    case WM_NCDESTROY: RemoveWindowSubclass(label, LabelSubclass, kSubclassId); break;
    case WM_LBUTTONDOWN:
        // Kept from the static control, which would report the click right now. The
        // capture marks the press: it ends with the release or when another window
        // takes the mouse.
        SetCapture(label);
        return 0;
    case WM_LBUTTONUP: {
        const bool pressed = GetCapture() == label;
        if (pressed) ReleaseCapture();
        if (pressed && IsOverClient(label, lParam))
            SendMessageW(GetParent(label), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(label), STN_CLICKED),
                         reinterpret_cast<LPARAM>(label));
        return 0;
    }
    default: break;
    }
    return DefSubclassProc(label, message, wParam, lParam);
}
}  // namespace

void ActOnRelease(HWND label) {
    if (label) SetWindowSubclass(label, LabelSubclass, kSubclassId, 0);
}
