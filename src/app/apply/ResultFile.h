#pragma once
// The result files (what an apply, a check or a restore did, one row per value, key or
// command) as pure functions: rows in, the file's bytes out. The files are read by
// spreadsheets and by PowerShell's Import-Csv, so they are UTF-8 with a byte-order mark,
// CR LF line ends and CSV quoting; and since registry data is text anybody may have
// written, no cell is ever taken as a formula.
#include <string>
#include <vector>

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

// The files' names, in the backup's folder.
constexpr const wchar_t* kLastApplyName = L"VLT_LastApply.csv";
constexpr const wchar_t* kCheckName = L"VLT_Check.csv";

// The header line, without its CR LF.
constexpr const char* kResultHeader = "Category,Tweak,Target,Before,After,Result,On this Windows";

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

// One cell as the file holds it: a text that a spreadsheet would take as a formula
// (beginning with = + - or @) gets a leading apostrophe, so it shows as text; a cell
// holding a comma, a double quote, CR or LF is put in double quotes, each double quote
// doubled. Everything else stands as it is.
std::wstring CsvCell(const std::wstring& text);

// UTF-8 of wide text. An unpaired surrogate becomes U+FFFD, so the bytes are valid UTF-8
// whatever the registry held, and the same on every Windows.
std::string ToUtf8(const std::wstring& text);

// Puts the file at path in place whole, replacing an older one (PutFileInPlace). False
// when it could not be written; nothing else depends on it.
bool WriteResultFile(const std::wstring& path, const std::vector<ResultRow>& rows);

// The whole file: byte-order mark, header, one line per row, each line ended by CR LF.
std::string ResultFileBytes(const std::vector<ResultRow>& rows);
