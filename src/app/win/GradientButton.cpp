#include "app/win/GradientButton.h"

#include <commctrl.h>

#include <new>

#include "app/win/GdiHolders.h"
#include "app/win/PrivateMessages.h"

namespace {

// One look of the face: vertical gradient, border and caption colours.
struct Face {
    COLORREF top;
    COLORREF bottom;
    COLORREF border;
    COLORREF text;
};

struct Palette {
    Face normal;
    Face hot;
    Face pressed;
    Face disabled;
};

// Light steel for ordinary commands; the hover and pressed faces lean to the blue of
// the accent, which marks the window's main command.
constexpr Palette kStandardPalette = {
    {RGB(0xFC, 0xFD, 0xFE), RGB(0xD9, 0xE0, 0xE8), RGB(0x8A, 0x98, 0xA8), RGB(0x1C, 0x28, 0x36)},
    {RGB(0xF2, 0xF9, 0xFF), RGB(0xBF, 0xDD, 0xF7), RGB(0x3C, 0x7F, 0xB1), RGB(0x12, 0x2A, 0x44)},
    {RGB(0xB4, 0xD4, 0xEF), RGB(0xDD, 0xEC, 0xF9), RGB(0x2C, 0x62, 0x8B), RGB(0x12, 0x2A, 0x44)},
    {RGB(0xF4, 0xF5, 0xF6), RGB(0xEB, 0xED, 0xEF), RGB(0xB8, 0xBF, 0xC6), RGB(0x9A, 0xA1, 0xA8)},
};
constexpr Palette kAccentPalette = {
    {RGB(0x4A, 0x97, 0xDF), RGB(0x1F, 0x5C, 0xA6), RGB(0x17, 0x46, 0x80), RGB(0xFF, 0xFF, 0xFF)},
    {RGB(0x66, 0xAE, 0xEE), RGB(0x2A, 0x6E, 0xBC), RGB(0x17, 0x46, 0x80), RGB(0xFF, 0xFF, 0xFF)},
    {RGB(0x1B, 0x52, 0x96), RGB(0x35, 0x7D, 0xC8), RGB(0x10, 0x35, 0x63), RGB(0xFF, 0xFF, 0xFF)},
    {RGB(0xA9, 0xBF, 0xD6), RGB(0x93, 0xAB, 0xC4), RGB(0x8B, 0xA0, 0xB6), RGB(0xE6, 0xEC, 0xF2)},
};

constexpr int kCornerDiameter = 6;
constexpr UINT_PTR kSubclassId = 1;

// What the system does not tell the owner of a button: which face it wears, and whether
// the mouse is over it.
struct ButtonLook {
    bool accent = false;
    bool hot = false;
};

const ButtonLook* LookOf(HWND button) {
    return reinterpret_cast<const ButtonLook*>(SendMessageW(button, kMsgButtonLook, 0, 0));
}

bool IsReturn(const MSG* msg) {
    return msg && (msg->message == WM_KEYDOWN || msg->message == WM_CHAR) && msg->wParam == VK_RETURN;
}

LRESULT CALLBACK ButtonSubclass(HWND button, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    auto* look = reinterpret_cast<ButtonLook*>(data);
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case BM_CLICK:
        // Input sent straight to a disabled button presses nothing, as the system's own
        // delivery, which never gives a disabled window input, would have it.
        if (!IsWindowEnabled(button)) return 0;
        break;
    default: break;
    }
    switch (message) {
    case kMsgButtonLook: return reinterpret_cast<LRESULT>(look);
    case WM_MOUSEMOVE:
        if (!look->hot) {
            look->hot = true;
            TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, button, 0};
            TrackMouseEvent(&track);
            InvalidateRect(button, nullptr, FALSE);
        }
        break;
    case WM_MOUSELEAVE:
        look->hot = false;
        InvalidateRect(button, nullptr, FALSE);
        break;
    case WM_ENABLE:
        if (!wParam) look->hot = false;
        break;
    case WM_LBUTTONDBLCLK:
        // An owner-drawn button reports a double click instead of pressing again; the
        // second click of a quick pair is a click like the first.
        return DefSubclassProc(button, WM_LBUTTONDOWN, wParam, lParam);
    case WM_GETDLGCODE:
        // Enter is the focused button's to act on, as Space is.
        return DefSubclassProc(button, message, wParam, lParam) |
               (IsReturn(reinterpret_cast<const MSG*>(lParam)) ? DLGC_WANTMESSAGE : 0);
    case WM_KEYDOWN:
        if (wParam == VK_RETURN) {
            const bool repeat = (lParam & (1L << 30)) != 0;
            if (!repeat && IsWindowEnabled(button))
                SendMessageW(GetParent(button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                             reinterpret_cast<LPARAM>(button));
            return 0;
        }
        break;
    case WM_NCDESTROY:
        RemoveWindowSubclass(button, ButtonSubclass, kSubclassId);
        delete look;
        return DefSubclassProc(button, message, wParam, lParam);
    }
    return DefSubclassProc(button, message, wParam, lParam);
}

