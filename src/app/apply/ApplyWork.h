#pragma once
// The apply work, shared by the window's "Apply Tweaks" and the silent run: the backup
// made sure of first, the ticked categories in their fixed order, the result file of
// what changed, and the restart that may follow.
#include <string>
#include <vector>

#include "app/Boxes.h"
#include "app/ExitCodes.h"
#include "app/Launcher.h"
#include "app/MainView.h"
#include "app/TweakEngine.h"
#include "platform/RunLock.h"

// The boxes of a category on the window, each read when the applier comes to it, not
// copied before the category starts: a box clicked while it runs counts as it then stands.
BoxStates BoxesOf(const MainView& view, Category category);
bool AnyCategoryTicked(const MainView& view);

// Start-up's backup: files that are not the program's own set aside, then whichever of
// the two files is missing written; with tell, the user hears whether VLT_Backup.reg was
// written (nothing is said when it was there already).
void MakeBackupAtStart(MainView& view, TweakEngine& engine, const std::wstring& backupFolder, bool tell);

// True when VLT_Backup.reg is in place in backupFolder, written once more here (with the
// services file) when it is missing; never anywhere when backupFolder is empty.
bool MakeSureOfBackup(MainView& view, TweakEngine& engine, const std::wstring& backupFolder);

// Applies every ticked category in order, each for its boxes as they stand when its turn
// comes; with showStatus the status label names each one.
ApplyResult ApplyTickedCategories(MainView& view, TweakEngine& engine, bool showStatus);

// What an apply changed, as VLT_LastApply.csv holds it, and whether the file is in place.
struct AppliedRows {
    std::vector<ResultRow> rows;
    bool written = false;
    std::wstring file;  // its full path when written, else empty
};

// VLT_LastApply.csv in the backup folder: what the apply just done changed. A folder not
// yet known writes nothing (a bare name would land in the current folder).
AppliedRows WriteApplyResults(TweakEngine& engine, const std::wstring& backupFolder);

// How the silent run's work ended, once start-up has run.
struct SilentApply {
    int exitCode = kExitNothingChanged;
    AppliedRows results;  // the result file, when applied
};

// The silent run's work: nothing (2) when settings.ini could not be read, another run
// kept changing the PC for the whole wait, or no backup can be put in place; else the
// ticked categories applied and the result file written: 1 when the system refused some
// change, else 0. The lock is the caller's, so that it is held until the run is reported.
SilentApply ApplySilentRun(MainView& view, TweakEngine& engine, const std::wstring& backupFolder, bool settingsReadable,
                           RunLock& lock);

// How "Apply Tweaks" ended.
struct WindowApply {
    bool ticked = false;   // some category was ticked: there was something to apply
    bool applied = false;  // a backup was in place and the ticked categories ran
    ApplyResult total;     // the changes, when applied
    AppliedRows results;   // the result file, when applied
};

// "Apply Tweaks" under the status panel, with the file-system redirection off: says so
// when no category is ticked or no backup can be put in place, else applies the ticked
// categories and writes the result file.
WindowApply ApplyUnderStatusPanel(MainView& view, TweakEngine& engine, const std::wstring& backupFolder);

// The exit code of "Apply Tweaks" with some category ticked, as a silent run would end:
// 2 when nothing was applied (no backup, another run), 1 when the system refused some
// change, else 0.
int WindowApplyExitCode(const WindowApply& apply);

// Writes the restart batch into a fresh temporary folder and starts it hidden.
void RebootSystem(MainView& view, Launcher& launcher, const std::wstring& programFolder);
