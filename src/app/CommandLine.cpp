#include "app/CommandLine.h"

#include <windows.h>

namespace {
bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }
}  // namespace

std::wstring ArgumentsOf(const std::wstring& commandLine) {
    size_t pos = 0;
    if (!commandLine.empty() && commandLine[0] == L'"') {
        size_t close = commandLine.find(L'"', 1);
        pos = close == std::wstring::npos ? commandLine.size() : close + 1;
    } else {
        while (pos < commandLine.size() && !IsBlank(commandLine[pos])) ++pos;
    }
    // The blanks that separate the arguments from the program name are not part of them.
    while (pos < commandLine.size() && IsBlank(commandLine[pos])) ++pos;
    return commandLine.substr(pos);
}

namespace {
bool IsSwitch(const std::wstring& arguments, const wchar_t* name) {
    std::wstring lower = arguments;
    if (!lower.empty()) CharLowerBuffW(&lower[0], static_cast<DWORD>(lower.size()));
    return lower == name;
}
}  // namespace

bool IsSilentSwitch(const std::wstring& arguments) { return IsSwitch(arguments, L"/silent"); }

bool IsCheckSwitch(const std::wstring& arguments) { return IsSwitch(arguments, L"/check"); }
