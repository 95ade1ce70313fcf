#include "app/compare/CheckRun.h"

#include <iterator>

#include "app/UserHiveKey.h"
#include "app/compare/Rows.h"
#include "platform/Files.h"
#include "platform/Redirection.h"

namespace {
constexpr Category kCategoryOrder[kCategoryCount] = {Category::General, Category::Network,
                                                     Category::Services, Category::Visual};
}  // namespace

CheckOutcome CheckSelection(TweakEngine& engine, const int (&boxes)[kBoxCount]) {
    CheckOutcome outcome;
    for (Category category : kCategoryOrder) {
        if (boxes[CategorySwitchBox(category)] != 1) continue;
        const int* first = boxes + FirstBoxOf(category);
        std::vector<ResultRow> rows = engine.Compare(category, [first](int index) { return first[index]; });
        outcome.rows.insert(outcome.rows.end(), std::make_move_iterator(rows.begin()),
                            std::make_move_iterator(rows.end()));
    }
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
        SettingsFileCheck file(settingsPath);
        if (file.State() == SettingsFileState::Unreadable) {
            outcome.exitCode = 2;
            report.selectionSource = SelectionSourceName(SourceOf(policy, true));
        } else {
            int boxes[kBoxCount];
            bool fromFile = false;
            for (int box = 0; box < kBoxCount; ++box) {
                boxes[box] = kBoxes[box].initial;
                int state = 0;
                if (!LoadBox(kBoxes[box], settingsPath, state)) continue;
                boxes[box] = state;
                fromFile = true;
            }
            ApplyPolicy(policy, boxes);
            report.selectionSource = SelectionSourceName(SourceOf(policy, fromFile));
            outcome = CheckSelection(engine, boxes);
        }
    }
    // The result file is the one thing a check writes; its folder may not be there yet.
    MakeSureDirectoryPathExists(backupFolder);
    if (WriteResultFile(backupFolder + kCheckName, outcome.rows)) report.resultFile = backupFolder + kCheckName;
    report.exitCode = outcome.exitCode;
    report.counts = CountResults(report.mode, outcome.rows);
    ReportRun(reporter, report, backupFolder + kCheckSummaryName);
    return outcome.exitCode;
}
