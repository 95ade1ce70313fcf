#include "app/restore/Restore.h"

#include "app/ExitCodes.h"
#include "app/report/ResultFile.h"
#include "app/texts/RestoreTexts.h"

#include "backup/Backup.h"
#include "backup/BackupFile.h"
#include "backup/ServicesBackup.h"
#include "backup/BackupGuard.h"
#include "platform/FileTrust.h"
#include "platform/Files.h"

namespace {

// Reads one backup file, from the same handle on which it was found to be the program's
// own; the reason why not, or empty. A backup is a few kilobytes; anything far larger is
// not one.
std::wstring ReadBackupFile(const std::wstring& path, std::string& bytes) {
    switch (ReadOwnFile(path, &bytes, 1 << 20)) {
    case OwnFileCheck::Own: return std::wstring();
    case OwnFileCheck::Missing: return BackupMissingText(path);
    case OwnFileCheck::NotOwn: return BackupNotOwnText(path);
    case OwnFileCheck::Unreadable: break;
    }
    return BackupUnreadableText(path);
}

std::wstring Refusal(const std::wstring& path, const std::wstring& reason) {
    return BackupNotOursText(path, reason);
}

}  // namespace

std::wstring LoadRestoreFiles(const std::wstring& folder, const std::vector<std::wstring>& services,
                              RestoreFiles& files) {
    const std::wstring valuesPath = folder + kBackupFileName;
    const std::wstring servicesPath = folder + kServicesBackupFileName;
    std::string valuesBytes;
    std::string servicesBytes;
    std::wstring reason = ReadBackupFile(valuesPath, valuesBytes);
    if (reason.empty()) reason = ReadBackupFile(servicesPath, servicesBytes);
    if (!reason.empty()) return reason;
    reason = ParseRecordedValues(valuesBytes, files.values);
    if (!reason.empty()) return Refusal(valuesPath, reason);
    reason = ParseRecordedServices(servicesBytes, services, files.services);
    if (!reason.empty()) return Refusal(servicesPath, reason);
    return std::wstring();
}

std::wstring RestoreQuestionText(const RestoreFiles& files) {
    return RestoreQuestion(files.values.values.size(), files.services.InstalledCount(), files.values.recordedOn);
}

std::wstring RestoreSummaryText(const RestoreOutcome& outcome, const std::wstring& reportPath,
                                bool reportWritten) {
    return RestoreSummary(outcome.restored, outcome.refused, reportPath, reportWritten);
}

ResultRow RefusalRow(const std::wstring& folder, const std::wstring& reason) {
    // One line in the file, as the message box's lines read one after the other.
    std::wstring text = reason;
    for (size_t at; (at = text.find(L"\r\n")) != std::wstring::npos;) text.replace(at, 2, L" ");
    return ResultRow{L"Backup", L"", folder, L"", L"", result_word::kRefused + std::wstring(L": ") + text};
}

bool WriteRestoreReport(const std::wstring& folder, const std::vector<ResultRow>& rows) {
    std::wstring path = folder;
    if (path.empty() || path.back() != L'\\') path += L'\\';
    path += kRestoreReportName;
    return PutFileInPlace(path, ResultFileBytes(rows), true) == PutOutcome::InPlace;
}

int RestoreExitCode(const RestoreOutcome& outcome) {
    return outcome.refused > 0 ? kRestorePartly : kRestoreDone;
}
