#include "app/restore/WindowRestore.h"

#include "app/ExitCodes.h"
#include "app/texts/AppInfo.h"
#include "platform/Redirection.h"

namespace {
// A restore takes no selection, so none is given.
void ReportMenuRestore(EventReporter* reporter, int exitCode, const std::vector<ResultRow>& rows,
                       const std::wstring& resultFile, const std::wstring& startedAt,
                       const std::wstring& backupFolder) {
    ReportRunInFolder(reporter, RunReportOf(RunMode::WindowRestore, exitCode, rows, resultFile, nullptr, startedAt),
                      backupFolder, kLastRestoreSummaryName);
}
}  // namespace

RestoreOutcome RestoreUnderStatusPanel(MainView& view, TweakEngine& engine, const RestoreFiles& files) {
    FsRedirectionOff redirection;
    view.ShowStatusPanel();
    view.SetStatusText(kRestoringStatusText);
    view.PumpEvents();
    RestoreOutcome outcome = engine.Restore(files);
    view.HideStatusPanel();
    view.PumpEvents();
    return outcome;
}

bool AskToRestore(MainView& view, TweakEngine& engine, const std::wstring& backupFolder, EventReporter* reporter,
                  const std::wstring& startedAt, RestoreFiles& files) {
    const std::wstring refusal = engine.LoadBackup(backupFolder, files);
    if (!refusal.empty()) {
        ReportMenuRestore(reporter, kRestoreRefused, {RefusalRow(backupFolder, refusal)}, std::wstring(), startedAt,
                          backupFolder);
        view.ShowMessage(refusal);
        return false;
    }
    return view.AskYesNoDefaultNo(RestoreQuestionText(files));
}

MenuRestore RestoreFromMenu(MainView& view, TweakEngine& engine, const std::wstring& backupFolder,
                            EventReporter* reporter, const std::wstring& startedAt, const RestoreFiles& files,
                            RunLock& lock) {
    MenuRestore restore;
    if (!lock.Take(kRunLockWaitMs, [&view] { view.PumpEvents(); })) {
        ReportMenuRestore(reporter, kRestoreRefused, {}, std::wstring(), startedAt, backupFolder);
        return restore;
    }
    restore.ran = true;
    restore.outcome = RestoreUnderStatusPanel(view, engine, files);
    restore.written = WriteRestoreReport(backupFolder, restore.outcome.rows);
    ReportMenuRestore(reporter, RestoreExitCode(restore.outcome), restore.outcome.rows,
                      restore.written ? backupFolder + kRestoreReportName : std::wstring(), startedAt, backupFolder);
    return restore;
}

std::wstring MenuRestoreSummary(const MenuRestore& restore, const std::wstring& backupFolder) {
    return RestoreSummaryText(restore.outcome, backupFolder + kRestoreReportName, restore.written);
}
