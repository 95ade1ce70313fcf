#include "app/Launcher.h"

#include <shellapi.h>

namespace {
// ShellExecute reports success as a value above 32.
bool Succeeded(HINSTANCE result) { return reinterpret_cast<INT_PTR>(result) > 32; }
}  // namespace

bool ShellLauncher::StartHidden(const std::wstring& path) {
    return Succeeded(ShellExecuteW(nullptr, L"open", path.c_str(), nullptr, nullptr, SW_HIDE));
}

bool ShellLauncher::Open(const std::wstring& target) {
    // What the shell cannot open is left alone: no error box of the shell's own.
    SHELLEXECUTEINFOW info = {};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_FLAG_NO_UI;
    info.hwnd = owner_;
    info.lpVerb = L"open";
    info.lpFile = target.c_str();
    info.nShow = SW_SHOWNORMAL;
    return ShellExecuteExW(&info) != FALSE;
}
