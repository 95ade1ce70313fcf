#include "backup/BackupGuard.h"

#include "backup/Backup.h"
#include "backup/ServicesBackup.h"
#include "platform/FileTrust.h"
#include "platform/Files.h"

namespace {
void SetAsideIfNotOwn(const std::wstring& path) {
    if (FileExists(path) && !IsTrustedFile(path)) SetAsideUntrusted(path);
}
}  // namespace

std::wstring BackupFolderFor(const std::wstring& commonAppDataFolder) {
    return (commonAppDataFolder.empty() ? std::wstring(L"C:") : commonAppDataFolder) +
           L"\\Corvalen\\Velotune\\";
}

bool MakeBackupFolder(const std::wstring& folder) {
    if (folder.empty()) return false;
    return MakeOwnFolderPath(folder);
}

bool IsOwnBackupFile(const std::wstring& path) { return IsTrustedFile(path); }

void SetAsideUntrustedBackups(const std::wstring& folder) {
    if (folder.empty()) return;
    SetAsideIfNotOwn(folder + kBackupFileName);
    SetAsideIfNotOwn(folder + kServicesBackupFileName);
}

bool BackupInPlace(const std::wstring& folder, const BackupWriters& write) {
    if (folder.empty()) return false;
    if (IsFile(folder + kBackupFileName)) return true;
    MakeBackupFolder(folder);
    const bool written = write.registry(folder);
    if (written && !IsFile(folder + kServicesBackupFileName)) write.services(folder);
    return written;
}
