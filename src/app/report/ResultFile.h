#pragma once
// The result files (what an apply, a check or a restore did, one row per value, key or
// command) as pure functions: rows in, the file's bytes out. The files are read by
// spreadsheets and by PowerShell's Import-Csv, so they are UTF-8 with a byte-order mark,
// CR LF line ends and CSV quoting; and since registry data is text anybody may have
// written, no cell is ever taken as a formula.
#include <string>
#include <vector>

#include "app/ResultRow.h"

// The files' names, in the backup's folder.
constexpr const wchar_t* kLastApplyName = L"VLT_LastApply.csv";
constexpr const wchar_t* kCheckName = L"VLT_Check.csv";

// The header line, without its CR LF.
constexpr const char* kResultHeader = "Category,Tweak,Target,Before,After,Result,On this Windows";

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
