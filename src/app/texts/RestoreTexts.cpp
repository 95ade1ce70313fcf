#include "app/texts/RestoreTexts.h"

std::wstring BackupMissingText(const std::wstring& path) {
    return L"There is no backup to restore:\r\n" + path + L" is missing.";
}

std::wstring BackupNotOwnText(const std::wstring& path) {
    return L"The backup is not restored:\r\n" + path +
           L"\r\nis not the program's own file (another user owns it or may change it).";
}

std::wstring BackupUnreadableText(const std::wstring& path) {
    return L"The backup is not restored:\r\n" + path + L" cannot be read.";
}

std::wstring BackupNotOursText(const std::wstring& path, const std::wstring& reason) {
    return L"The backup is not restored: " + path + L" is not a backup that this program wrote (" + reason +
           L"). Nothing was changed.";
}

std::wstring RestoreQuestion(size_t values, int services, const std::wstring& recordedOn) {
    return L"Restore the " + std::to_wstring(values) + L" registry values and " + std::to_wstring(services) +
           L" service start types recorded on " + recordedOn + L"?";
}

std::wstring RestoreSummary(int restored, int refused, const std::wstring& reportPath, bool reportWritten) {
    std::wstring text = std::to_wstring(restored) + L" restored, " + std::to_wstring(refused) + L" refused.";
    // What was refused varies (a service since removed, no user logged on, rights): the
    // rows say which, so the summary points to them rather than guess.
    if (reportWritten) text += L"\r\nEvery row is listed in " + reportPath;
    return text;
}
