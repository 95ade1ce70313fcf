#include "Driver.h"

#include <commctrl.h>
#include <shlobj.h>

#include "app/pages/ControlIds.h"

namespace {
// Paths come from the build as Unix paths; Wine shows the Unix root as drive Z:.
std::wstring FromBuildPath(const char* unixPath) {
    std::wstring path = L"Z:";
    for (const char* p = unixPath; *p; ++p) path += *p == '/' ? L'\\' : static_cast<wchar_t>(*p);
    return path;
}

struct FindWindows {
    DWORD processId;
    const wchar_t* className;  // nullptr: any
    std::vector<HWND> found;
};

BOOL CALLBACK CollectWindow(HWND window, LPARAM param) {
    auto* find = reinterpret_cast<FindWindows*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != find->processId || !IsWindowVisible(window)) return TRUE;
    if (find->className && ClassName(window) != find->className) return TRUE;
    find->found.push_back(window);
    return TRUE;
}

std::vector<HWND> TopWindows(DWORD processId, const wchar_t* className) {
    FindWindows find{processId, className, {}};
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&find));
    return find.found;
}

BOOL CALLBACK CollectChild(HWND window, LPARAM param) {
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
    return TRUE;
}

std::vector<HWND> Children(HWND parent) {
    std::vector<HWND> children;
    EnumChildWindows(parent, CollectChild, reinterpret_cast<LPARAM>(&children));
    return children;
}

LPARAM Centre(HWND control) {
    RECT rect;
    GetClientRect(control, &rect);
    return MAKELPARAM((rect.right - rect.left) / 2, (rect.bottom - rect.top) / 2);
}
}  // namespace

std::wstring VelotuneExe() { return FromBuildPath(VELOTUNE_EXE); }
std::wstring ShutdownStandInExe() { return FromBuildPath(SHUTDOWN_STANDIN_EXE); }
std::wstring OpenStandInExe() { return FromBuildPath(OPEN_STANDIN_EXE); }

bool WaitUntil(const std::function<bool()>& condition, DWORD milliseconds) {
    const DWORD start = GetTickCount();
    for (;;) {
        if (condition()) return true;
        if (GetTickCount() - start > milliseconds) return false;
        Sleep(50);
    }
}

Sandbox::Sandbox() : folder_(L"run"), exe_(folder_ / L"velotune.exe") {
    CopyFileW(VelotuneExe().c_str(), exe_.c_str(), FALSE);
}

Program::Program(const std::wstring& exe, const std::wstring& arguments, bool quoteName) {
    std::wstring commandLine = quoteName ? L"\"" + exe + L"\"" : exe;
    if (!arguments.empty()) commandLine += L" " + arguments;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    std::wstring folder = exe.substr(0, exe.find_last_of(L'\\'));
    if (CreateProcessW(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                       &info)) {
        CloseHandle(info.hThread);
        process_ = info.hProcess;
        processId_ = info.dwProcessId;
    }
}

Program::~Program() {
    if (!process_) return;
    // Only the process this object started, by its own handle.
    if (Running()) {
        TerminateProcess(process_, 99);
        WaitForSingleObject(process_, 5000);
    }
    CloseHandle(process_);
}

bool Program::WaitForExit(DWORD milliseconds, DWORD* code) {
    if (!process_ || WaitForSingleObject(process_, milliseconds) != WAIT_OBJECT_0) return false;
    if (code) GetExitCodeProcess(process_, code);
    return true;
}

bool Program::Running() const { return process_ && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT; }

HWND Program::WaitForMainWindow(DWORD milliseconds) {
    HWND window = nullptr;
    WaitUntil(
        [&] {
            auto found = TopWindows(processId_, L"VelotuneMain");
            window = found.empty() ? nullptr : found.front();
            return window != nullptr || !Running();
        },
        milliseconds);
    // The window shows before all its controls are built; a message it answers means it
    // is ready for input, as a user would find it.
    DWORD_PTR ignored = 0;
    if (window) SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, milliseconds, &ignored);
    return window;
}

HWND Program::WaitForMessageBox(DWORD milliseconds) {
    HWND dialog = nullptr;
    WaitUntil(
        [&] {
            auto found = TopWindows(processId_, L"#32770");
            dialog = found.empty() ? nullptr : found.front();
            return dialog != nullptr || !Running();
        },
        milliseconds);
    return dialog;
}

std::vector<HWND> Program::VisibleWindows() const { return TopWindows(processId_, nullptr); }

std::wstring WindowText(HWND window) {
    DWORD_PTR length = 0;
    SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length);
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]), SMTO_ABORTIFHUNG, 5000,
                        &copied);
    text.resize(copied);
    return text;
}

