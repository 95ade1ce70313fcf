#include "app/win/PreviewDialog.h"

#include <commctrl.h>

#include "app/compare/Preview.h"
#include "app/texts/WindowTexts.h"
#include "app/win/WindowSupport.h"

namespace {
constexpr wchar_t kDialogClass[] = L"VelotunePreview";
enum : int { kIdList = 100, kIdShowUnchanged = 101, kIdSummary = 102 };

// Client size and margins at 96 dots per inch.
constexpr int kWidth = 760, kHeight = 420, kMargin = 10, kRowHeight = 23, kButtonWidth = 90;

struct Column {
    const wchar_t* title;
    int width;  // at 96 dots per inch
};
constexpr Column kColumns[] = {
    {kPreviewTweakColumn, 200}, {kPreviewTargetColumn, 300}, {kPreviewNowColumn, 110}, {kPreviewAfterColumn, 110}};

HWND Child(HWND parent, const wchar_t* cls, const wchar_t* text, DWORD style, int id, RECT r, HFONT font) {
    HWND child = CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                                 r.right - r.left, r.bottom - r.top, parent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    if (child && font) SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return child;
}

}  // namespace

void AddPreviewMenuItem(HWND window) {
    AddWindowMenuItem(window, kSysCmdPreviewChanges, kPreviewMenuText);
}

void PreviewDialog::Show(HINSTANCE instance, HWND owner, HFONT font, const std::vector<ResultRow>& rows) {
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = ObjectWindowProc<PreviewDialog>;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kDialogClass;
    if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return;

    PreviewDialog dialog(owner, font, rows);
    dialog.dpi_ = ScreenDpi();
    RECT frame = {0, 0, dialog.Scale(kWidth), dialog.Scale(kHeight)};
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    const DWORD exStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    RECT ownerRect = {};
    GetWindowRect(owner, &ownerRect);
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    const int left = (ownerRect.left + ownerRect.right - width) / 2;
    const int top = (ownerRect.top + ownerRect.bottom - height) / 2;
    if (!CreateWindowExW(exStyle, kDialogClass, kPreviewTitle, style, left, top, width, height, owner, nullptr,
                         instance, &dialog))
        return;
    dialog.RunModalLoop();
}

void PreviewDialog::RunModalLoop() {
    EnableWindow(owner_, FALSE);
    ShowWindow(hwnd_, SW_SHOW);
    SetFocus(list_);
    MSG msg;
    while (!done_ && hwnd_) {
        BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got <= 0) {
            // The program is ending: the main loop must see the quit too.
            if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (msg.message == WM_KEYDOWN && msg.wParam == 'C' && (GetKeyState(VK_CONTROL) & 0x8000) &&
            IsChild(hwnd_, msg.hwnd)) {
            CopyRows();
            continue;
        }
        if (IsDialogMessageW(hwnd_, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    // The owner comes back before the dialog goes, so the focus returns to it.
    EnableWindow(owner_, TRUE);
    if (hwnd_) DestroyWindow(hwnd_);
    SetActiveWindow(owner_);
}

void PreviewDialog::Attached(HWND hwnd) { hwnd_ = hwnd; }

void PreviewDialog::Detached() {
    hwnd_ = nullptr;
    done_ = true;
}

LRESULT PreviewDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        OnCreate();
        return 0;
    case WM_COMMAND:
        OnCommand(LOWORD(wParam));
        return 0;
    case WM_CLOSE:
        done_ = true;
        return 0;
    }
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}

void PreviewDialog::OnCreate() {
    const int w = Scale(kWidth), h = Scale(kHeight), m = Scale(kMargin), row = Scale(kRowHeight);
    const int bottom = h - m - row;
    list_ = Child(hwnd_, WC_LISTVIEWW, L"",
                  WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER, kIdList,
                  RECT{m, m, w - m, bottom - m}, font_);
    SendMessageW(list_, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT);
    int index = 0;
    for (const Column& column : kColumns) {
        LVCOLUMNW lvc = {};
        lvc.mask = LVCF_TEXT | LVCF_WIDTH;
        lvc.cx = Scale(column.width);
        lvc.pszText = const_cast<wchar_t*>(column.title);
        SendMessageW(list_, LVM_INSERTCOLUMNW, index++, reinterpret_cast<LPARAM>(&lvc));
    }
    Child(hwnd_, L"BUTTON", kShowUnchangedCaption, WS_TABSTOP | BS_AUTOCHECKBOX, kIdShowUnchanged,
          RECT{m, bottom, m + Scale(140), bottom + row}, font_);
    Child(hwnd_, L"STATIC", PreviewSummary(rows_).c_str(), SS_LEFT | SS_CENTERIMAGE, kIdSummary,
          RECT{m + Scale(150), bottom, w - 2 * m - Scale(kButtonWidth), bottom + row}, font_);
    Child(hwnd_, L"BUTTON", kCloseCaption, WS_TABSTOP | BS_DEFPUSHBUTTON, IDCANCEL,
          RECT{w - m - Scale(kButtonWidth), bottom, w - m, bottom + row}, font_);
    Fill();
}

void PreviewDialog::OnCommand(int id) {
    if (id == IDCANCEL || id == IDOK) done_ = true;
    else if (id == kIdShowUnchanged) Fill();
}

void PreviewDialog::Fill() {
    const bool all = SendDlgItemMessageW(hwnd_, kIdShowUnchanged, BM_GETCHECK, 0, 0) == BST_CHECKED;
    shown_ = PreviewRows(rows_, all);
    SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list_, LVM_DELETEALLITEMS, 0, 0);
    for (size_t i = 0; i < shown_.size(); ++i) {
        const ResultRow& r = shown_[i];
        const std::wstring* cells[] = {&r.tweak, &r.target, &r.before, &r.after};
        LVITEMW item = {};
        item.mask = LVIF_TEXT;
        item.iItem = static_cast<int>(i);
        item.pszText = const_cast<wchar_t*>(cells[0]->c_str());
        SendMessageW(list_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        for (int sub = 1; sub < 4; ++sub) {
            item.iSubItem = sub;
            item.pszText = const_cast<wchar_t*>(cells[sub]->c_str());
            SendMessageW(list_, LVM_SETITEMTEXTW, i, reinterpret_cast<LPARAM>(&item));
        }
    }
    SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list_, nullptr, TRUE);
}

void PreviewDialog::CopyRows() const {
    const std::wstring text = PreviewClipboardText(shown_);
    // Another program (a clipboard manager, Wine's own) may hold the clipboard open for a
    // moment; a copy that the user asked for is worth a few short tries.
    bool open = false;
    for (int attempt = 0; attempt < 10 && !(open = OpenClipboard(hwnd_) != FALSE); ++attempt) Sleep(20);
    if (!open) return;
    EmptyClipboard();
    const SIZE_T bytes = (text.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        if (void* target = GlobalLock(memory)) {
            memcpy(target, text.c_str(), bytes);
            GlobalUnlock(memory);
            // The clipboard owns the memory once it has taken it.
            if (!SetClipboardData(CF_UNICODETEXT, memory)) GlobalFree(memory);
        } else {
            GlobalFree(memory);
        }
    }
    CloseClipboard();
}
