#include "app/runs/RestoreRun.h"

#include "app/UserHiveKey.h"
#include "app/restore/Restore.h"
#include "app/runs/ExitCodes.h"
#include "backup/Backup.h"
#include "backup/BackupGuard.h"
#include "platform/Files.h"
#include "platform/Redirection.h"

int RunRestore(TweakEngine& engine, const std::wstring& commonAppDataFolder, EventReporter* reporter) {
    RunReport report;
    report.mode = RunMode::Restore;
    report.startedAt = IsoUtcNow();
    FsRedirectionOff redirection;
    engine.SetUserHiveKey(FindUserHiveKey(engine.UserKeyNames()));
    const std::wstring folder = BackupFolderFor(commonAppDataFolder);
    RestoreFiles files;
    const std::wstring refusal = engine.LoadBackup(folder, files);
    std::vector<ResultRow> rows;
    bool written = false;
    if (!refusal.empty()) {
        // Nothing is shown: the reason goes where the rows would have gone.
        report.exitCode = kRestoreRefused;
        rows.push_back(RefusalRow(folder, refusal));
        if (FileExists(folder + kBackupFileName)) written = WriteRestoreReport(folder, rows);
    } else {
        const RestoreOutcome outcome = engine.Restore(files);
        report.exitCode = RestoreExitCode(outcome);
        rows = outcome.rows;
        written = WriteRestoreReport(folder, rows);
    }
    report.counts = CountResults(report.mode, rows);
    if (written) report.resultFile = folder + kRestoreReportName;
    ReportRun(reporter, report, folder + kLastRestoreSummaryName);
    return report.exitCode;
}