std::wstring ClassName(HWND window) {
    wchar_t buffer[256] = {};
    GetClassNameW(window, buffer, 256);
    return buffer;
}

std::wstring MessageBoxText(HWND dialog) {
    for (HWND child : Children(dialog)) {
        if (_wcsicmp(ClassName(child).c_str(), L"Static") != 0) continue;
        if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) continue;
        std::wstring text = WindowText(child);
        if (!text.empty()) return text;
    }
    return std::wstring();
}

bool MessageBoxHasIcon(HWND dialog) {
    for (HWND child : Children(dialog)) {
        if (!IsWindowVisible(child) || _wcsicmp(ClassName(child).c_str(), L"Static") != 0) continue;
        if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON) continue;
        if (SendMessageW(child, STM_GETICON, 0, 0) != 0) return true;
    }
    return false;
}

bool HasButton(HWND dialog, int id) {
    HWND button = GetDlgItem(dialog, id);
    return button && IsWindowVisible(button);
}

void Press(HWND dialog, int id) {
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

void Click(HWND control) {
    const LPARAM point = Centre(control);
    PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, point);
    PostMessageW(control, WM_LBUTTONUP, 0, point);
}

void RightClick(HWND control) {
    const LPARAM point = Centre(control);
    PostMessageW(control, WM_RBUTTONDOWN, MK_RBUTTON, point);
    PostMessageW(control, WM_RBUTTONUP, 0, point);
}

void PressAndDragOff(HWND control) {
    RECT rect;
    GetClientRect(control, &rect);
    PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, Centre(control));
    PostMessageW(control, WM_LBUTTONUP, 0, MAKELPARAM(rect.right + 20, (rect.bottom - rect.top) / 2));
}

void SpaceBar(HWND control) {
    const UINT scan = MapVirtualKeyW(VK_SPACE, 0);
    PostMessageW(control, WM_KEYDOWN, VK_SPACE, 1 | (scan << 16));
    PostMessageW(control, WM_KEYUP, VK_SPACE, 1 | (scan << 16) | (1u << 30) | (1u << 31));
}

HWND FocusOf(HWND window) {
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
    return info.hwndFocus;
}

int Checked(HWND box) { return SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0; }

bool MoveMouseOver(HWND control, int offsetX) {
    RECT place;
    if (!GetWindowRect(control, &place)) return false;
    const int x = (place.left + place.right) / 2 + offsetX;
    const int y = (place.top + place.bottom) / 2;
    // Absolute input runs from 0 to 65535 across the primary screen.
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = MulDiv(x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = MulDiv(y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    return SendInput(1, &input, sizeof input) == 1;
}

bool HoverUntil(HWND control, const std::function<bool()>& condition, DWORD milliseconds) {
    if (!MoveMouseOver(control)) return false;
    int polls = 0;
    return WaitUntil([&] {
        if (condition()) return true;
        if (++polls % 20 == 0) MoveMouseOver(control);
        return false;
    }, milliseconds);
}

int CurrentTab(HWND main) { return static_cast<int>(SendMessageW(GetDlgItem(main, kIdXTab1), TCM_GETCURSEL, 0, 0)); }

bool GoToTab(HWND main, int index) {
    HWND tab = GetDlgItem(main, kIdXTab1);
    while (CurrentTab(main) != index) {
        const int before = CurrentTab(main);
        const WPARAM key = before < index ? VK_RIGHT : VK_LEFT;
        PostMessageW(tab, WM_KEYDOWN, key, 1);
        PostMessageW(tab, WM_KEYUP, key, 1 | (1u << 30) | (1u << 31));
        if (!WaitUntil([&] { return CurrentTab(main) != before; }, 5000)) return false;
    }
    return true;
}

namespace {
struct ControlSearch {
    int id;
    HWND found;
};

BOOL CALLBACK MatchControl(HWND child, LPARAM data) {
    auto* search = reinterpret_cast<ControlSearch*>(data);
    if (GetDlgCtrlID(child) != search->id) return TRUE;
    search->found = child;
    return FALSE;
}
}  // namespace

HWND ControlOf(HWND main, int id) {
    // EnumChildWindows visits the children's children too.
    ControlSearch search = {id, nullptr};
    EnumChildWindows(main, MatchControl, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND Box(HWND main, int box) { return ControlOf(main, BoxControlId(box)); }
HWND DcButton(HWND main, int number) { return ControlOf(main, DcButtonId(number)); }

std::wstring BackupFolder() {
    wchar_t path[MAX_PATH] = {};
    SHGetFolderPathW(nullptr, CSIDL_COMMON_APPDATA, nullptr, 0, path);
    return std::wstring(path) + L"\\Corvalen\\Velotune";
}

std::wstring BackupFile() { return BackupFolder() + L"\\VLT_Backup.reg"; }
