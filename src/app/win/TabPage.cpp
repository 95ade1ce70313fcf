#include "app/win/TabPage.h"

#include "app/pages/Layout.h"
#include "app/win/BoxHover.h"
#include "app/win/RowControls.h"
#include "app/win/GradientButton.h"

namespace {
// The theme functions that give a dialog the tab strip's page texture. Looked up at run
// time: a system without them shows the page in the button face.
constexpr DWORD kEnableTabTexture = 0x6;  // ETDT_ENABLE | ETDT_USETABTEXTURE
using EnableTextureFn = HRESULT(WINAPI*)(HWND, DWORD);
using IsAppThemedFn = BOOL(WINAPI*)();

struct ThemeFunctions {
    EnableTextureFn enableTexture = nullptr;
    IsAppThemedFn isAppThemed = nullptr;
};

const ThemeFunctions& Theme() {
    static const ThemeFunctions functions = [] {
        ThemeFunctions found;
        if (HMODULE uxtheme = LoadLibraryW(L"uxtheme.dll")) {
            found.enableTexture = reinterpret_cast<EnableTextureFn>(
                reinterpret_cast<void*>(GetProcAddress(uxtheme, "EnableThemeDialogTexture")));
            found.isAppThemed =
                reinterpret_cast<IsAppThemedFn>(reinterpret_cast<void*>(GetProcAddress(uxtheme, "IsAppThemed")));
        }
        return found;
    }();
    return functions;
}

// The texture shows while the program is themed; the theme may be switched off at any time.
bool Textured() {
    const ThemeFunctions& theme = Theme();
    return theme.enableTexture && theme.isAppThemed && theme.isAppThemed();
}

// An empty child dialog template: DS_CONTROL makes the page a control parent.
struct PageTemplate {
    DWORD style;
    DWORD exStyle;
    WORD count;
    short x, y, cx, cy;
    WORD menu, windowClass, title;
};
constexpr PageTemplate kTemplate = {WS_CHILD | WS_CLIPSIBLINGS | DS_CONTROL, 0, 0, 0, 0, 0, 0, 0, 0, 0};

INT_PTR MessageResult(HWND dialog, LRESULT result) {
    SetWindowLongPtrW(dialog, DWLP_MSGRESULT, result);
    return TRUE;
}
}  // namespace

TabPage::~TabPage() {
    if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

bool TabPage::Create(HWND owner, int page, const RECT& area, const FontSet& fonts, int dotsPerInchX, int dotsPerInchY) {
    if (hwnd_) return true;
    page_ = page;
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(owner, GWLP_HINSTANCE));
    HWND hwnd = CreateDialogIndirectParamW(instance, reinterpret_cast<const DLGTEMPLATE*>(&kTemplate), owner,
                                           &TabPage::DialogProc, reinterpret_cast<LPARAM>(this));
    if (!hwnd) return false;
    SetWindowLongPtrW(hwnd, GWLP_ID, kIdPage + page);
    SetWindowPos(hwnd, nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    if (Theme().enableTexture) Theme().enableTexture(hwnd, kEnableTabTexture);
    BuildControls(area, fonts, dotsPerInchX, dotsPerInchY);
    return true;
}

void TabPage::BuildControls(const RECT& area, const FontSet& fonts, int dotsPerInchX, int dotsPerInchY) {
    const POINT origin = {area.left, area.top};
    // In the table's order, which is the Tab key's; the frames last, so that they lie
    // beneath the boxes they hold.
    for (bool frames : {false, true}) {
        for (int i = 0; i < LayoutRowCount(); ++i) {
            const ControlRow& row = LayoutRows()[i];
            if (row.page != page_ || (row.kind == ControlKind::Frame) != frames) continue;
            HWND control = CreateRowControl(hwnd_, row, fonts, dotsPerInchX, dotsPerInchY, origin);
            if (row.kind == ControlKind::CheckBox) TrackBoxHover(control);
        }
    }
    for (int i = 0; i < LayoutRowCount(); ++i) {
        const ControlRow& row = LayoutRows()[i];
        if (row.page == page_ && row.joins) FitJoinedLine(hwnd_, row);
    }
}

INT_PTR CALLBACK TabPage::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* self = reinterpret_cast<TabPage*>(lParam);
        self->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
        return FALSE;  // the page takes no focus when it is made
    }
    auto* self = reinterpret_cast<TabPage*>(GetWindowLongPtrW(hwnd, DWLP_USER));
    if (!self) return FALSE;
    switch (message) {
    case WM_COMMAND:
        // The controls' commands are the main window's to handle, wherever they stand.
        SendMessageW(GetParent(hwnd), WM_COMMAND, wParam, lParam);
        return TRUE;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: return self->OnControlColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_DRAWITEM:
        return DrawGradientButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)) ? MessageResult(hwnd, TRUE) : FALSE;
    case WM_MOUSEMOVE: HoverOverDisabledBox(hwnd, lParam); return FALSE;
    case WM_SETCURSOR:
        return self->OnSetCursor(reinterpret_cast<HWND>(wParam), LOWORD(lParam)) ? MessageResult(hwnd, TRUE) : FALSE;
    case WM_NCDESTROY:
        SetWindowLongPtrW(hwnd, DWLP_USER, 0);
        self->hwnd_ = nullptr;
        return FALSE;
    }
    return FALSE;
}

INT_PTR TabPage::OnControlColour(HDC dc, HWND control) const {
    const ControlRow* row = RowOf(GetDlgCtrlID(control));
    if (row && row->kind == ControlKind::Line) return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(row && row->ink == Ink::Highlight ? COLOR_HIGHLIGHT : COLOR_BTNTEXT));
    SetBkMode(dc, TRANSPARENT);
    // Themed, the dialog's texture answers, lined up with the control.
    if (Textured()) return FALSE;
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
}

bool TabPage::OnSetCursor(HWND under, int hitTest) const {
    const ControlRow* row = under && GetParent(under) == hwnd_ ? RowOf(GetDlgCtrlID(under)) : nullptr;
    if (!row || row->kind != ControlKind::Link || hitTest != HTCLIENT) return false;
    SetCursor(LoadCursorW(nullptr, IDC_HAND));
    return true;
}
