#include "backup/Backup.h"

#include "regfile/BackupEntries.h"
#include "backup/BackupFile.h"
#include "regfile/LineWriter.h"

namespace {

void Pump(EventPump pump) {
    if (pump) pump();
}

// Points the registry object at the entry's key: its path split at the last backslash.
void PointAt(RegistryRoutines& registry, const BackupEntry& entry,
             const std::wstring& userHiveKey) {
    std::wstring path = EntryKeyPath(entry, userHiveKey);
    size_t slash = path.rfind(L'\\');
    registry.hkey = entry.root;
    registry.KeyRoot = slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
    registry.Subkey = slash == std::wstring::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::wstring CurrentCommentLine() {
    SYSTEMTIME date;
    GetLocalTime(&date);
    SYSTEMTIME time;
    GetLocalTime(&time);
    return CommentLine(date, time);
}

bool CreateRegistryBackup(const std::wstring& folder, RegistryRoutines& registry,
                          const std::wstring& userHiveKey, StatusSink setStatus, EventPump pump) {
    Pump(pump);
    std::wstring path = folder;
    if (path.empty() || path.back() != L'\\') path += L'\\';
    path += kBackupFileName;
    if (setStatus) setStatus(std::wstring(L"Status: Backuping up to ") + kBackupFileName);

    BackupFile file(pump);
    if (!file.OpenBackupFile(path)) return false;

    // The lines gather in memory; a file that could not be made refuses every one, and
    // the single write when it is closed decides whether the backup is in place.
    bool ok = file.WriteBackupLine(kBackupHeaderLine) && file.WriteBackupLine(L"") &&
              file.WriteBackupLine(CurrentCommentLine());

    for (size_t i = 0; ok && i < kBackupEntryCount; ++i) {
        const BackupEntry& entry = kBackupEntries[i];
        if (i == 0 || entry.section != kBackupEntries[i - 1].section) {
            if (i != 0) ok = file.WriteBackupLine(BackupRuleLine());
            ok = ok && file.WriteBackupLine(L"") &&
                 file.WriteBackupLine(SectionTitle(entry.section)) &&
                 file.WriteBackupLine(BackupRuleLine());
        }
        PointAt(registry, entry, userHiveKey);
        Pump(pump);
        RegValue value = registry.GetRegistryValue(entry.valueName);
        Pump(pump);
        ok = ok && file.WriteBackupLine(KeyLine(entry, userHiveKey));
        Pump(pump);
        std::wstring valueLine = ValueLine(entry.form, entry.valueName, value);
        Pump(pump);
        ok = ok && file.WriteBackupLine(valueLine);
    }

    ok = ok && file.WriteBackupLine(BackupRuleLine()) && file.WriteBackupLine(L"");
    return ok && file.CloseBackupFile() != PutOutcome::Failed;
}
