#pragma once
// The restore as the window menu's "Restore Backup..." runs it: the backup read and
// checked, the question, then the work under the status panel with the file-system
// redirection off, its result file, its summary and its event.
#include <string>

#include "app/MainView.h"
#include "app/TweakEngine.h"
#include "app/report/EventReporter.h"
#include "app/restore/Restore.h"
#include "platform/RunLock.h"

RestoreOutcome RestoreUnderStatusPanel(MainView& view, TweakEngine& engine, const RestoreFiles& files);

// Reads and checks both backup files of backupFolder into files and asks the user.
// A refused backup is reported (its reason as the one row) and shown. True when the user
// said yes to the restore.
bool AskToRestore(MainView& view, TweakEngine& engine, const std::wstring& backupFolder, EventReporter* reporter,
                  const std::wstring& startedAt, RestoreFiles& files);

// How the restore of the window menu ended.
struct MenuRestore {
    bool ran = false;  // the lock was taken and the restore ran
    RestoreOutcome outcome;
    bool written = false;  // VLT_LastRestore.csv is in place
};

// Takes the lock (the caller's, held until the user has heard how it ended), then
// restores under the status panel and writes the result file; either way the run is
// reported. Shows nothing of its end.
MenuRestore RestoreFromMenu(MainView& view, TweakEngine& engine, const std::wstring& backupFolder,
                            EventReporter* reporter, const std::wstring& startedAt, const RestoreFiles& files,
                            RunLock& lock);

// What the user reads of a restore that ran.
std::wstring MenuRestoreSummary(const MenuRestore& restore, const std::wstring& backupFolder);
