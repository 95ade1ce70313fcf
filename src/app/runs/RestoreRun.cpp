#include "app/runs/RestoreRun.h"

#include "app/UserHiveKey.h"
#include "app/restore/Restore.h"
#include "app/runs/ExitCodes.h"
#include "backup/Backup.h"
#include "backup/BackupGuard.h"
#include "platform/Files.h"
#include "platform/Redirection.h"
#include "platform/RunLock.h"

namespace {
bool IsFolder(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}
}  // namespace

int RunRestore(TweakEngine& engine, const std::wstring& commonAppDataFolder) {
    FsRedirectionOff redirection;
    // While another run changes the PC this one changes nothing, not even its result file.
    RunLock lock;
    if (!lock.Take(kRunLockWaitMs, nullptr)) return kRestoreRefused;
    engine.SetUserHiveKey(FindUserHiveKey(engine.UserKeyNames()));
    const std::wstring folder = BackupFolderFor(commonAppDataFolder);
    // A folder that others may change is made the program's own before anything in it is
    // read or written; one that cannot be is left alone. A missing one is not made.
    const bool folderThere = IsFolder(folder);
    if (folderThere && !MakeBackupFolder(folder)) return kRestoreRefused;
    RestoreFiles files;
    const std::wstring refusal = engine.LoadBackup(folder, files);
    if (!refusal.empty()) {
        // Nothing is shown: the reason replaces the rows of the last restore.
        if (folderThere) WriteRestoreReport(folder, {RefusalRow(folder, refusal)});
        return kRestoreRefused;
    }
    const RestoreOutcome outcome = engine.Restore(files);
    WriteRestoreReport(folder, outcome.rows);
    return RestoreExitCode(outcome);
}
