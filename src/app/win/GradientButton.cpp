#include "GradientButton.h"

#include <new>

#include "ControlClass.h"
#include "GdiHolders.h"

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

struct ButtonState {
    HFONT font = nullptr;
    bool hot = false;        // the mouse is over the button
    bool mouseDown = false;  // the left button went down on us and is not yet released
    bool spaceDown = false;  // Space went down while we had the focus
    bool inside = false;     // while mouseDown: the pointer is inside the button
    bool Pushed() const { return spaceDown || (mouseDown && inside); }
};

ButtonState* StateOf(HWND window) { return reinterpret_cast<ButtonState*>(GetWindowLongPtrW(window, 0)); }

void Redraw(HWND window) { InvalidateRect(window, nullptr, FALSE); }

bool IsRepeat(LPARAM lParam) { return (lParam & (1L << 30)) != 0; }

bool PointInside(HWND window, LPARAM lParam) {
    RECT client;
    GetClientRect(window, &client);
    POINT pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    return PtInRect(&client, pt) != FALSE;
}

void Click(HWND window) {
    if (!IsWindowEnabled(window)) return;
    // Last thing we do: the parent may destroy the button while it handles the command.
    SendMessageW(GetParent(window), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window), BN_CLICKED),
                 reinterpret_cast<LPARAM>(window));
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

