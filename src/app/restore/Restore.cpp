#include "app/restore/Restore.h"

#include "app/texts/RestoreTexts.h"

#include "backup/Backup.h"
#include "backup/BackupFile.h"
#include "backup/ServicesBackup.h"
#include "backup/BackupGuard.h"
#include "platform/Files.h"

namespace {

// The whole file; false when it cannot be read.
bool ReadWholeFile(const std::wstring& path, std::string& bytes) {
    bytes.clear();
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size = {};
    // A backup is a few kilobytes; anything far larger is not one.
    bool ok = GetFileSizeEx(file, &size) && size.QuadPart < (1 << 20);
    if (ok) {
        bytes.resize(static_cast<size_t>(size.QuadPart));
        DWORD read = 0;
        ok = bytes.empty() || (ReadFile(file, &bytes[0], static_cast<DWORD>(bytes.size()), &read, nullptr) &&
                               read == bytes.size());
    }
    CloseHandle(file);
    return ok;
}

// Reads one backup file after checking that it is the program's own; the reason why
// not, or empty.
std::wstring ReadOwnFile(const std::wstring& path, std::string& bytes) {
    if (!FileExists(path)) return BackupMissingText(path);
    if (!IsOwnBackupFile(path))
        return BackupNotOwnText(path);
    if (!ReadWholeFile(path, bytes)) return BackupUnreadableText(path);
    return std::wstring();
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
    std::wstring reason = ReadOwnFile(valuesPath, valuesBytes);
    if (reason.empty()) reason = ReadOwnFile(servicesPath, servicesBytes);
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
