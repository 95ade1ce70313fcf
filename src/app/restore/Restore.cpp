#include "app/restore/Restore.h"

#include "backup/Backup.h"
#include "backup/BackupFile.h"
#include "backup/ServicesBackup.h"
#include "platform/FileTrust.h"
#include "platform/Files.h"

namespace {

// Reads one backup file, from the same handle on which it was found to be the program's
// own; the reason why not, or empty. A backup is a few kilobytes; anything far larger is
// not one.
std::wstring ReadBackupFile(const std::wstring& path, std::string& bytes) {
    switch (ReadOwnFile(path, &bytes, 1 << 20)) {
    case OwnFileCheck::Own: return std::wstring();
    case OwnFileCheck::Missing: return L"There is no backup to restore:\r\n" + path + L" is missing.";
    case OwnFileCheck::NotOwn:
        return L"The backup is not restored:\r\n" + path +
               L"\r\nis not the program's own file (another user owns it or may change it).";
    case OwnFileCheck::Unreadable: break;
    }
    return L"The backup is not restored:\r\n" + path + L" cannot be read.";
}

std::wstring Refusal(const std::wstring& path, const std::wstring& reason) {
    return L"The backup is not restored: " + path + L" is not a backup that this program wrote (" +
           reason + L"). Nothing was changed.";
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
    return L"Restore the " + std::to_wstring(files.values.values.size()) + L" registry values and " +
           std::to_wstring(files.services.InstalledCount()) + L" service start types recorded on " +
           files.values.recordedOn + L"?";
}

std::wstring RestoreSummaryText(const RestoreOutcome& outcome, const std::wstring& reportPath,
                                bool reportWritten) {
    std::wstring text = std::to_wstring(outcome.restored) + L" restored, " +
                        std::to_wstring(outcome.refused) + L" refused.";
    // What was refused varies (a service since removed, no user logged on, rights): the
    // rows say which, so the summary points to them rather than guess.
    if (reportWritten) text += L"\r\nEvery row is listed in " + reportPath;
    return text;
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
