#include <windows.h>
#include <shellapi.h>

#include "app/TweakEngine.h"

bool ShellLauncher::StartHidden(const std::wstring& path) {
    // ShellExecute reports success as a value above 32.
    HINSTANCE result = ShellExecuteW(nullptr, L"open", path.c_str(), nullptr, nullptr, SW_HIDE);
    return reinterpret_cast<INT_PTR>(result) > 32;
}
