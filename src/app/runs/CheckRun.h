#pragma once
// "/check": does the PC still hold what a silent run would write? Reads settings.ini as
// a silent run does and compares, for each ticked category, what its applier would write
// with what the PC holds. Shows nothing, writes nothing but VLT_Check.csv, starts nothing.
#include <string>
#include <vector>

#include "app/TweakEngine.h"

struct CheckOutcome {
    std::vector<ResultRow> rows;
    int exitCode = 0;  // see ExitCodes.h: kCheckMatches, kCheckDiffers, kCheckUnreadable
};

// The comparison itself, for the box states as given (Check1 to Check4 first, as kBoxes).
CheckOutcome CheckSelection(TweakEngine& engine, const int (&boxes)[kBoxCount]);

// The whole check: the user's key, the boxes from settingsPath, the comparison, and the
// result file in backupFolder (ending in a backslash). Returns the exit code.
int RunCheck(TweakEngine& engine, const std::wstring& settingsPath, const std::wstring& backupFolder);
