#include "app/win/MainWindow.h"

#include <commctrl.h>

#include "app/texts/AppInfo.h"
#include "app/pages/PageCommands.h"
#include "app/win/BoxHover.h"
#include "app/win/PreviewDialog.h"
#include "app/win/GradientButton.h"
#include "app/win/PrivateMessages.h"
#include "app/win/RestoreMenuItem.h"
#include "app/win/WindowSupport.h"
#include "platform/EventPump.h"

namespace {
constexpr wchar_t kMainClass[] = L"VelotuneMain";

std::wstring TextOf(HWND window) {
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(GetWindowTextW(window, &text[0], static_cast<int>(text.size())));
    return text;
}
}  // namespace

MainWindow::MainWindow(HINSTANCE instance, bool withControls) : instance_(instance), withControls_(withControls) {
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
    wc.lpfnWndProc = ObjectWindowProc<MainWindow>;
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
                    TwipsToPixels(kOuterWidthTwips, dpiX_), TwipsToPixels(kOuterHeightTwips, dpiY_), nullptr, nullptr,
                    instance_, this);
    return hwnd_ != nullptr;
}

void MainWindow::Attached(HWND hwnd) { hwnd_ = hwnd; }

void MainWindow::Detached() { hwnd_ = nullptr; }

LRESULT MainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: OnCreate(); return 0;
    case WM_COMMAND: OnCommand(LOWORD(wParam), HIWORD(wParam)); return 0;
    case WM_NOTIFY: return OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: return OnControlColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_DRAWITEM:
        if (DrawGradientButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam))) return TRUE;
        break;
    case kMsgBoxHover:
        if (controller_ && IsBoxControlId(static_cast<int>(wParam)))
            controller_->OnBoxHover(BoxOfControlId(static_cast<int>(wParam)));
        return 0;
    case WM_MOUSEMOVE: HoverOverDisabledBox(hwnd_, lParam); break;
    case kMsgBoxReleased:
        if (controller_ && IsBoxControlId(static_cast<int>(wParam)))
            controller_->OnBoxChanged(BoxOfControlId(static_cast<int>(wParam)));
        return 0;
    case WM_SYSCOMMAND:
        if (OnSysCommand(wParam)) return 0;
        break;
    case WM_NEXTDLGCTL:
        // The description panel, a multi-line edit box, asks its parent to move the
        // focus on Tab, as a dialog box would.
        OnNextControl(wParam, lParam != 0);
        return 0;
    case WM_TIMER: OnTimer(wParam); return 0;
    case WM_CLOSE: OnClose(); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    }
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}

void MainWindow::OnCreate() {
    if (!withControls_) return;
    AddPreviewMenuItem(hwnd_);
    RestoreMenuItem::AddTo(hwnd_);
    BuildSharedControls();
    BuildPage(0);
    ShowPage(0);
}

void MainWindow::BuildSharedControls() {
    // The tab strip last: it lies beneath the pages and ends the Tab key's round.
    for (bool strip : {false, true}) {
        for (int i = 0; i < LayoutRowCount(); ++i) {
            const ControlRow& row = LayoutRows()[i];
            if (row.page != kAllPages || (row.kind == ControlKind::Tab) != strip) continue;
            HWND control = CreateRowControl(hwnd_, row, *fonts_, dpiX_, dpiY_, POINT{0, 0});
            if (row.kind != ControlKind::CheckBox) continue;
            TrackBoxHover(control);
            SendMessageW(control, BM_SETCHECK, boxes_[BoxOfControlId(row.id)] == 1 ? BST_CHECKED : BST_UNCHECKED, 0);
            if (locked_[BoxOfControlId(row.id)]) EnableWindow(control, FALSE);
        }
    }
}

void MainWindow::BuildPage(int page) {
    if (!withControls_ || pages_[page].Built() || !hwnd_) return;
    if (!pages_[page].Create(hwnd_, page, PageArea(), *fonts_, dpiX_, dpiY_)) return;
    // Boxes set (and locked) before their page existed.
    for (int box = 0; box < kBoxCount; ++box) {
        if (HWND control = pages_[page].Control(BoxControlId(box))) {
            SendMessageW(control, BM_SETCHECK, boxes_[box] == 1 ? BST_CHECKED : BST_UNCHECKED, 0);
            if (locked_[box]) EnableWindow(control, FALSE);
        }
    }
}

