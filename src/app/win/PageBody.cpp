#include "app/win/PageBody.h"

#include <commctrl.h>

namespace {
constexpr wchar_t kBodyProperty[] = L"VelotunePageBody";
constexpr wchar_t kFrameProcProperty[] = L"VelotuneFrameProc";

LRESULT CALLBACK FrameProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
    auto original = reinterpret_cast<WNDPROC>(GetPropW(frame, kFrameProcProperty));
    if (!original) return DefWindowProcW(frame, message, wParam, lParam);
    switch (message) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
        PaintScope paint(frame);
        RECT client;
        GetClientRect(frame, &client);
        BufferedPaint buffer(paint.Dc(), client);
        HBRUSH brush = reinterpret_cast<HBRUSH>(SendMessageW(GetParent(frame), WM_CTLCOLORSTATIC,
                                                             reinterpret_cast<WPARAM>(buffer.Dc()),
                                                             reinterpret_cast<LPARAM>(frame)));
        FillRect(buffer.Dc(), &client, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
        CallWindowProcW(original, frame, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(buffer.Dc()), PRF_CLIENT);
        return 0;
    }
    case WM_NCDESTROY:
        SetWindowLongPtrW(frame, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        RemovePropW(frame, kFrameProcProperty);
        break;
    }
    return CallWindowProcW(original, frame, message, wParam, lParam);
}
}  // namespace

void FillFrameBackground(HWND frame) {
    if (!frame || GetPropW(frame, kFrameProcProperty)) return;
    auto original = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(frame, GWLP_WNDPROC));
    if (!SetPropW(frame, kFrameProcProperty, reinterpret_cast<HANDLE>(original))) return;
    SetWindowLongPtrW(frame, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FrameProc));
}

PageBody::~PageBody() {
    if (tab_ && tabProc_ && IsWindow(tab_)) {
        SetWindowLongPtrW(tab_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(tabProc_));
        RemovePropW(tab_, kBodyProperty);
    }
}

void PageBody::Attach(HWND tab) {
    if (!tab || tab_) return;
    tab_ = tab;
    SetPropW(tab, kBodyProperty, this);
    tabProc_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(tab, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&PageBody::TabProc)));
    Refresh();
}

RECT PageBody::DisplayArea() const {
    RECT area;
    GetClientRect(tab_, &area);
    SendMessageW(tab_, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    return area;
}

void PageBody::Refresh() {
    if (!tab_ || !tabProc_) return;
    RECT client;
    GetClientRect(tab_, &client);
    COLORREF colour = GetSysColor(COLOR_BTNFACE);
    // The tab strip draws itself into a bitmap; the middle of its page is the colour.
    HDC screen = GetDC(tab_);
    if (screen) {
        MemoryDc memory(screen);
        GdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(screen, client.right, client.bottom));
        if (memory && bitmap) {
            SelectedObject selected(memory.Get(), bitmap.Get());
            FillRect(memory.Get(), &client, GetSysColorBrush(COLOR_BTNFACE));
            CallWindowProcW(tabProc_, tab_, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory.Get()), PRF_CLIENT);
            const RECT area = DisplayArea();
            const COLORREF sampled =
                GetPixel(memory.Get(), (area.left + area.right) / 2, (area.top + area.bottom) / 2);
            if (sampled != CLR_INVALID) colour = sampled;
        }
        ReleaseDC(tab_, screen);
    }
    pageColour_ = colour;
    pageBrush_.Reset(CreateSolidBrush(colour));
    InvalidateRect(tab_, nullptr, FALSE);
}

void PageBody::Paint(HDC dc) const {
    RECT client;
    GetClientRect(tab_, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    CallWindowProcW(tabProc_, tab_, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    const RECT area = DisplayArea();
    FillRect(dc, &area, pageBrush_ ? pageBrush_.Get() : GetSysColorBrush(COLOR_BTNFACE));
}

HBRUSH PageBody::ControlColour(HDC dc, const ControlRow& row) const {
    if (row.kind == ControlKind::Line) return GetSysColorBrush(COLOR_HIGHLIGHT);
    const bool onPage = row.page != kAllPages;
    SetTextColor(dc, GetSysColor(row.ink == Ink::Highlight ? COLOR_HIGHLIGHT : COLOR_BTNTEXT));
    SetBkColor(dc, onPage ? pageColour_ : GetSysColor(COLOR_BTNFACE));
    SetBkMode(dc, TRANSPARENT);
    if (onPage && pageBrush_) return pageBrush_.Get();
    return GetSysColorBrush(COLOR_BTNFACE);
}

LRESULT CALLBACK PageBody::TabProc(HWND tab, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* body = static_cast<PageBody*>(GetPropW(tab, kBodyProperty));
    if (!body) return DefWindowProcW(tab, message, wParam, lParam);
    switch (message) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
        // Drawn off screen first, so the page never shows the theme's colour and then ours.
        PaintScope paint(tab);
        RECT client;
        GetClientRect(tab, &client);
        BufferedPaint buffer(paint.Dc(), client);
        body->Paint(buffer.Dc());
        return 0;
    }
    case WM_PRINTCLIENT: body->Paint(reinterpret_cast<HDC>(wParam)); return 0;
    case WM_NCDESTROY: {
        WNDPROC original = body->tabProc_;
        SetWindowLongPtrW(tab, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        RemovePropW(tab, kBodyProperty);
        body->tab_ = nullptr;
        return CallWindowProcW(original, tab, message, wParam, lParam);
    }
    }
    return CallWindowProcW(body->tabProc_, tab, message, wParam, lParam);
}
