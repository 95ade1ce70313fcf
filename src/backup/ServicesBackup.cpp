#include "backup/ServicesBackup.h"

#include "backup/BackupFile.h"
#include "regfile/LineWriter.h"

namespace {
void Pump(EventPump pump) {
    if (pump) pump();
}

// A start type as the service manager keeps it: a DWORD, read back as its hex digits.
bool IsDwordValue(const RegValue& value) {
    DWORD number = 0;
    return value.IsText() && !value.text().empty() && ParseHexDword(value.text(), number);
}
}  // namespace

bool CreateServicesBackup(const std::wstring& folder, RegistryRoutines& registry,
                          const std::vector<std::wstring>& services, EventPump pump) {
    std::wstring path = folder;
    if (path.empty() || path.back() != L'\\') path += L'\\';
    path += kServicesBackupFileName;

    BackupFile file(pump);
    if (!file.OpenBackupFile(path)) return false;
    bool ok = file.WriteBackupLine(kBackupHeaderLine) && file.WriteBackupLine(L"") &&
              file.WriteBackupLine(CurrentCommentLine()) && file.WriteBackupLine(L"") &&
              file.WriteBackupLine(kServicesSectionTitle) && file.WriteBackupLine(BackupRuleLine());
    for (const std::wstring& service : services) {
        registry.hkey = kHkeyLocalMachine;
        registry.KeyRoot = kServicesKeyParent;
        registry.Subkey = service;
        const RegValue start = registry.GetRegistryValue(kServiceStartName);
        const RegValue delayed = registry.GetRegistryValue(kServiceDelayedName);
        Pump(pump);
        if (!IsDwordValue(start)) {
            ok = ok && file.WriteBackupLine(ServiceMissingLine(service));
            continue;
        }
        ok = ok && file.WriteBackupLine(ServiceKeyLine(service)) &&
             file.WriteBackupLine(ValueLine(BackupForm::Dword, kServiceStartName, start));
        if (IsDwordValue(delayed))
            ok = ok && file.WriteBackupLine(ValueLine(BackupForm::Dword, kServiceDelayedName, delayed));
    }
    ok = ok && file.WriteBackupLine(BackupRuleLine()) && file.WriteBackupLine(L"");
    // A file that another start put there first is kept: it holds the earlier state.
    return ok && file.CloseBackupFile() != PutOutcome::Failed;
}
