#include "app/win/MainWindow.h"

#include <commctrl.h>

#include "app/AppInfo.h"
#include "platform/EventPump.h"

namespace {
constexpr wchar_t kMainClass[] = L"VelotuneMain";

int ScreenDpi(int index) {
    HDC screen = GetDC(nullptr);
    int dpi = screen ? GetDeviceCaps(screen, index) : 96;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}
}  // namespace

MainWindow::MainWindow(HINSTANCE instance) : instance_(instance) {}

MainWindow::~MainWindow() {
    if (hwnd_) DestroyWindow(hwnd_);
}

bool MainWindow::Create() {
    dpiX_ = ScreenDpi(LOGPIXELSX);
    dpiY_ = ScreenDpi(LOGPIXELSY);
    fonts_ = std::make_unique<FontSet>(dpiY_);
    RegisterStatusPanelClass(instance_);

    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance_;
    wc.hIcon = LoadIconW(instance_, MAKEINTRESOURCEW(1));
    wc.hIconSm = wc.hIcon;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kMainClass;
    if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;

    // Fixed single border: a caption and a system menu, no sizing, no minimise or maximise.
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    CreateWindowExW(WS_EX_CONTROLPARENT, kMainClass, kProgramTitle, style, CW_USEDEFAULT, CW_USEDEFAULT,
                    TwipsToPixels(11340, dpiX_), TwipsToPixels(8730, dpiY_), nullptr, nullptr, instance_,
                    this);
    return hwnd_ != nullptr;
}

LRESULT CALLBACK MainWindow::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    MainWindow* self = nullptr;
    if (message == WM_NCCREATE) {
        self = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    } else {
        self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    }
    if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        self->hwnd_ = nullptr;
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    return self->HandleMessage(message, wParam, lParam);
}

LRESULT MainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        OnCreate();
        return 0;
    case WM_COMMAND:
        OnCommand(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_NOTIFY:
        return OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
    case WM_TIMER:
        OnTimer(wParam);
        return 0;
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}

void MainWindow::OnCreate() { BuildControls(); }

void MainWindow::BuildControls() {
    for (int i = 0; i < LayoutRowCount(); ++i) CreateRowControl(LayoutRows()[i]);
    // The frames lie beneath the boxes they hold, and the tab strip beneath everything.
    for (ControlKind kind : {ControlKind::Frame, ControlKind::Tab})
        for (int i = 0; i < LayoutRowCount(); ++i)
            if (LayoutRows()[i].kind == kind)
                SetWindowPos(Control(LayoutRows()[i].id), HWND_BOTTOM, 0, 0, 0, 0,
                             SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ShowPage(0);
}

HWND MainWindow::CreateRowControl(const ControlRow& row) {
    const RECT place = PixelPlace(ClientPlace(row), dpiX_, dpiY_);
    const int width = place.right - place.left;
    const int height = place.bottom - place.top;
    const HFONT font = fonts_->Get(row.font);
    const wchar_t* caption = RowCaption(row);
    HMENU id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(row.id));
    const DWORD visible = row.page == kAllPages && row.kind != ControlKind::StatusPanel ? WS_VISIBLE : 0;
    HWND control = nullptr;
    switch (row.kind) {
    case ControlKind::Tab: {
        control = CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD | WS_CLIPSIBLINGS | visible, place.left,
                                  place.top, width, height, hwnd_, id, instance_, nullptr);
        SetControlFont(control, font);
        for (int tab = 0; tab < 4; ++tab) {
            TCITEMW item = {};
            item.mask = TCIF_TEXT;
            item.pszText = const_cast<wchar_t*>(kTabCaptions[tab]);
            SendMessageW(control, TCM_INSERTITEMW, tab, reinterpret_cast<LPARAM>(&item));
        }
        return control;
    }
    case ControlKind::TextInfo:
        control = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", caption,
                                  WS_CHILD | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | visible,
                                  place.left, place.top, width, height, hwnd_, id, instance_, nullptr);
        break;
    case ControlKind::CheckBox:
        control = CreateWindowExW(0, L"BUTTON", caption, WS_CHILD | WS_TABSTOP | BS_AUTOCHECKBOX | visible,
                                  place.left, place.top, width, height, hwnd_, id, instance_, nullptr);
        SendMessageW(control, BM_SETCHECK, kBoxes[BoxOfControlId(row.id)].initial ? BST_CHECKED : BST_UNCHECKED,
                     0);
        break;
    case ControlKind::PushButton:
        control = CreatePushButton(hwnd_, row.id, caption, place, font);
        if (visible) ShowWindow(control, SW_SHOWNA);
        return control;
    case ControlKind::Frame:
        control = CreateWindowExW(0, L"BUTTON", caption, WS_CHILD | WS_CLIPSIBLINGS | BS_GROUPBOX | visible,
                                  place.left, place.top, width, height, hwnd_, id, instance_, nullptr);
        break;
    case ControlKind::StatusPanel:
        return CreateStatusPanel(hwnd_, row.id, place);
    case ControlKind::StatusLabel:
        control = CreateWindowExW(0, L"STATIC", caption, WS_CHILD | WS_VISIBLE | SS_CENTER, place.left,
                                  place.top, width, height, Control(kIdStatus), id, instance_, nullptr);
        break;
    }
    SetControlFont(control, font);
    return control;
}

