#include "app/runs/RestoreRun.h"

#include "app/UserHiveKey.h"
#include "app/restore/Restore.h"
#include "app/runs/ExitCodes.h"
#include "backup/Backup.h"
#include "backup/BackupGuard.h"
#include "platform/Files.h"
#include "platform/Redirection.h"

int RunRestore(TweakEngine& engine, const std::wstring& commonAppDataFolder) {
    FsRedirectionOff redirection;
    engine.SetUserHiveKey(FindUserHiveKey(engine.UserKeyNames()));
    const std::wstring folder = BackupFolderFor(commonAppDataFolder);
    RestoreFiles files;
    const std::wstring refusal = engine.LoadBackup(folder, files);
    if (!refusal.empty()) {
        // Nothing is shown: the reason goes where the rows would have gone.
        if (FileExists(folder + kBackupFileName)) WriteRestoreReport(folder, {RefusalRow(folder, refusal)});
        return kRestoreRefused;
    }
    const RestoreOutcome outcome = engine.Restore(files);
    WriteRestoreReport(folder, outcome.rows);
    return RestoreExitCode(outcome);
}
