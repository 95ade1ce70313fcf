#include "app/win/MainWindow.h"

#include <commctrl.h>

#include "app/AppInfo.h"
#include "app/win/BoxHover.h"
#include "app/win/PreviewDialog.h"
#include "app/win/PrivateMessages.h"
#include "app/win/RestoreMenuItem.h"
#include "platform/EventPump.h"

namespace {
constexpr wchar_t kMainClass[] = L"VelotuneMain";

int ScreenDpi(int index) {
    HDC screen = GetDC(nullptr);
    int dpi = screen ? GetDeviceCaps(screen, index) : 96;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

std::wstring TextOf(HWND window) {
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(GetWindowTextW(window, &text[0], static_cast<int>(text.size())));
    return text;
}
// The controls built before the window is first shown: the first page and what every
// page shows. The other pages follow right after the first paint; each control costs a
// window, and the window shows sooner without some seventy of them.
bool ShownFirst(const ControlRow& row) { return row.page == kAllPages || row.page == 0; }
}  // namespace

MainWindow::MainWindow(HINSTANCE instance, bool withControls)
    : instance_(instance), withControls_(withControls) {
    for (int box = 0; box < kBoxCount; ++box) boxes_[box] = kBoxes[box].initial;
}

MainWindow::~MainWindow() {
    if (hwnd_) DestroyWindow(hwnd_);
}

bool MainWindow::Create() {
    dpiX_ = ScreenDpi(LOGPIXELSX);
    dpiY_ = ScreenDpi(LOGPIXELSY);
    fonts_ = std::make_unique<FontSet>(dpiY_);
    RegisterControlClasses(instance_);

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
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        return OnControlColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_SETCURSOR:
        if (OnSetCursor(reinterpret_cast<HWND>(wParam), LOWORD(lParam))) return TRUE;
        break;
    case kMsgBoxHover:
        if (controller_ && IsBoxControlId(static_cast<int>(wParam)))
            controller_->OnBoxHover(BoxOfControlId(static_cast<int>(wParam)));
        return 0;
    case kMsgBoxReleased:
        if (controller_ && IsBoxControlId(static_cast<int>(wParam)))
            controller_->OnBoxChanged(BoxOfControlId(static_cast<int>(wParam)));
        return 0;
    case WM_THEMECHANGED:
    case WM_SYSCOLORCHANGE:
        // The controls take the change first; the page colour is read afterwards.
        PostMessageW(hwnd_, kMsgRefreshPage, 0, 0);
        break;
    case kMsgRefreshPage:
        pageBody_.Refresh();
        RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        return 0;
    case WM_NEXTDLGCTL:
        // The description panel, a multi-line edit box, asks its parent to move the
        // focus on Tab, as a dialog box would.
        OnNextControl(wParam, lParam != 0);
        return 0;
    case WM_TIMER:
        OnTimer(wParam);
        return 0;
    case WM_SYSCOMMAND:
        if (RestoreMenuItem::IsChosen(wParam)) {
            if (controller_) controller_->OnRestoreBackupChosen();
            return 0;
        }
        if ((wParam & 0xFFF0) != kSysCmdPreviewChanges) break;
        if (controller_ && !controller_->Working())
            PreviewDialog::Show(instance_, hwnd_, fonts_->Get(FontId::Default), controller_->PreviewChanges());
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

void MainWindow::OnCreate() {
    if (!withControls_) return;
    AddPreviewMenuItem(hwnd_);
    RestoreMenuItem::AddTo(hwnd_);
    BuildRows(true);
    pageBody_.Attach(Control(kIdXTab1));
    ShowPage(0);
}

void MainWindow::BuildOtherPages() {
    if (!withControls_ || otherPagesBuilt_ || !hwnd_) return;
    otherPagesBuilt_ = true;
    BuildRows(false);
}

void MainWindow::BuildRows(bool firstShown) {
    HWND previous = nullptr;
    for (int i = 0; i < LayoutRowCount(); ++i) {
        const ControlRow& row = LayoutRows()[i];
        if (ShownFirst(row) != firstShown) {
            previous = Control(row.id);
            continue;
        }
        HWND control = CreateRowControl(hwnd_, row, *fonts_, dpiX_, dpiY_);
        // A control built later goes right after the one before it in the table, so that
        // the Tab key's order stays the table's order.
        if (!firstShown && control && previous)
            SetWindowPos(control, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        if (control) previous = control;
        if (row.kind == ControlKind::CheckBox) {
            TrackBoxHover(control);
            const int box = BoxOfControlId(row.id);
            SendMessageW(control, BM_SETCHECK, boxes_[box] == 1 ? BST_CHECKED : BST_UNCHECKED, 0);
        }
        if (row.kind == ControlKind::Frame) FillFrameBackground(control);
    }
    // The frames lie beneath the boxes they hold, and the tab strip beneath everything.
    for (ControlKind kind : {ControlKind::Frame, ControlKind::Tab})
        for (int i = 0; i < LayoutRowCount(); ++i)
            if (LayoutRows()[i].kind == kind && Control(LayoutRows()[i].id))
                SetWindowPos(Control(LayoutRows()[i].id), HWND_BOTTOM, 0, 0, 0, 0,
                             SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    for (int i = 0; i < LayoutRowCount(); ++i) {
        const ControlRow& row = LayoutRows()[i];
        if (row.joins && ShownFirst(row) == firstShown) FitJoinedLine(hwnd_, row);
    }
}

void MainWindow::ShowPage(int page) {
    if (page != 0) BuildOtherPages();
    const HWND focus = GetFocus();
    for (int i = 0; i < LayoutRowCount(); ++i) {
        const ControlRow& row = LayoutRows()[i];
        if (row.page == kAllPages) continue;
        if (HWND control = Control(row.id)) ShowWindow(control, row.page == page ? SW_SHOWNA : SW_HIDE);
    }
    KeepFocusVisible(focus);
}

void MainWindow::KeepFocusVisible(HWND before) {
    if (!before || before == hwnd_ || !IsChild(hwnd_, before) || IsWindowVisible(before)) return;
    // Back and Next pressed from the keyboard: the same button of the new page takes
    // over, so that pressing it again goes on; anything else hands over to the tab strip.
    HWND next = Control(kIdXTab1);
    const int id = GetDlgCtrlID(before);
    if (IsDcButtonId(id)) {
        const std::wstring caption = TextOf(before);
        for (int i = 0; i < LayoutRowCount(); ++i) {
            HWND candidate = Control(LayoutRows()[i].id);
            if (LayoutRows()[i].kind == ControlKind::PushButton && IsWindowVisible(candidate) &&
                TextOf(candidate) == caption) {
                next = candidate;
                break;
            }
        }
    }
    SetFocus(next);
}

void MainWindow::OnCommand(int id, int code) {
    // BN_CLICKED and STN_CLICKED share the code 0; both come from the user's click
    // (or keys), never from BM_SETCHECK.
    if (!controller_ || code != BN_CLICKED) return;
    Link link;
    if (IsBoxControlId(id)) {
        controller_->OnBoxChanged(BoxOfControlId(id));
    } else if (IsDcButtonId(id)) {
        controller_->OnButtonClicked(DcButtonOfId(id));
    } else if (LinkOfControl(id, link)) {
        controller_->OnLinkClicked(link);
    }
}

LRESULT MainWindow::OnNotify(const NMHDR& header) {
    if (header.idFrom == kIdXTab1 && header.code == TCN_SELCHANGE)
        ShowPage(static_cast<int>(SendMessageW(header.hwndFrom, TCM_GETCURSEL, 0, 0)));
    return 0;
}

LRESULT MainWindow::OnControlColour(HDC dc, HWND control) {
    const ControlRow* row = GetParent(control) == hwnd_ ? RowOf(GetDlgCtrlID(control)) : nullptr;
    // The description panel keeps the system's button-face look.
    if (!row || row->kind == ControlKind::TextInfo)
        return DefWindowProcW(hwnd_, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                              reinterpret_cast<LPARAM>(control));
    return reinterpret_cast<LRESULT>(pageBody_.ControlColour(dc, *row));
}

bool MainWindow::OnSetCursor(HWND under, int hitTest) {
    const ControlRow* row = under && GetParent(under) == hwnd_ ? RowOf(GetDlgCtrlID(under)) : nullptr;
    if (!row || row->kind != ControlKind::Link || hitTest != HTCLIENT) return false;
    SetCursor(LoadCursorW(nullptr, IDC_HAND));
    return true;
}

void MainWindow::OnNextControl(WPARAM which, bool isHandle) {
    HWND target = isHandle ? reinterpret_cast<HWND>(which) : GetNextDlgTabItem(hwnd_, GetFocus(), which != 0);
    if (target && IsChild(hwnd_, target)) SetFocus(target);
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
    // Before the message loop runs again, so no input can reach a page still missing.
    BuildOtherPages();
}

int MainWindow::GetBox(int box) const {
    if (box < 0 || box >= kBoxCount) return 0;
    // A box whose control is not built (yet) keeps its state as a plain value.
    HWND control = Control(BoxControlId(box));
    if (!control) return boxes_[box];
    return SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
}

void MainWindow::SetBox(int box, int state) {
    if (box < 0 || box >= kBoxCount) return;
    HWND control = Control(BoxControlId(box));
    if (!control) {
        boxes_[box] = state == 1 ? 1 : 0;
        return;
    }
    SendMessageW(control, BM_SETCHECK, state == 1 ? BST_CHECKED : BST_UNCHECKED, 0);
}

void MainWindow::SetOuterSize(int widthTwips, int heightTwips) {
    SetWindowPos(hwnd_, nullptr, 0, 0, TwipsToPixels(widthTwips, dpiX_), TwipsToPixels(heightTwips, dpiY_),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void MainWindow::SelectTab(int index) {
    SendMessageW(Control(kIdXTab1), TCM_SETCURSEL, index, 0);
    ShowPage(index);
}

void MainWindow::SetInfoText(const std::wstring& text) { SetWindowTextW(Control(kIdTextInfo), text.c_str()); }

std::wstring MainWindow::Caption() const { return TextOf(hwnd_); }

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

bool MainWindow::AskYesNoDefaultNo(const std::wstring& text) {
    return MessageBoxW(hwnd_, text.c_str(), kProgramTitle, MB_YESNO | MB_DEFBUTTON2) == IDYES;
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
