#pragma once
// The apply work, shared by the window's "Apply Tweaks" and the silent run: the backup
// made sure of first, the ticked categories in their fixed order, the result file of
// what changed, and the restart that may follow.
#include <string>

#include "app/Boxes.h"
#include "app/Launcher.h"
#include "app/MainView.h"
#include "app/TweakEngine.h"

// The order in which the categories are applied, compared and checked.
constexpr Category kCategoryOrder[kCategoryCount] = {Category::General, Category::Network,
                                                     Category::Services, Category::Visual};

// The boxes of a category on the window, each read when the applier comes to it, not
// copied before the category starts: a box clicked while it runs counts as it then stands.
BoxStates BoxesOf(const MainView& view, Category category);
bool AnyCategoryTicked(const MainView& view);

// True when VLT_Backup.reg is in place in backupFolder, written once more here (with the
// services file) when it is missing; never anywhere when backupFolder is empty.
bool MakeSureOfBackup(MainView& view, TweakEngine& engine, const std::wstring& backupFolder);

// Applies every ticked category in order, each for its boxes as they stand when its turn
// comes; with showStatus the status label names each one.
ApplyResult ApplyTickedCategories(MainView& view, TweakEngine& engine, bool showStatus);

// VLT_LastApply.csv in the backup folder: what the apply just done changed. A folder not
// yet known writes nothing (a bare name would land in the current folder).
void WriteApplyResults(TweakEngine& engine, const std::wstring& backupFolder);

// Writes the restart batch into a fresh temporary folder and starts it hidden.
void RebootSystem(MainView& view, Launcher& launcher, const std::wstring& programFolder);
