#include "app/texts/Messages.h"

#include "app/texts/AppInfo.h"
#include "platform/Files.h"

std::wstring VersionSuffix() {
    return L" v" + std::to_wstring(kVersionMajor) + L"." + std::to_wstring(kVersionMinor) + L"." +
           std::to_wstring(kVersionRevision);
}

std::wstring BackupNoticeText(bool created, const std::wstring& backupPath) {
    return std::wstring(created ? kBackupCreatedText : kBackupFailedText) + L"\r\n" + backupPath;
}

std::wstring NothingChangedText(const std::wstring& backupPath) {
    return std::wstring(kBackupFailedText) + L"\r\n" + backupPath + L"\r\n" + kNothingChangedText;
}

std::wstring SettingsNotReadText(const std::wstring& settingsPath, unsigned long error) {
    return std::wstring(kSettingsNotReadText) + L"\r\n" + settingsPath + L"\r\n" + SystemMessage(error) +
           L"\r\n" + kSettingsNotReadConsequence;
}

std::wstring SettingsNotSavedText(const std::wstring& settingsPath, unsigned long error) {
    return std::wstring(kSettingsNotSavedText) + L"\r\n" + settingsPath + L"\r\n" + SystemMessage(error);
}

std::wstring RefusedNoticeText(const ApplyResult& count) {
    return L"Some tweaks could not be applied (" + std::to_wstring(count.refused) + L" of " +
           std::to_wstring(count.attempted) + L" changes were refused).\r\nRun " + kProgramTitle +
           L" as an administrator and apply again.";
}

const wchar_t* ApplyingStatusText(Category category) {
    switch (category) {
    case Category::General: return L"Status: Applying General Tweaks...";
    case Category::Network: return L"Status: Applying Network Tweaks...";
    case Category::Services: return L"Status: Applying Services Tweaks...";
    case Category::Visual: return L"Status: Applying Visual Tweaks...";
    }
    return L"";
}
