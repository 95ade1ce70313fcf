#pragma once
// "/restore": restores the backup of the shared application-data folder without a
// window. Shows nothing; VLT_LastRestore.csv tells row by row what happened, and
// VLT_LastRestore.json and one event (with a reporter) how it ended.
#include <string>

#include "app/TweakEngine.h"
#include "app/report/EventReporter.h"

// The whole run; returns its exit code (kRestoreDone, kRestorePartly, kRestoreRefused).
int RunRestore(TweakEngine& engine, const std::wstring& commonAppDataFolder, EventReporter* reporter = nullptr);
