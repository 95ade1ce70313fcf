#include "backup/Backup.h"

#include "regfile/BackupEntries.h"
#include "backup/BackupFile.h"
#include "regfile/LineWriter.h"

namespace {

void Pump(EventPump pump) {
    if (pump) pump();
}

// The entry's value exactly as stored. A value that cannot be read counts as missing.
StoredValue ReadStored(const RegistryRoutines& registry, const BackupEntry& entry, const std::wstring& userHiveKey) {
    StoredValue stored;
    const std::wstring path = EntryKeyPath(entry, userHiveKey);
    const LONG status = registry.QueryStoredValue(entry.root, path, entry.valueName, stored.type, stored.data);
    if (status == ERROR_SUCCESS) {
        stored.state = StoredValue::State::Present;
    } else if (status == ERROR_FILE_NOT_FOUND && registry.ProbeKey(entry.root, path) == ERROR_FILE_NOT_FOUND) {
        stored.state = StoredValue::State::KeyMissing;
    }
    return stored;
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
        Pump(pump);
        const StoredValue stored = ReadStored(registry, entry, userHiveKey);
        Pump(pump);
        ok = ok && file.WriteBackupLine(RecordedKeyLine(entry, userHiveKey, stored));
        Pump(pump);
        std::wstring valueLine = RecordedValueLine(entry.form, entry.valueName, stored);
        Pump(pump);
        ok = ok && file.WriteBackupLine(valueLine);
    }

    ok = ok && file.WriteBackupLine(BackupRuleLine()) && file.WriteBackupLine(L"");
    return ok && file.CloseBackupFile() != PutOutcome::Failed;
}
