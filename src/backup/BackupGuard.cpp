#include "backup/BackupGuard.h"

#include "backup/Backup.h"
#include "backup/ServicesBackup.h"
#include "platform/FileTrust.h"
#include "platform/Files.h"

namespace {
// The part of the backup folder that is the program's own, below the shared folder.
constexpr wchar_t kOwnFolders[] = L"\\Corvalen\\Velotune\\";

bool SetAsideIfNotOwn(const std::wstring& path) {
    if (!FileExists(path) || IsTrustedFile(path)) return true;
    return !SetAsideUntrusted(path).empty();
}
}  // namespace

std::wstring BackupFolderFor(const std::wstring& commonAppDataFolder) {
    return (commonAppDataFolder.empty() ? std::wstring(L"C:") : commonAppDataFolder) +
           L"\\Corvalen\\Velotune\\";
}

bool MakeBackupFolder(const std::wstring& folder) {
    if (folder.empty()) return false;
    const size_t tail = wcslen(kOwnFolders);
    if (folder.size() > tail &&
        CompareStringW(LOCALE_INVARIANT, NORM_IGNORECASE, folder.c_str() + folder.size() - tail,
                       static_cast<int>(tail), kOwnFolders, static_cast<int>(tail)) == CSTR_EQUAL)
        return MakeOwnFolders(folder.substr(0, folder.size() - tail), folder);
    // A folder given otherwise: it alone is the program's.
    std::wstring path = folder;
    while (!path.empty() && (path.back() == L'\\' || path.back() == L'/')) path.pop_back();
    const size_t slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos) return false;
    return MakeOwnFolders(path.substr(0, slash), folder);
}

bool SetAsideUntrustedBackups(const std::wstring& folder) {
    if (folder.empty()) return false;
    const bool values = SetAsideIfNotOwn(folder + kBackupFileName);
    return SetAsideIfNotOwn(folder + kServicesBackupFileName) && values;
}

bool BackupInPlace(const std::wstring& folder, const BackupWriters& write) {
    if (folder.empty()) return false;
    // Checked at every use: the folder and its files may have changed since start-up.
    if (!MakeBackupFolder(folder) || !SetAsideUntrustedBackups(folder)) return false;
    if (IsFile(folder + kBackupFileName)) return true;
    const bool written = write.registry(folder);
    if (written && !IsFile(folder + kServicesBackupFileName)) write.services(folder);
    return written;
}
