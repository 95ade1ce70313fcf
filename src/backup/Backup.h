#pragma once
// The one-time registry backup, VLT_Backup.reg: every value that the tweaks change,
// recorded in the registry editor's import format before the first change.
#include <functional>
#include <string>

#include "platform/EventPump.h"
#include "registry/RegistryRoutines.h"

// Sets the status label's text; the window supplies it (or nothing, silently).
using StatusSink = std::function<void(const std::wstring& text)>;

constexpr const wchar_t* kBackupFileName = L"VLT_Backup.reg";

// Writes folder\VLT_Backup.reg (a backslash is added when folder lacks one). The text
// goes to a temporary file in the same folder that is moved into place only when every
// line was written, and never over an existing backup. True when a backup is in place
// afterwards: this call's, or one that another writer put there first (kept as it is).
// On failure it leaves nothing of its own behind, so the next start tries again. The
// registry is only read; userHiveKey names the user's key under HKEY_USERS. The pump runs between
// the steps so that the window keeps painting; it may be null.
bool CreateRegistryBackup(const std::wstring& folder, RegistryRoutines& registry,
                          const std::wstring& userHiveKey, StatusSink setStatus, EventPump pump);
