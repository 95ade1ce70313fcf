#include "app/Launcher.h"

#include <shellapi.h>

namespace {
// ShellExecute reports success as a value above 32; a failure shows nothing here.
bool Succeeded(HINSTANCE result) { return reinterpret_cast<INT_PTR>(result) > 32; }
}  // namespace

bool ShellLauncher::StartHidden(const std::wstring& path) {
    return Succeeded(ShellExecuteW(nullptr, L"open", path.c_str(), nullptr, nullptr, SW_HIDE));
}

bool ShellLauncher::Open(const std::wstring& target) {
    return Succeeded(ShellExecuteW(owner_, L"open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
}
