#pragma once
// The floor for the backup writer: the same reads and the same 128 lines, with bare calls.
#include <windows.h>

#include <string>

// Writes folder + "VLT_Backup.reg" (folder ends in a backslash). True when it is in place.
bool BaselineBackup(const std::wstring& folder, const std::wstring& userHiveKey);
