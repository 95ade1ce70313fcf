#include "app/runs/CheckRun.h"

#include "app/Selection.h"
#include "app/UserHiveKey.h"
#include "app/compare/Compare.h"
#include "app/compare/Rows.h"
#include "app/ExitCodes.h"
#include "backup/BackupGuard.h"
#include "platform/Redirection.h"

CheckOutcome CheckSelection(TweakEngine& engine, const int (&boxes)[kBoxCount]) {
    CheckOutcome outcome;
    outcome.rows = CompareTickedCategories(engine, [&boxes](int box) { return boxes[box]; });
    outcome.exitCode = CheckExitCode(outcome.rows);
    return outcome;
}

int RunCheck(TweakEngine& engine, const std::wstring& settingsPath, const std::wstring& backupFolder,
             const PolicyBoxes& policy, EventReporter* reporter) {
    RunReport report;
    report.mode = RunMode::Check;
    report.startedAt = IsoUtcNow();
    FsRedirectionOff redirection;
    engine.SetUserHiveKey(FindUserHiveKey(engine.UserKeyNames()));
    CheckOutcome outcome;
    {
        // The boxes as a silent run restores them: the initial state unless the file says,
        // and the policy over both. A file that exists but cannot be read gives no
        // selection to compare: 2, and a result file without rows.
        int boxes[kBoxCount];
        for (int box = 0; box < kBoxCount; ++box) boxes[box] = kBoxes[box].initial;
        bool fromFile = false;
        unsigned long error = 0;
        const auto found = [&boxes, &fromFile](int box, int state) {
            boxes[box] = state;
            fromFile = true;
        };
        if (LoadSelection(settingsPath, found, nullptr, error)) {
            ApplyPolicy(policy, boxes);
            outcome = CheckSelection(engine, boxes);
        } else {
            outcome.exitCode = kCheckUnreadable;
            fromFile = true;  // the selection was to come from the file
        }
        report.selectionSource = SelectionSourceName(SourceOf(policy, fromFile));
    }
    // The result file is the one thing a check writes; its folder may not be there yet,
    // and is made as every mode makes it. One that cannot be made the program's own gets
    // no file (nor the summary): what others may change is no place for the program's results.
    const bool ownFolder = MakeBackupFolder(backupFolder);
    if (ownFolder && WriteResultFile(backupFolder + kCheckName, outcome.rows))
        report.resultFile = backupFolder + kCheckName;
    report.exitCode = outcome.exitCode;
    report.counts = CountResults(report.mode, outcome.rows);
    ReportRun(reporter, report, ownFolder ? backupFolder + kCheckSummaryName : std::wstring());
    return outcome.exitCode;
}
