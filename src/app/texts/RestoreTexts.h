#pragma once
// What restoring the backup says: why a backup is refused, the question before it is
// restored and the summary after.
#include <cstddef>
#include <string>

// A backup file that is not there, not the program's own, or not readable.
std::wstring BackupMissingText(const std::wstring& path);
std::wstring BackupNotOwnText(const std::wstring& path);
std::wstring BackupUnreadableText(const std::wstring& path);
// A backup file whose lines the program would not have written, and the line's reason.
std::wstring BackupNotOursText(const std::wstring& path, const std::wstring& reason);

// "Restore the 56 registry values and 15 service start types recorded on <date>?"
std::wstring RestoreQuestion(size_t values, int services, const std::wstring& recordedOn);
// "67 restored, 2 refused." and, when the report was written, where its rows are.
std::wstring RestoreSummary(int restored, int refused, const std::wstring& reportPath, bool reportWritten);