void MainWindow::ShowPage(int page) {
    for (int i = 0; i < LayoutRowCount(); ++i) {
        const ControlRow& row = LayoutRows()[i];
        if (row.page == kAllPages) continue;
        ShowWindow(Control(row.id), row.page == page ? SW_SHOWNA : SW_HIDE);
    }
}

void MainWindow::OnCommand(int id, int code) {
    if (!controller_ || code != BN_CLICKED) return;
    // BN_CLICKED comes from the user's click or space bar, never from BM_SETCHECK.
    if (IsBoxControlId(id)) {
        controller_->OnBoxChanged(BoxOfControlId(id));
    } else if (id == kIdApplyTweaks) {
        controller_->OnApplyClicked();
    }
}

LRESULT MainWindow::OnNotify(const NMHDR& header) {
    if (header.idFrom == kIdXTab1 && header.code == TCN_SELCHANGE)
        ShowPage(static_cast<int>(SendMessageW(header.hwndFrom, TCM_GETCURSEL, 0, 0)));
    return 0;
}

void MainWindow::OnTimer(UINT_PTR id) {
    if (controller_) controller_->OnTimer(static_cast<TimerId>(id));
}

void MainWindow::OnClose() {
    if (!controller_ || controller_->OnCloseRequested()) CloseProgram();
}

void MainWindow::ShowCentred() {
    if (!hwnd_) return;
    if (!shown_) {
        RECT rect;
        GetWindowRect(hwnd_, &rect);
        const int width = rect.right - rect.left;
        const int height = rect.bottom - rect.top;
        SetWindowPos(hwnd_, nullptr, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                     (GetSystemMetrics(SM_CYSCREEN) - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        shown_ = true;
    }
    ShowWindow(hwnd_, SW_SHOW);
    UpdateWindow(hwnd_);
}

int MainWindow::GetBox(int box) const {
    return SendMessageW(Control(BoxControlId(box)), BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
}

void MainWindow::SetBox(int box, int state) {
    SendMessageW(Control(BoxControlId(box)), BM_SETCHECK, state == 1 ? BST_CHECKED : BST_UNCHECKED, 0);
}

void MainWindow::SetOuterSize(int widthTwips, int heightTwips) {
    SetWindowPos(hwnd_, nullptr, 0, 0, TwipsToPixels(widthTwips, dpiX_), TwipsToPixels(heightTwips, dpiY_),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void MainWindow::FillDescriptionPlaceholder(const std::wstring& userHiveKey) { userHiveKey_ = userHiveKey; }

void MainWindow::SelectTab(int index) {
    SendMessageW(Control(kIdXTab1), TCM_SETCURSEL, index, 0);
    ShowPage(index);
}

std::wstring MainWindow::Caption() const {
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hwnd_)) + 1, L'\0');
    text.resize(GetWindowTextW(hwnd_, &text[0], static_cast<int>(text.size())));
    return text;
}

void MainWindow::SetCaption(const std::wstring& caption) { SetWindowTextW(hwnd_, caption.c_str()); }

void MainWindow::SetStatusText(const std::wstring& text) { SetWindowTextW(StatusLabel(), text.c_str()); }

void MainWindow::ShowStatusPanel() {
    HWND panel = Control(kIdStatus);
    RECT outer;
    RECT own;
    GetWindowRect(hwnd_, &outer);
    GetWindowRect(panel, &own);
    const int left = (outer.right - outer.left) / 2 - (own.right - own.left) / 2;
    const int top = (outer.bottom - outer.top) / 2 - (own.bottom - own.top) / 2;
    SetWindowPos(panel, HWND_TOP, left, top, 0, 0, SWP_NOSIZE);
    ShowWindow(panel, SW_SHOW);
    UpdateWindow(panel);
}

void MainWindow::HideStatusPanel() { ShowWindow(Control(kIdStatus), SW_HIDE); }

void MainWindow::HideWindow() { ShowWindow(hwnd_, SW_HIDE); }

void MainWindow::ShowMessage(const std::wstring& text) {
    MessageBoxW(hwnd_, text.c_str(), kProgramTitle, MB_OK);
}

bool MainWindow::AskYesNo(const std::wstring& text) {
    return MessageBoxW(hwnd_, text.c_str(), kProgramTitle, MB_YESNO) == IDYES;
}

void MainWindow::StartTimer(TimerId id, unsigned milliseconds) {
    SetTimer(hwnd_, static_cast<UINT_PTR>(id), milliseconds, nullptr);
}

void MainWindow::StopTimer(TimerId id) { KillTimer(hwnd_, static_cast<UINT_PTR>(id)); }

void MainWindow::PumpEvents() { DoEvents(); }

void MainWindow::CloseProgram() {
    if (hwnd_) DestroyWindow(hwnd_);
    DoEvents();
}
