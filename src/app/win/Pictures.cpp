#include "app/win/Pictures.h"

#include <new>

#include "app/win/ClientPoint.h"
#include "app/win/GdiHolders.h"

namespace {

struct PictureState {
    GdiObject<HBITMAP> image;  // the picture at the current size, premultiplied
    SIZE imageSize = {0, 0};
    bool mouseDown = false;
};

PictureState* StateOf(HWND window) { return reinterpret_cast<PictureState*>(GetWindowLongPtrW(window, 0)); }

DWORD StyleOf(HWND window) { return static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)); }

PictureKind KindOf(HWND window) {
    const DWORD kind = StyleOf(window) & kPictureKindMask;
    return kind < static_cast<DWORD>(kPictureKindCount) ? static_cast<PictureKind>(kind) : PictureKind::Gauge;
}

// A 32-bit top-down DIB section holding the canvas, as AlphaBlend wants it.
HBITMAP MakeBitmap(const Canvas& canvas) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = canvas.Width();
    info.bmiHeader.biHeight = -canvas.Height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap && bits) CopyMemory(bits, canvas.Pixels().data(), canvas.Pixels().size() * sizeof(uint32_t));
    return bitmap;
}

void Paint(HWND window, HDC dc, PictureState& state) {
    RECT client;
    GetClientRect(window, &client);
    HBRUSH background = reinterpret_cast<HBRUSH>(SendMessageW(
        GetParent(window), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(window)));
    FillRect(dc, &client, background ? background : GetSysColorBrush(COLOR_BTNFACE));
    if (client.right <= 0 || client.bottom <= 0) return;

    if (!state.image || state.imageSize.cx != client.right || state.imageSize.cy != client.bottom) {
        state.image.Reset(MakeBitmap(DrawPicture(KindOf(window), client.right, client.bottom)));
        state.imageSize = {client.right, client.bottom};
    }
    MemoryDc source(dc);
    if (!source || !state.image) return;
    SelectedObject selected(source.Get(), state.image.Get());
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    AlphaBlend(dc, 0, 0, client.right, client.bottom, source.Get(), 0, 0, client.right, client.bottom, blend);
}

LRESULT OnButtonUp(HWND window, PictureState& state, LPARAM lParam) {
    if (!state.mouseDown) return 0;
    state.mouseDown = false;
    if (GetCapture() == window) ReleaseCapture();
    if (IsOverClient(window, lParam))
        SendMessageW(GetParent(window), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window), STN_CLICKED),
                     reinterpret_cast<LPARAM>(window));
    return 0;
}

LRESULT CALLBACK PictureProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* state = new (std::nothrow) PictureState;
        if (!state) return FALSE;
        SetWindowLongPtrW(window, 0, reinterpret_cast<LONG_PTR>(state));
        return DefWindowProcW(window, message, wParam, lParam);
    }
    PictureState* state = StateOf(window);
    if (!state) return DefWindowProcW(window, message, wParam, lParam);

    switch (message) {
    case WM_NCDESTROY:
        SetWindowLongPtrW(window, 0, 0);
        delete state;
        return DefWindowProcW(window, message, wParam, lParam);
    case WM_PAINT: {
        PaintScope paint(window);
        RECT client;
        GetClientRect(window, &client);
        BufferedPaint buffer(paint.Dc(), client);
        Paint(window, buffer.Dc(), *state);
        return 0;
    }
    case WM_PRINTCLIENT: Paint(window, reinterpret_cast<HDC>(wParam), *state); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_STYLECHANGED:
        // A new picture kind: draw afresh.
        state->image.Reset();
        InvalidateRect(window, nullptr, FALSE);
        return 0;
    case WM_SETCURSOR:
        if ((StyleOf(window) & kPictureHandCursor) && LOWORD(lParam) == HTCLIENT) {
            SetCursor(LoadCursorW(nullptr, IDC_HAND));
            return TRUE;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    case WM_LBUTTONDOWN:
        if (StyleOf(window) & kPictureNotify) {
            SetCapture(window);
            state->mouseDown = true;
        }
        return 0;
    case WM_LBUTTONUP: return OnButtonUp(window, *state, lParam);
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != window) state->mouseDown = false;
        return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

bool RegisterPictureControl(HINSTANCE instance) {
    WNDCLASSEXW existing = {};
    existing.cbSize = sizeof(existing);
    if (GetClassInfoExW(instance, kPictureClass, &existing)) return true;
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    wc.style = CS_HREDRAW | CS_VREDRAW;  // the picture is drawn to the size it gets
    wc.lpfnWndProc = PictureProc;
    wc.cbWndExtra = sizeof(LONG_PTR);  // the picture's state
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kPictureClass;
    return RegisterClassExW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

HWND CreatePictureControl(HWND parent, int id, PictureKind kind, const RECT& place, DWORD flags) {
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE));
    const DWORD style =
        WS_CHILD | WS_VISIBLE | static_cast<DWORD>(kind) | (flags & (kPictureHandCursor | kPictureNotify));
    return CreateWindowExW(0, kPictureClass, L"", style, place.left, place.top, place.right - place.left,
                           place.bottom - place.top, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           instance, nullptr);
}
