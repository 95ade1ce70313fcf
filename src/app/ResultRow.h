#pragma once
// One row of what a run did or found, for one value, key or command: what the engine
// gives back, what the preview shows and what the result files, the summaries and the
// events are made of. A header of its own: every room passes rows on, and only the code
// that writes a result file needs ResultFile.h.
#include <string>

// One line of a result file, in the order of the header's columns.
struct ResultRow {
    std::wstring category;  // "General", "Network", "Services", "Visual"
    std::wstring tweak;     // the box's caption as the page shows it
    std::wstring target;    // full key path and value name, a key path, or a command line
    std::wstring before;    // what the PC held before, in the backup's notation
    std::wstring after;     // what it holds after (a check: what an apply would write)
    std::wstring result;    // one of the words below
    std::wstring onThisWindows{};  // what the running Windows makes of it; empty for nothing
};

// The words of the Result column.
namespace result_word {
// An apply (and a restore).
constexpr const wchar_t* kChanged = L"changed";
constexpr const wchar_t* kUnchanged = L"unchanged";
constexpr const wchar_t* kRefused = L"refused";
constexpr const wchar_t* kStarted = L"started";
constexpr const wchar_t* kNotStarted = L"not started";
// A check.
constexpr const wchar_t* kMatches = L"matches";
constexpr const wchar_t* kDiffers = L"differs";
constexpr const wchar_t* kNotInstalled = L"not installed";
constexpr const wchar_t* kNotChecked = L"not checked";
constexpr const wchar_t* kUnreadable = L"unreadable";
}  // namespace result_word
