#pragma once
// The one-time registry backup, VLT_Backup.reg: every value that the tweaks change,
// recorded in the registry editor's import format before the first change.
#include <functional>
#include <string>

#include "platform/EventPump.h"
#include "registry/RegistryRoutines.h"

// Sets the status label's text; the window supplies it (or nothing, silently).
using StatusSink = std::function<void(const std::wstring& text)>;

// Writes folder\VLT_Backup.reg (a backslash is added when folder lacks one). The text
// goes to a temporary file in the same folder that is moved into place only when every
// line was written. True when the backup file is in place afterwards.
bool CreateRegistryBackup(const std::wstring& folder, RegistryRoutines& registry,
                          const std::wstring& userHiveKey, StatusSink setStatus, EventPump pump);
