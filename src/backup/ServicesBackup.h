#pragma once
// VLT_Backup_Services.reg: the start type of every service that the Services category
// changes, recorded beside VLT_Backup.reg in the same import format. Importing it puts
// the start types back after a restart.
#include <string>
#include <vector>

#include "backup/Backup.h"
#include "regfile/ServiceEntries.h"

constexpr const wchar_t* kServicesBackupFileName = L"VLT_Backup_Services.reg";

// Writes folder\VLT_Backup_Services.reg whole or not at all, as CreateRegistryBackup
// writes its file. The registry is only read. True when the file is in place.
bool CreateServicesBackup(const std::wstring& folder, RegistryRoutines& registry,
                          const std::vector<std::wstring>& services, EventPump pump);
