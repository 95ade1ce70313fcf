// A look at the owner-drawn controls: the Welcome page's left column and texts, the
// description panel and the Apply button, laid out in twips like the main window.
// Not shipped; run it under Wine and take a screenshot.
#include <windows.h>
#include <commctrl.h>

#include "app/Descriptions.h"
#include "app/PageTexts.h"
#include "app/win/GdiHolders.h"
#include "app/win/GradientButton.h"
#include "app/win/Pictures.h"

namespace {

int dpi = 96;
int Px(int twips) { return MulDiv(twips, dpi, 1440); }
RECT Place(int left, int top, int width, int height) {
    return RECT{Px(left), Px(top), Px(left + width), Px(top + height)};
}

GdiObject<HFONT> MakeFont(int hundredthsOfPoint, bool bold, bool underline = false) {
    return GdiObject<HFONT>(CreateFontW(-MulDiv(hundredthsOfPoint, dpi, 7200), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL,
                                        FALSE, underline, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Verdana"));
}

struct Fonts {
    GdiObject<HFONT> small = MakeFont(675, true);   // 6.75 pt bold
    GdiObject<HFONT> normal = MakeFont(825, true);  // 8.25 pt bold
    GdiObject<HFONT> link = MakeFont(825, true, true);
};
Fonts* fonts = nullptr;
HWND highlightLabels[4] = {};
HWND tabs = nullptr;

HWND Label(HWND parent, const wchar_t* text, const RECT& r, HFONT font, DWORD align = SS_CENTER) {
    HWND label = CreateWindowExW(0, L"STATIC", text, WS_CHILD | WS_VISIBLE | align, r.left, r.top, r.right - r.left,
                                 r.bottom - r.top, parent, nullptr, nullptr, nullptr);
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return label;
}

void Build(HWND window) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    RegisterGradientButton(instance);
    RegisterPictureControl(instance);
    fonts = new Fonts;

    // Everything of the page lies within the tab strip at 60, 60.
    auto page = [](int left, int top, int width, int height) { return Place(60 + left, 60 + top, width, height); };
    auto frame = [&](int left, int top, int width, int height) { return page(3210 + left, 480 + top, width, height); };

    // "/network" shows the network page's illustration instead of the gauge.
    const bool network = wcsstr(GetCommandLineW(), L"/network") != nullptr;
    CreatePictureControl(window, 200, network ? PictureKind::Network : PictureKind::Gauge, page(450, 660, 1920, 1920));
    Label(window, kMoreProgramsText, page(120, 4530, 2985, 225), fonts->small.Get());
    CreatePictureControl(window, 201, PictureKind::Logo, page(540, 4800, 1875, 735), kPictureHandCursor | kPictureNotify);
    CreatePictureControl(window, 202, PictureKind::Social, page(210, 5670, 240, 240), kPictureHandCursor | kPictureNotify);
    highlightLabels[0] = Label(window, kFollowText, page(480, 5700, 2600, 225), fonts->small.Get(), SS_LEFT);

    Label(window, kWelcomeSystemsText, frame(120, 210, 7575, 345), fonts->normal.Get());
    Label(window, kWelcomeIntroText, frame(120, 750, 7575, 555), fonts->normal.Get());
    Label(window, kWelcomeParagraphText, frame(120, 1860, 7575, 1305), fonts->normal.Get());
    highlightLabels[1] = Label(window, kWelcomeBackupText, frame(120, 4110, 5565, 765), fonts->small.Get());
    CreateGradientButton(window, 13, kOpenBackupLocationCaption, frame(1290, 4980, 3105, 345), fonts->normal.Get());
    CreateGradientButton(window, 2, kNextCaption, frame(6150, 4980, 1575, 345), fonts->normal.Get());

    tabs = CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, Px(60), Px(60),
                                Px(11115), Px(6045), window, nullptr, instance, nullptr);
    SendMessageW(tabs, WM_SETFONT, reinterpret_cast<WPARAM>(fonts->small.Get()), FALSE);
    for (int i = 0; i < kPageCount; ++i) {
        TCITEMW item = {};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<wchar_t*>(kTabCaptions[i]);
        SendMessageW(tabs, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
    }
    SetWindowPos(tabs, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);

    RECT info = Place(210, 6330, 8730, 1845);
    HWND text = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", GeneralDescription(5),
                                WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY, info.left, info.top,
                                info.right - info.left, info.bottom - info.top, window, nullptr, instance, nullptr);
    SendMessageW(text, WM_SETFONT, reinterpret_cast<WPARAM>(fonts->small.Get()), FALSE);
    const wchar_t* categories[] = {L"General Tweaks", L"Networking Tweaks", L"Services Tweaks", L"Visual Tweaks"};
    for (int i = 0; i < 4; ++i) {
        RECT r = Place(9030, 6330 + 270 * i, 2145, 225);
        HWND box = CreateWindowExW(0, L"BUTTON", categories[i], WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, r.left, r.top,
                                   r.right - r.left, r.bottom - r.top, window, nullptr, instance, nullptr);
        SendMessageW(box, WM_SETFONT, reinterpret_cast<WPARAM>(fonts->small.Get()), FALSE);
        SendMessageW(box, BM_SETCHECK, BST_CHECKED, 0);
    }
    HWND apply = CreateGradientButton(window, 1, kApplyTweaksCaption, Place(9030, 7440, 2145, 735),
                                      fonts->normal.Get(), BS_DEFPUSHBUTTON);
    SetFocus(apply);
}

bool IsOnPage(HWND control) {
    RECT page, place;
    GetWindowRect(tabs, &page);
    GetWindowRect(control, &place);
    return place.left >= page.left && place.top >= page.top && place.right <= page.right && place.bottom <= page.bottom;
}

LRESULT CALLBACK DemoProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: Build(window); return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetBkMode(dc, TRANSPARENT);
        bool highlight = false;
        for (HWND label : highlightLabels) highlight = highlight || label == reinterpret_cast<HWND>(lParam);
        SetTextColor(dc, GetSysColor(highlight ? COLOR_HIGHLIGHT : COLOR_BTNTEXT));
        // The themed tab strip paints its pages in the window colour.
        return reinterpret_cast<LRESULT>(GetSysColorBrush(IsOnPage(reinterpret_cast<HWND>(lParam)) ? COLOR_WINDOW : COLOR_BTNFACE));
    }
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED || HIWORD(wParam) == STN_CLICKED) {
            wchar_t title[64];
            wsprintfW(title, L"Corvalen - Velotune v1.0.3 - clicked %d", LOWORD(wParam));
            SetWindowTextW(window, title);
        }
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_TAB_CLASSES};
    InitCommonControlsEx(&controls);
    HDC screen = GetDC(nullptr);
    dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);

    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = DemoProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = L"VelotuneDemo";
    RegisterClassExW(&wc);
    HWND window = CreateWindowExW(0, wc.lpszClassName, L"Corvalen - Velotune v1.0.3",
                                  WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT,
                                  Px(11340), Px(8730), nullptr, nullptr, instance, nullptr);
    ShowWindow(window, show);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (IsDialogMessageW(window, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    delete fonts;
    return 0;
}
