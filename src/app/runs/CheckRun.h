#pragma once
// "/check": does the PC still hold what a silent run would write? Takes the selection as
// a silent run does (settings.ini, then the policy) and compares, for each ticked category,
// what its applier would write with what the PC holds. Shows nothing, writes nothing but
// VLT_Check.csv and VLT_Check.json (and one event), starts nothing.
#include <string>
#include <vector>

#include "app/TweakEngine.h"
#include "app/report/EventReporter.h"
#include "app/report/ResultFile.h"
#include "settings/Policy.h"

struct CheckOutcome {
    std::vector<ResultRow> rows;
    int exitCode = 0;  // see ExitCodes.h: kCheckMatches, kCheckDiffers, kCheckUnreadable
};

// The comparison itself, for the box states as given (Check1 to Check4 first, as kBoxes).
CheckOutcome CheckSelection(TweakEngine& engine, const int (&boxes)[kBoxCount]);

// The whole check: the user's key, the boxes from settingsPath and the policy, the
// comparison, the result file and its summary in backupFolder (ending in a backslash),
// and the event. Returns the exit code.
int RunCheck(TweakEngine& engine, const std::wstring& settingsPath, const std::wstring& backupFolder,
             const PolicyBoxes& policy = PolicyBoxes(), EventReporter* reporter = nullptr);
