#include "app/runs/CheckRun.h"

#include "app/Selection.h"
#include "app/UserHiveKey.h"
#include "app/compare/Compare.h"
#include "app/compare/Rows.h"
#include "app/runs/ExitCodes.h"
#include "backup/BackupGuard.h"
#include "platform/Redirection.h"

CheckOutcome CheckSelection(TweakEngine& engine, const int (&boxes)[kBoxCount]) {
    CheckOutcome outcome;
    outcome.rows = CompareTickedCategories(engine, [&boxes](int box) { return boxes[box]; });
    outcome.exitCode = CheckExitCode(outcome.rows);
    return outcome;
}

int RunCheck(TweakEngine& engine, const std::wstring& settingsPath, const std::wstring& backupFolder) {
    FsRedirectionOff redirection;
    engine.SetUserHiveKey(FindUserHiveKey(engine.UserKeyNames()));
    CheckOutcome outcome;
    {
        // The boxes as a silent run restores them: the initial state unless the file says.
        // A file that exists but cannot be read gives no selection to compare: 2, and a
        // result file without rows.
        int boxes[kBoxCount];
        for (int box = 0; box < kBoxCount; ++box) boxes[box] = kBoxes[box].initial;
        unsigned long error = 0;
        if (LoadSelection(settingsPath, [&boxes](int box, int state) { boxes[box] = state; }, nullptr, error))
            outcome = CheckSelection(engine, boxes);
        else
            outcome.exitCode = kCheckUnreadable;
    }
    // The result file is the one thing a check writes; its folder may not be there yet,
    // and is made as every mode makes it. One that cannot be made the program's own gets
    // no file: what others may change is no place for the program's results.
    if (MakeBackupFolder(backupFolder)) WriteResultFile(backupFolder + kCheckName, outcome.rows);
    return outcome.exitCode;
}