TRIVERTEX Vertex(LONG x, LONG y, COLORREF color) {
    TRIVERTEX v{};
    v.x = x;
    v.y = y;
    v.Red = static_cast<COLOR16>(GetRValue(color) << 8);
    v.Green = static_cast<COLOR16>(GetGValue(color) << 8);
    v.Blue = static_cast<COLOR16>(GetBValue(color) << 8);
    return v;
}

// Halfway from a colour to white.
COLORREF Lighter(COLORREF color) {
    return RGB((GetRValue(color) + 255) / 2, (GetGValue(color) + 255) / 2, (GetBValue(color) + 255) / 2);
}

const Face& ChooseFace(const ButtonLook& look, UINT state) {
    const Palette& palette = look.accent ? kAccentPalette : kStandardPalette;
    if (state & ODS_DISABLED) return palette.disabled;
    if (state & ODS_SELECTED) return palette.pressed;
    if (look.hot) return palette.hot;
    return palette.normal;
}

void Paint(HWND button, HDC dc, const RECT& client, const ButtonLook& look, UINT state) {
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    const bool pushed = (state & ODS_SELECTED) != 0;
    const bool enabled = (state & ODS_DISABLED) == 0;

    // The corners outside the rounded face show the parent's background.
    HBRUSH background = reinterpret_cast<HBRUSH>(SendMessageW(
        GetParent(button), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(button)));
    FillRect(dc, &client, background ? background : GetSysColorBrush(COLOR_BTNFACE));

    const Face& face = ChooseFace(look, state);
    GdiObject<HRGN> shape(CreateRoundRectRgn(0, 0, width + 1, height + 1, kCornerDiameter, kCornerDiameter));
    if (shape) SelectClipRgn(dc, shape.Get());
    TRIVERTEX vertices[2] = {Vertex(0, 0, face.top), Vertex(width, height, face.bottom)};
    GRADIENT_RECT span = {0, 1};
    GradientFill(dc, vertices, 2, &span, 1, GRADIENT_FILL_RECT_V);
    if (!pushed && enabled) {
        // A thin shine under the top edge lifts the face off the page.
        GdiObject<HPEN> shine(CreatePen(PS_SOLID, 1, Lighter(face.top)));
        SelectedObject pen(dc, shine.Get());
        MoveToEx(dc, 2, 1, nullptr);
        LineTo(dc, width - 2, 1);
    }
    SelectClipRgn(dc, nullptr);
    if (shape) {
        GdiObject<HBRUSH> border(CreateSolidBrush(face.border));
        FrameRgn(dc, shape.Get(), border.Get(), 1, 1);
    }

    wchar_t caption[256] = L"";
    GetWindowTextW(button, caption, 256);
    RECT textArea = client;
    if (pushed) OffsetRect(&textArea, 1, 1);
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageW(button, WM_GETFONT, 0, 0));
    SelectedObject selected(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, face.text);
    DrawTextW(dc, caption, -1, &textArea, DT_CENTER | DT_VCENTER | DT_SINGLELINE);

    // Shown whenever the button has the focus, also after a click with the mouse.
    if (state & ODS_FOCUS) {
        RECT focus = client;
        InflateRect(&focus, -3, -3);
        SetTextColor(dc, RGB(0, 0, 0));
        SetBkColor(dc, RGB(0xFF, 0xFF, 0xFF));
        DrawFocusRect(dc, &focus);
    }
}

}  // namespace

HWND CreateGradientButton(HWND parent, int id, const wchar_t* caption, const RECT& place, HFONT font, bool accent) {
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE));
    HWND button = CreateWindowExW(0, L"BUTTON", caption, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, place.left,
                                  place.top, place.right - place.left, place.bottom - place.top, parent,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    if (!button) return nullptr;
    auto* look = new (std::nothrow) ButtonLook;
    if (look) {
        look->accent = accent;
        if (!SetWindowSubclass(button, ButtonSubclass, kSubclassId, reinterpret_cast<DWORD_PTR>(look))) delete look;
    }
    if (font) SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return button;
}

bool DrawGradientButton(const DRAWITEMSTRUCT& item) {
    if (item.CtlType != ODT_BUTTON) return false;
    const ButtonLook* look = LookOf(item.hwndItem);
    if (!look) return false;
    // Drawn off screen first: the background, face and caption go on in layers.
    BufferedPaint buffer(item.hDC, item.rcItem);
    RECT client = item.rcItem;
    OffsetRect(&client, -client.left, -client.top);
    Paint(item.hwndItem, buffer.Dc(), client, *look, item.itemState);
    return true;
}
