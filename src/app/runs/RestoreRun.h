#pragma once
// "/restore": restores the backup of the shared application-data folder without a
// window. Shows nothing; VLT_LastRestore.csv tells row by row what happened.
#include <string>

#include "app/TweakEngine.h"

// The whole run; returns its exit code (kRestoreDone, kRestorePartly, kRestoreRefused).
int RunRestore(TweakEngine& engine, const std::wstring& commonAppDataFolder);
