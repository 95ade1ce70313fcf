// The least a program must do to show a window like Velotune's: register a class,
// create a fixed-size window of the same outer size (756 x 582 pixels), show it and
// run the message loop. With "/exit" it creates the window hidden and ends at once:
// the floor for a run that shows nothing. The benchmark measures both against the
// real program.
//
// Built a second time with MINIMAL_SYSTEM_DLLS (bench_minimal_dlls.exe): the same, plus
// the system libraries that the program's features need before its window shows, with
// the program's own manifest: common controls 6 (the tab strip) and the shell (the
// common application-data folder).
#include <windows.h>

#include <cwchar>

#ifdef MINIMAL_SYSTEM_DLLS
#include <commctrl.h>
#include <shlobj.h>
#endif

namespace {
LRESULT CALLBACK MinimalProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int) {
    const bool exitAtOnce = commandLine && _wcsicmp(commandLine, L"/exit") == 0;
#ifdef MINIMAL_SYSTEM_DLLS
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    wchar_t folder[MAX_PATH];
    SHGetSpecialFolderPathW(nullptr, folder, CSIDL_COMMON_APPDATA, FALSE);
#endif

    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = MinimalProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"VelotuneBenchMinimal";
    if (!RegisterClassW(&windowClass)) return 1;

    const int width = 756, height = 582;
    const int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"Minimal",
                                  WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, left, top, width,
                                  height, nullptr, nullptr, instance, nullptr);
    if (!window) return 1;
    if (exitAtOnce) {
        DestroyWindow(window);
        return 0;
    }
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}
