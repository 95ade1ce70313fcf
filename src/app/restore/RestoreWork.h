#pragma once
// Writes what the backup files record back to the PC: every registry value into the
// 64-bit view (the per-user values into the user's key found at start-up), the values
// recorded as absent deleted, and each service's start type through the service
// manager. Every row is tried on its own and the next one runs; each says what it found,
// what it wrote and whether Windows took it.
#include <string>
#include <vector>

#include "app/restore/RestoreLines.h"
#include "platform/EventPump.h"
#include "registry/RegistryRoutines.h"

struct RestoreRow {
    std::wstring category;  // "General", "Network", "Visual" or "Services"
    std::wstring tweak;     // the value's name, or the service's
    std::wstring target;    // the key and value, or the service's key
    std::wstring before;    // as found before the restore
    std::wstring after;     // as recorded
    std::wstring result;    // "Restored", "Refused (...)" or "Not recorded (...)"
};

struct RestoreOutcome {
    std::vector<RestoreRow> rows;
    int restored = 0;
    int refused = 0;  // not restored: Windows refused, or nowhere to write it
};

// The registry values of VLT_Backup.reg. userHiveKey is the user's key found at start-up.
void RestoreValues(const RecordedValues& recorded, RegistryRoutines& registry,
                   const std::wstring& userHiveKey, EventPump pump, RestoreOutcome& outcome);

// The start types of VLT_Backup_Services.reg, through the service manager.
void RestoreServices(const RecordedServices& recorded, EventPump pump, RestoreOutcome& outcome);

// A value as rows show it: dword digits, text, bytes, or "(absent)".
std::wstring ShowValue(const RegValue& value);
std::wstring ShowRecorded(const RecordedValue& value);
// "auto", "demand", "disabled" and the like, "(delayed)" added where it applies.
std::wstring ShowStartType(DWORD start, bool delayed);
