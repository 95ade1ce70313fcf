#include "app/runs/CommandLine.h"

#include <windows.h>

namespace {
// The switches, each matched exactly as /silent is.
const struct {
    const wchar_t* text;  // lower case
    StartMode mode;
} kSwitches[] = {
    {L"/silent", StartMode::Silent},
    {L"/restore", StartMode::Restore},
    {L"/check", StartMode::Check},
};

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

std::wstring Upper(std::wstring text) {
    if (!text.empty()) CharUpperBuffW(&text[0], static_cast<DWORD>(text.size()));
    return text;
}

// True when name (upper case) is path, or its end after a backslash.
bool NamesPath(const std::wstring& name, const std::wstring& path) {
    if (name.size() > path.size()) return false;
    const size_t start = path.size() - name.size();
    return path.compare(start, name.size(), name) == 0 && (start == 0 || path[start - 1] == L'\\');
}

// Where an unquoted program name ends in the command line.
size_t UnquotedNameEnd(const std::wstring& commandLine, const std::wstring& programPath) {
    size_t firstBlank = 0;
    while (firstBlank < commandLine.size() && !IsBlank(commandLine[firstBlank])) ++firstBlank;
    if (programPath.empty()) return firstBlank;
    const std::wstring path = Upper(programPath);
    const bool exe = path.size() > 4 && path.compare(path.size() - 4, 4, L".EXE") == 0;
    const std::wstring bare = exe ? path.substr(0, path.size() - 4) : path;
    const std::wstring line = Upper(commandLine);
    size_t end = firstBlank;
    for (size_t pos = firstBlank; pos <= line.size(); ++pos) {
        if (pos < line.size() && !IsBlank(line[pos])) continue;
        const std::wstring name = line.substr(0, pos);
        if (NamesPath(name, path) || NamesPath(name, bare)) end = pos;
    }
    return end;
}
}  // namespace

std::wstring ArgumentsOf(const std::wstring& commandLine, const std::wstring& programPath) {
    size_t pos = 0;
    if (!commandLine.empty() && commandLine[0] == L'"') {
        size_t close = commandLine.find(L'"', 1);
        pos = close == std::wstring::npos ? commandLine.size() : close + 1;
    } else {
        pos = UnquotedNameEnd(commandLine, programPath);
    }
    // Blanks that separate the arguments from the name, or follow the last, are no part of them.
    while (pos < commandLine.size() && IsBlank(commandLine[pos])) ++pos;
    size_t end = commandLine.size();
    while (end > pos && IsBlank(commandLine[end - 1])) --end;
    return commandLine.substr(pos, end - pos);
}

StartMode StartModeOf(const std::wstring& arguments) {
    std::wstring text = arguments;
    if (text.size() >= 2 && text.front() == L'"' && text.back() == L'"') {
        // A launcher that quotes every argument keeps a trailing blank inside the quotes.
        size_t end = text.size() - 1;
        while (end > 1 && IsBlank(text[end - 1])) --end;
        text = text.substr(1, end - 1);
    }
    if (!text.empty()) CharLowerBuffW(&text[0], static_cast<DWORD>(text.size()));
    for (const auto& row : kSwitches)
        if (text == row.text) return row.mode;
    return StartMode::Window;
}
