#pragma once
// Restoring the backup, as "/restore" and the window menu's "Restore Backup..." do it:
// both files read and checked before anything is written, then every recorded value and
// start type written back, and VLT_LastRestore.csv beside the backup telling row by row
// what was restored and what Windows refused.
#include <string>
#include <vector>

#include "app/restore/RestoreWork.h"
#include "regfile/LineReader.h"

constexpr const wchar_t* kRestoreReportName = L"VLT_LastRestore.csv";


struct RestoreFiles {
    RecordedValues values;
    RecordedServices services;
};

// Reads and checks both backup files of the folder (ending in a backslash) for the
// given services. Empty when both are taken; otherwise the message that says why not.
// A file that is not the program's own (see IsTrustedFile) is refused unread.
std::wstring LoadRestoreFiles(const std::wstring& folder, const std::vector<std::wstring>& services,
                              RestoreFiles& files);

// "Restore the 56 registry values and 15 service start types recorded on <date>?"
std::wstring RestoreQuestionText(const RestoreFiles& files);
// What was restored and what was refused, and where the rows are.
std::wstring RestoreSummaryText(const RestoreOutcome& outcome, const std::wstring& reportPath,
                                bool reportWritten);
// The row that a refused backup leaves in the result file: which file and why.
ResultRow RefusalRow(const std::wstring& folder, const std::wstring& reason);

// Writes VLT_LastRestore.csv into the folder, replacing the last one. True when in place.
bool WriteRestoreReport(const std::wstring& folder, const std::vector<ResultRow>& rows);

// The exit code for an outcome.
int RestoreExitCode(const RestoreOutcome& outcome);
