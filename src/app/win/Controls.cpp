#include "app/win/Controls.h"

namespace {
constexpr wchar_t kStatusPanelClass[] = L"VelotuneStatusPanel";
constexpr COLORREF kNavy = RGB(0, 0, 128);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// The panel's background brush lives as long as the program.
class NavyBrush {
public:
    NavyBrush() : brush_(CreateSolidBrush(kNavy)) {}
    ~NavyBrush() {
        if (brush_) DeleteObject(brush_);
    }
    NavyBrush(const NavyBrush&) = delete;
    NavyBrush& operator=(const NavyBrush&) = delete;
    HBRUSH get() const { return brush_; }

private:
    HBRUSH brush_;
};

HBRUSH Navy() {
    static NavyBrush brush;
    return brush.get();
}

LRESULT CALLBACK StatusPanelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CTLCOLORSTATIC: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, kWhite);
        SetBkColor(dc, kNavy);
        return reinterpret_cast<LRESULT>(Navy());
    }
    case WM_ERASEBKGND: {
        RECT rect;
        GetClientRect(hwnd, &rect);
        FillRect(reinterpret_cast<HDC>(wParam), &rect, Navy());
        return 1;
    }
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}
}  // namespace

FontSet::FontSet(int dotsPerInchY) {
    for (int i = 0; i < kFontCount; ++i) {
        int height = -MulDiv(FontHundredthsOfPoint(static_cast<FontId>(i)), dotsPerInchY, 7200);
        // Verdana; where it is missing, the system's font mapper picks the nearest font.
        fonts_[i] = CreateFontW(height, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                DEFAULT_PITCH | FF_SWISS, L"Verdana");
    }
}

FontSet::~FontSet() {
    for (HFONT font : fonts_)
        if (font) DeleteObject(font);
}

HWND CreatePushButton(HWND parent, int id, const wchar_t* caption, const RECT& place, HFONT font) {
    HWND button = CreateWindowExW(0, L"BUTTON", caption, WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON,
                                  place.left, place.top, place.right - place.left,
                                  place.bottom - place.top, parent,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                  reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE)),
                                  nullptr);
    SetControlFont(button, font);
    return button;
}

bool RegisterStatusPanelClass(HINSTANCE instance) {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = StatusPanelProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kStatusPanelClass;
    return RegisterClassExW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

HWND CreateStatusPanel(HWND parent, int id, const RECT& place) {
    return CreateWindowExW(0, kStatusPanelClass, L"", WS_CHILD | WS_BORDER | WS_CLIPCHILDREN, place.left,
                           place.top, place.right - place.left, place.bottom - place.top, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE)),
                           nullptr);
}

RECT PixelPlace(const TwipsRect& place, int dotsPerInchX, int dotsPerInchY) {
    RECT rect;
    rect.left = TwipsToPixels(place.left, dotsPerInchX);
    rect.top = TwipsToPixels(place.top, dotsPerInchY);
    rect.right = rect.left + TwipsToPixels(place.width, dotsPerInchX);
    rect.bottom = rect.top + TwipsToPixels(place.height, dotsPerInchY);
    return rect;
}

void SetControlFont(HWND control, HFONT font) {
    if (control && font) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}
