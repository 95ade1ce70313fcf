#include "app/runs/RestoreRun.h"

#include "app/UserHiveKey.h"
#include "app/restore/Restore.h"
#include "app/ExitCodes.h"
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

int RunRestore(TweakEngine& engine, const std::wstring& commonAppDataFolder, EventReporter* reporter) {
    RunReport report;
    report.mode = RunMode::Restore;
    report.startedAt = IsoUtcNow();
    FsRedirectionOff redirection;
    // While another run changes the PC this one changes nothing, not even its result file
    // or its summary; the event still tells.
    report.exitCode = kRestoreRefused;
    RunLock lock;
    if (!lock.Take(kRunLockWaitMs, nullptr)) {
        ReportRun(reporter, report, std::wstring());
        return kRestoreRefused;
    }
    engine.SetUserHiveKey(FindUserHiveKey(engine.UserKeyNames()));
    const std::wstring folder = BackupFolderFor(commonAppDataFolder);
    // A folder that others may change is made the program's own before anything in it is
    // read or written; one that cannot be is left alone. A missing one is not made.
    const bool folderThere = IsFolder(folder);
    if (folderThere && !MakeBackupFolder(folder)) {
        ReportRun(reporter, report, std::wstring());
        return kRestoreRefused;
    }
    RestoreFiles files;
    const std::wstring refusal = engine.LoadBackup(folder, files);
    std::vector<ResultRow> rows;
    bool written = false;
    if (!refusal.empty()) {
        // Nothing is shown: the reason replaces the rows of the last restore.
        report.exitCode = kRestoreRefused;
        rows.push_back(RefusalRow(folder, refusal));
        if (folderThere) written = WriteRestoreReport(folder, rows);
    } else {
        const RestoreOutcome outcome = engine.Restore(files);
        report.exitCode = RestoreExitCode(outcome);
        rows = outcome.rows;
        written = WriteRestoreReport(folder, rows);
    }
    report.counts = CountResults(report.mode, rows);
    if (written) report.resultFile = folder + kRestoreReportName;
    // A missing folder is not made for the summary either.
    ReportRun(reporter, report, IsFolder(folder) ? folder + kLastRestoreSummaryName : std::wstring());
    return report.exitCode;
}
