#pragma once
// Writes what the backup files record back to the PC: every registry value into the
// 64-bit view (the per-user values into the key of the user they were taken from), the values
// recorded as absent deleted, and each service's start type through the service
// manager. Every row is tried on its own and the next one runs; each says what it found,
// what it wrote and whether Windows took it.
#include <string>
#include <vector>

#include "app/ResultRow.h"
#include "regfile/LineReader.h"
#include "platform/EventPump.h"
#include "platform/WindowsVersion.h"
#include "registry/RegistryRoutines.h"

// The rows name the value (or the service) as Tweak, since a value may belong to several
// boxes or to none; Before is what the PC held, After what the backup records.
struct RestoreOutcome {
    std::vector<ResultRow> rows;
    int restored = 0;  // written as recorded ("changed" or "unchanged")
    int refused = 0;   // not restored: Windows refused it, or there was nowhere to write it
};

// The registry values of VLT_Backup.reg. The per-user values go only into the key of the
// user the backup names; when that user's key is not loaded, their rows are refused. Each
// row notes what the running Windows (windows) makes of its value.
void RestoreValues(const RecordedValues& recorded, RegistryRoutines& registry, EventPump pump,
                   RestoreOutcome& outcome, const WindowsVersion& windows);

// The start types of VLT_Backup_Services.reg, through the service manager. Delayed
// automatic start goes through it too where it knows it, else into the service's key.
void RestoreServices(const RecordedServices& recorded, RegistryRoutines& registry, EventPump pump,
                     RestoreOutcome& outcome, const WindowsVersion& windows);

// A value in the result files' notation: as the registry stores it (absent, or
// unreadable), and as the backup records it.
std::wstring ShowStored(RegistryRoutines& registry, LONG root, const std::wstring& path,
                        const std::wstring& name);
std::wstring ShowRecorded(const RecordedValue& value);