const Face& ChooseFace(HWND window, const ButtonState& state) {
    const bool accent = (GetWindowLongPtrW(window, GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON;
    const Palette& palette = accent ? kAccentPalette : kStandardPalette;
    if (!IsWindowEnabled(window)) return palette.disabled;
    if (state.Pushed()) return palette.pressed;
    if (state.hot || (state.mouseDown && state.inside)) return palette.hot;
    return palette.normal;
}

void Paint(HWND window, HDC dc, const ButtonState& state) {
    RECT client;
    GetClientRect(window, &client);
    const int width = client.right;
    const int height = client.bottom;

    // The corners outside the rounded face show the parent's button background.
    HBRUSH background = reinterpret_cast<HBRUSH>(SendMessageW(
        GetParent(window), WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(window)));
    FillRect(dc, &client, background ? background : GetSysColorBrush(COLOR_BTNFACE));

    const Face& face = ChooseFace(window, state);
    GdiObject<HRGN> shape(CreateRoundRectRgn(0, 0, width + 1, height + 1, kCornerDiameter, kCornerDiameter));
    if (shape) SelectClipRgn(dc, shape.Get());
    TRIVERTEX vertices[2] = {Vertex(0, 0, face.top), Vertex(width, height, face.bottom)};
    GRADIENT_RECT span = {0, 1};
    GradientFill(dc, vertices, 2, &span, 1, GRADIENT_FILL_RECT_V);
    if (!state.Pushed() && IsWindowEnabled(window)) {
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
    GetWindowTextW(window, caption, 256);
    RECT textArea = client;
    if (state.Pushed()) OffsetRect(&textArea, 1, 1);
    SelectedObject font(dc, state.font ? state.font : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, face.text);
    DrawTextW(dc, caption, -1, &textArea, DT_CENTER | DT_VCENTER | DT_SINGLELINE);

    if (GetFocus() == window) {
        RECT focus = client;
        InflateRect(&focus, -3, -3);
        SetTextColor(dc, RGB(0, 0, 0));
        SetBkColor(dc, RGB(0xFF, 0xFF, 0xFF));
        DrawFocusRect(dc, &focus);
    }
}

LRESULT OnPaint(HWND window, ButtonState& state) {
    PaintScope paint(window);
    RECT client;
    GetClientRect(window, &client);
    BufferedPaint buffer(paint.Dc(), client);
    Paint(window, buffer.Dc(), state);
    return 0;
}

LRESULT OnMouseMove(HWND window, ButtonState& state, LPARAM lParam) {
    bool changed = false;
    if (!state.hot) {
        state.hot = true;
        TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, window, 0};
        TrackMouseEvent(&track);
        changed = true;
    }
    if (state.mouseDown) {
        const bool inside = PointInside(window, lParam);
        changed = changed || inside != state.inside;
        state.inside = inside;
    }
    if (changed) Redraw(window);
    return 0;
}

LRESULT OnButtonDown(HWND window, ButtonState& state) {
    if (GetFocus() != window) SetFocus(window);
    SetCapture(window);
    state.mouseDown = true;
    state.inside = true;
    Redraw(window);
    return 0;
}

LRESULT OnButtonUp(HWND window, ButtonState& state, LPARAM lParam) {
    if (!state.mouseDown) return 0;
    const bool inside = PointInside(window, lParam);
    state.mouseDown = false;
    if (GetCapture() == window) ReleaseCapture();
    Redraw(window);
    if (inside) Click(window);
    return 0;
}

LRESULT OnKeyDown(HWND window, ButtonState& state, WPARAM key, LPARAM lParam) {
    if (IsRepeat(lParam)) return 0;
    if (key == VK_SPACE && !state.mouseDown) {
        state.spaceDown = true;
        Redraw(window);
    } else if (key == VK_RETURN) {
        Click(window);
    }
    return 0;
}

LRESULT OnKeyUp(HWND window, ButtonState& state, WPARAM key) {
    if (key != VK_SPACE || !state.spaceDown) return 0;
    state.spaceDown = false;
    Redraw(window);
    Click(window);
    return 0;
}

// Forgets a half-done press: focus, capture or the enabled state went away.
void CancelPress(HWND window, ButtonState& state) {
    state.spaceDown = false;
    if (state.mouseDown) {
        state.mouseDown = false;
        if (GetCapture() == window) ReleaseCapture();
    }
    Redraw(window);
}

LRESULT OnGetDlgCode(HWND window, LPARAM lParam) {
    const bool isDefault = (GetWindowLongPtrW(window, GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON;
    LRESULT code = DLGC_BUTTON | (isDefault ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    // Enter is ours to act on, not the dialog manager's default button.
    const MSG* msg = reinterpret_cast<const MSG*>(lParam);
    if (msg && (msg->message == WM_KEYDOWN || msg->message == WM_CHAR) && msg->wParam == VK_RETURN)
        code |= DLGC_WANTMESSAGE;
    return code;
}

LRESULT CALLBACK ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* state = new (std::nothrow) ButtonState;
        if (!state) return FALSE;
        SetWindowLongPtrW(window, 0, reinterpret_cast<LONG_PTR>(state));
        return DefWindowProcW(window, message, wParam, lParam);
    }
    ButtonState* state = StateOf(window);
    if (!state) return DefWindowProcW(window, message, wParam, lParam);

    switch (message) {
    case WM_NCDESTROY:
        SetWindowLongPtrW(window, 0, 0);
        delete state;
        return DefWindowProcW(window, message, wParam, lParam);
    case WM_PAINT: return OnPaint(window, *state);
    case WM_PRINTCLIENT: Paint(window, reinterpret_cast<HDC>(wParam), *state); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SETTEXT: {
        LRESULT result = DefWindowProcW(window, message, wParam, lParam);
        Redraw(window);
        return result;
    }
    case WM_SETFONT:
        state->font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam)) Redraw(window);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(state->font);
    case WM_GETDLGCODE: return OnGetDlgCode(window, lParam);
    case WM_MOUSEMOVE: return OnMouseMove(window, *state, lParam);
    case WM_MOUSELEAVE:
        state->hot = false;
        Redraw(window);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: return OnButtonDown(window, *state);
    case WM_LBUTTONUP: return OnButtonUp(window, *state, lParam);
    case WM_CAPTURECHANGED:
        if (state->mouseDown && reinterpret_cast<HWND>(lParam) != window) CancelPress(window, *state);
        return 0;
    case WM_KEYDOWN: return OnKeyDown(window, *state, wParam, lParam);
    case WM_KEYUP: return OnKeyUp(window, *state, wParam);
    case WM_SETFOCUS: Redraw(window); return 0;
    case WM_KILLFOCUS: CancelPress(window, *state); return 0;
    case WM_ENABLE:
        if (!wParam) {
            state->hot = false;
            CancelPress(window, *state);
        }
        Redraw(window);
        return 0;
    case BM_CLICK: Click(window); return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

bool RegisterGradientButton(HINSTANCE instance) {
    return RegisterControlClass(instance, kGradientButtonClass, ButtonProc);
}

HWND CreateGradientButton(HWND parent, int id, const wchar_t* caption, const RECT& place, HFONT font,
                          DWORD extraStyle) {
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE));
    HWND button = CreateWindowExW(0, kGradientButtonClass, caption, WS_CHILD | WS_VISIBLE | WS_TABSTOP | extraStyle,
                                  place.left, place.top, place.right - place.left, place.bottom - place.top,
                                  parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    if (button && font) SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return button;
}
