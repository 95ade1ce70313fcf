// A program built the way the product must not be: it imports functions that Windows XP
// lacks and a DLL outside the allowed list, and carries no version resource or manifest.
// check-exe.sh must refuse it. It is never run.
#undef _WIN32_WINNT
#define _WIN32_WINNT 0x0601
#include <windows.h>
#include <uxtheme.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    ULONGLONG ticks = GetTickCount64();
    RegDeleteKeyExW(HKEY_CURRENT_USER, L"Software\\NoSuchKey", KEY_WOW64_64KEY, 0);
    SetWindowTheme(nullptr, L"", nullptr);
    return static_cast<int>(ticks & 1);
}