void MainWindow::BuildOtherPages() {
    for (int page = 1; page < kPageCount; ++page) BuildPage(page);
}

RECT MainWindow::PageArea() const {
    HWND tab = Control(kIdXTab1);
    RECT area = {0, 0, 0, 0};
    GetClientRect(tab, &area);
    SendMessageW(tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    MapWindowPoints(tab, hwnd_, reinterpret_cast<POINT*>(&area), 2);
    return area;
}

void MainWindow::ShowPage(int page) {
    if (!withControls_ || page < 0 || page >= kPageCount) return;
    if (page != 0) BuildOtherPages();
    if (page == shownPage_ || !pages_[page].Built()) return;
    const HWND focus = GetFocus();
    const int previous = shownPage_;
    // On top, as the first of the window's controls in the Tab key's order.
    SetWindowPos(pages_[page].handle(), HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // While the work runs, the status panel stays in front of every page.
    const HWND panel = Control(kIdStatus);
    if (panel && IsWindowVisible(panel))
        SetWindowPos(panel, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    shownPage_ = page;
    if (previous < 0) return;
    ShowWindow(pages_[previous].handle(), SW_HIDE);
    if (focus && IsChild(pages_[previous].handle(), focus)) SetFocus(FocusAfterPageChange(focus, page));
}

HWND MainWindow::FocusAfterPageChange(HWND before, int page) const {
    // Back or Next pressed from the keyboard: the new page's button that steps the same
    // way takes over, so that pressing it again goes on; anything else hands over to the
    // tab strip.
    const int id = GetDlgCtrlID(before);
    const ButtonCommand* pressed = IsDcButtonId(id) ? ButtonCommandOf(DcButtonOfId(id)) : nullptr;
    const ControlRow* from = RowOf(id);
    if (pressed && from && pressed->action == ButtonAction::SelectTab) {
        const bool forward = pressed->argument > from->page;
        for (int i = 0; i < LayoutRowCount(); ++i) {
            const ControlRow& row = LayoutRows()[i];
            if (row.page != page || !IsDcButtonId(row.id)) continue;
            const ButtonCommand* command = ButtonCommandOf(DcButtonOfId(row.id));
            if (command && command->action == ButtonAction::SelectTab && (command->argument > page) == forward)
                return pages_[page].Control(row.id);
        }
    }
    return Control(kIdXTab1);
}

HWND MainWindow::Control(int id) const {
    const ControlRow* row = RowOf(id);
    if (row && row->page != kAllPages) return pages_[row->page].Control(id);
    return GetDlgItem(hwnd_, id);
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
    // The description panel keeps the system's look.
    if (!row || row->kind == ControlKind::TextInfo)
        return DefWindowProcW(hwnd_, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                              reinterpret_cast<LPARAM>(control));
    SetTextColor(dc, GetSysColor(row->ink == Ink::Highlight ? COLOR_HIGHLIGHT : COLOR_BTNTEXT));
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    SetBkMode(dc, TRANSPARENT);
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}

// The items the program adds to the window menu; everything else is the system's.
bool MainWindow::OnSysCommand(WPARAM command) {
    if (RestoreMenuItem::IsChosen(command)) {
        if (controller_) controller_->OnRestoreBackupChosen();
        return true;
    }
    if ((command & 0xFFF0) != kSysCmdPreviewChanges) return false;
    if (controller_ && !controller_->Working())
        PreviewDialog::Show(instance_, hwnd_, fonts_->Get(FontId::Default), controller_->PreviewChanges());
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

void MainWindow::LockBox(int box) {
    if (box < 0 || box >= kBoxCount) return;
    locked_[box] = true;
    if (HWND control = Control(BoxControlId(box))) EnableWindow(control, FALSE);
}

void MainWindow::SetOuterSize(int widthTwips, int heightTwips) {
    SetWindowPos(hwnd_, nullptr, 0, 0, TwipsToPixels(widthTwips, dpiX_), TwipsToPixels(heightTwips, dpiY_),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void MainWindow::SelectTab(int index) {
    if (!withControls_) return;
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

void MainWindow::ShowMessage(const std::wstring& text) { MessageBoxW(hwnd_, text.c_str(), kProgramTitle, MB_OK); }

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
