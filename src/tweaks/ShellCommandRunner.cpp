#include "tweaks/Tweaks.h"

#include <shellapi.h>

#include "platform/Redirection.h"

namespace {

// The system folder without a trailing backslash; empty when the system gives none.
std::wstring SystemFolder() {
    wchar_t buffer[MAX_PATH + 1] = {};
    UINT length = GetSystemDirectoryW(buffer, MAX_PATH);
    if (length == 0 || length > MAX_PATH) return std::wstring();
    std::wstring folder(buffer, length);
    if (!folder.empty() && folder.back() == L'\\') folder.pop_back();
    return folder;
}

}  // namespace

bool ShellCommandRunner::RunProgram(const std::wstring& file, const std::wstring& parameters) {
    // The tools lie in the 64-bit system folder on 64-bit Windows; the appliers have
    // redirection off already, and a nested switch keeps a direct caller right too.
    FsRedirectionOff redirection;
    const std::wstring folder = SystemFolder();
    if (folder.empty()) return false;
    const std::wstring path = folder + L"\\" + file + L".exe";
    HINSTANCE started = ShellExecuteW(nullptr, L"open", path.c_str(), parameters.c_str(), nullptr,
                                      SW_SHOWMINIMIZED);
    // The shell's answer is a number: 32 or less means the start failed.
    return reinterpret_cast<INT_PTR>(started) > 32;
}
