#pragma once
// What one run did, in the form that leaves the PC: the summary file beside the result
// file (VLT_*.json, read by deployment scripts) and the event in the Windows Event Log.
// Both take their words from the result files' fixed words, never from captions.
#include <string>
#include <utility>
#include <vector>

#include "app/ResultRow.h"

// The runs that report: the three switches, and the window's apply and restore.
enum class RunMode { Silent, Check, Restore, WindowApply, WindowRestore };

struct RunReport {
    RunMode mode = RunMode::Silent;
    int exitCode = 0;
    // Rows by result word: every word the mode can give, in a fixed order, then any other.
    std::vector<std::pair<std::wstring, int>> counts;
    // "policy", "settings.ini" or "initial"; nullptr for a restore, which takes no selection.
    const wchar_t* selectionSource = nullptr;
    std::wstring resultFile;  // full path of the CSV file the run wrote; empty when it wrote none
    std::wstring startedAt;   // ISO 8601, UTC
};

// "silent", "check", "restore", "window-apply", "window-restore".
const wchar_t* RunModeName(RunMode mode);

// The result words a mode's rows can hold, in the order they are counted.
std::vector<const wchar_t*> ResultWordsOf(RunMode mode);

// Counts the rows by result word. A result with a reason ("refused: ...") counts as its word.
std::vector<std::pair<std::wstring, int>> CountResults(RunMode mode, const std::vector<ResultRow>& rows);

// The report of a run that has ended: its rows counted by result word, and where its
// selection came from (a restore takes none: its selectionSource is left nullptr).
RunReport RunReportOf(RunMode mode, int exitCode, const std::vector<ResultRow>& rows, const std::wstring& resultFile,
                      const wchar_t* selectionSource, const std::wstring& startedAt);

// A UTC time as "2026-12-13T08:01:02Z".
std::wstring IsoUtc(unsigned year, unsigned month, unsigned day, unsigned hour, unsigned minute,
                    unsigned second);
// Now, in that form.
std::wstring IsoUtcNow();

// The summaries' names, beside the result files in the backup's folder.
constexpr const wchar_t* kLastApplySummaryName = L"VLT_LastApply.json";
constexpr const wchar_t* kCheckSummaryName = L"VLT_Check.json";
constexpr const wchar_t* kLastRestoreSummaryName = L"VLT_LastRestore.json";

// A JSON string literal: quotes, backslashes and control characters escaped, and every
// character beyond ASCII as \u escapes (a pair for one outside the BMP; an unpaired
// surrogate as U+FFFD), so the file reads the same in any code page.
std::string JsonString(const std::wstring& text);

// The summary: one JSON object on one line, ended by CR LF; UTF-8 without a byte-order mark.
std::string SummaryJson(const RunReport& report);

// Puts the summary at path, whole, replacing an older one. False when it could not be
// written; nothing else depends on it.
bool WriteSummaryFile(const std::wstring& path, const RunReport& report);
