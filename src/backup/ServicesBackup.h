#pragma once
// VLT_Backup_Services.reg: the start type of every service that the Services category
// changes, recorded beside VLT_Backup.reg in the same import format. Importing it puts
// the start types back after a restart.
#include <string>
#include <vector>

#include "backup/Backup.h"

constexpr const wchar_t* kServicesBackupFileName = L"VLT_Backup_Services.reg";
constexpr const wchar_t* kServicesSectionTitle = L";Services Tweaks";
constexpr const wchar_t* kServicesKeyParent = L"SYSTEM\\CurrentControlSet\\Services";
constexpr const wchar_t* kServiceStartName = L"Start";
constexpr const wchar_t* kServiceDelayedName = L"DelayedAutostart";

// "[HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Services\<name>]".
std::wstring ServiceKeyLine(const std::wstring& service);
// The comment that stands for a service that has no start type on this PC.
std::wstring ServiceMissingLine(const std::wstring& service);

// Writes folder\VLT_Backup_Services.reg whole or not at all, as CreateRegistryBackup
// writes its file. The registry is only read. True when the file is in place.
bool CreateServicesBackup(const std::wstring& folder, RegistryRoutines& registry,
                          const std::vector<std::wstring>& services, EventPump pump);
