#include "app/win/RowControls.h"

#include <commctrl.h>

#include <algorithm>

#include "app/win/GdiHolders.h"
#include "app/win/GradientButton.h"
#include "app/win/LinkLabel.h"
#include "app/win/Pictures.h"

namespace {
constexpr wchar_t kStatusPanelClass[] = L"VelotuneStatusPanel";
constexpr COLORREF kNavy = RGB(0, 0, 128);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// The panel's background brush lives as long as the program.
HBRUSH Navy() {
    static GdiObject<HBRUSH> brush(CreateSolidBrush(kNavy));
    return brush.Get();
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

bool RegisterStatusPanelClass(HINSTANCE instance) {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = StatusPanelProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kStatusPanelClass;
    return RegisterClassExW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

HINSTANCE InstanceOf(HWND window) { return reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE)); }

HWND CreateChild(HWND parent, DWORD exStyle, const wchar_t* className, const wchar_t* caption, DWORD style,
                 const RECT& place, int id) {
    return CreateWindowExW(exStyle, className, caption, WS_CHILD | style, place.left, place.top,
                           place.right - place.left, place.bottom - place.top, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), InstanceOf(parent), nullptr);
}

PictureKind PictureOf(Art art) {
    switch (art) {
    case Art::NetworkIllustration: return PictureKind::Network;
    case Art::Logo: return PictureKind::Logo;
    case Art::SocialIcon: return PictureKind::Social;
    case Art::None:
    case Art::Illustration: break;
    }
    return PictureKind::Gauge;
}

HWND CreateTabStrip(HWND parent, const RECT& place, int id) {
    HWND tab = CreateChild(parent, 0, WC_TABCONTROLW, L"", WS_CLIPSIBLINGS | WS_TABSTOP | WS_VISIBLE, place, id);
    for (int page = 0; page < kPageCount; ++page) {
        TCITEMW item = {};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<wchar_t*>(kTabCaptions[page]);
        SendMessageW(tab, TCM_INSERTITEMW, page, reinterpret_cast<LPARAM>(&item));
    }
    return tab;
}
}  // namespace

FontSet::FontSet(int dotsPerInchY) {
    for (int i = 0; i < kFontCount; ++i) {
        const FontId id = static_cast<FontId>(i);
        const int height = -FontPixelHeight(id, dotsPerInchY);
        // Verdana; where it is missing, the system's font mapper picks the nearest font.
        fonts_[i] =
            CreateFontW(height, 0, 0, 0, FW_BOLD, FALSE, FontUnderlined(id), FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Verdana");
    }
}

FontSet::~FontSet() {
    for (HFONT font : fonts_)
        if (font) DeleteObject(font);
}

bool RegisterControlClasses(HINSTANCE instance) {
    const bool pictures = RegisterPictureControl(instance);
    const bool panel = RegisterStatusPanelClass(instance);
    return pictures && panel;
}

HWND CreateRowControl(HWND parent, const ControlRow& row, const FontSet& fonts, int dotsPerInchX, int dotsPerInchY,
                      POINT origin) {
    RECT place = PixelPlace(ClientPlace(row), dotsPerInchX, dotsPerInchY);
    OffsetRect(&place, -origin.x, -origin.y);
    const HFONT font = fonts.Get(row.font);
    const wchar_t* caption = RowCaption(row);
    HWND control = nullptr;
    switch (row.kind) {
    case ControlKind::Tab: control = CreateTabStrip(parent, place, row.id); break;
    case ControlKind::TextInfo:
        control = CreateChild(parent, WS_EX_CLIENTEDGE, L"EDIT", caption,
                              WS_VSCROLL | WS_TABSTOP | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VISIBLE, place,
                              row.id);
        break;
    case ControlKind::CheckBox:
        control = CreateChild(parent, 0, L"BUTTON", caption, WS_TABSTOP | BS_AUTOCHECKBOX | WS_VISIBLE, place, row.id);
        break;
    case ControlKind::PushButton: return CreatePushButton(parent, row.id, caption, place, font);
    case ControlKind::Frame:
        control = CreateChild(parent, 0, L"BUTTON", caption, WS_CLIPSIBLINGS | BS_GROUPBOX | WS_VISIBLE, place, row.id);
        break;
    case ControlKind::StatusPanel: return CreateStatusPanel(parent, row.id, place);
    case ControlKind::StatusLabel:
        control =
            CreateChild(GetDlgItem(parent, kIdStatus), 0, L"STATIC", caption, WS_VISIBLE | SS_CENTER, place, row.id);
        break;
    case ControlKind::Label:
        control = CreateChild(parent, 0, L"STATIC", caption, SS_CENTER | WS_VISIBLE, place, row.id);
        break;
    case ControlKind::Link:
        // SS_NOTIFY: the label takes the mouse; it reports the click on the release.
        control = CreateChild(parent, 0, L"STATIC", caption, SS_LEFT | SS_NOTIFY | WS_VISIBLE, place, row.id);
        ActOnRelease(control);
        break;
    case ControlKind::Picture: {
        const bool link = row.art == Art::Logo || row.art == Art::SocialIcon;
        return CreatePictureControl(parent, row.id, PictureOf(row.art), place,
                                    link ? kPictureHandCursor | kPictureNotify : 0);
    }
    case ControlKind::Line:
        // Never thinner than one pixel, whatever the screen's dots per inch.
        place.right = std::max(place.right, place.left + 1);
        place.bottom = std::max(place.bottom, place.top + 1);
        control = CreateChild(parent, 0, L"STATIC", L"", WS_VISIBLE, place, row.id);
        return control;
    }
    SetControlFont(control, font);
    return control;
}

HWND CreatePushButton(HWND parent, int id, const wchar_t* caption, const RECT& place, HFONT font) {
    // "Apply Tweaks" is the window's main command and wears the accent face.
    return CreateGradientButton(parent, id, caption, place, font, id == kIdApplyTweaks);
}

HWND CreateStatusPanel(HWND parent, int id, const RECT& place) {
    return CreateChild(parent, 0, kStatusPanelClass, L"", WS_BORDER | WS_CLIPCHILDREN, place, id);
}

void FitJoinedLine(HWND parent, const ControlRow& line) {
    HWND box = GetDlgItem(parent, line.joins);
    HWND control = GetDlgItem(parent, line.id);
    if (!box || !control) return;
    RECT boxPlace;
    RECT linePlace;
    GetWindowRect(box, &boxPlace);
    GetWindowRect(control, &linePlace);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&boxPlace), 2);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&linePlace), 2);

    // The caption's width in the box's font, after the check mark and its gap.
    wchar_t caption[256] = L"";
    GetWindowTextW(box, caption, 256);
    HDC dc = GetDC(box);
    if (!dc) return;
    RECT text = {0, 0, 0, 0};
    TEXTMETRICW metrics = {};
    {
        SelectedObject font(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(box, WM_GETFONT, 0, 0)));
        DrawTextW(dc, caption, -1, &text, DT_CALCRECT | DT_SINGLELINE);
        GetTextMetricsW(dc, &metrics);
    }
    ReleaseDC(box, dc);
    const int needed = GetSystemMetrics(SM_CXMENUCHECK) + metrics.tmAveCharWidth + text.right + 2;
    const int boxWidth = std::min<int>(needed, boxPlace.right - boxPlace.left);
    SetWindowPos(box, nullptr, 0, 0, boxWidth, boxPlace.bottom - boxPlace.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    const int start = boxPlace.left + boxWidth + 2;
    if (start < linePlace.right)
        SetWindowPos(control, nullptr, start, linePlace.top, linePlace.right - start, linePlace.bottom - linePlace.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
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
