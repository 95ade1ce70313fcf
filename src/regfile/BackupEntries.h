#pragma once
// The 56 registry values that the backup records, in file order. The table is part of
// the file format: the order, the letter case of the paths and the forms are what the
// file shows.
#include <windows.h>

#include <cstddef>

#include "registry/RegistryRoutines.h"

enum class BackupSection { General, Network, Visual };

// How a value is written: a dword, a string, the key's default value, or binary bytes.
enum class BackupForm { Dword, String, Default, Hex };

struct BackupEntry {
    BackupSection section;
    LONG root;
    // Below the root. For HKEY_USERS rows it follows the user's key and so begins with
    // a backslash.
    const wchar_t* path;
    const wchar_t* valueName;  // empty for the default value
    BackupForm form;
};

namespace backup_table {
using S = BackupSection;
using F = BackupForm;
constexpr LONG kLm = kHkeyLocalMachine;
constexpr LONG kCu = kHkeyCurrentUser;
constexpr LONG kCr = kHkeyClassesRoot;
constexpr LONG kUsers = kHkeyUsers;
constexpr const wchar_t* kMemoryManagement =
    L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management";
constexpr const wchar_t* kTcpipParameters = L"SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters";
constexpr const wchar_t* kLanmanserverParameters =
    L"SYSTEM\\CurrentControlSet\\Services\\lanmanserver\\Parameters";
constexpr const wchar_t* kUserExplorerAdvanced =
    L"\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced";
constexpr const wchar_t* kUserDesktop = L"\\Control Panel\\Desktop";

inline constexpr BackupEntry kBackupEntries[] = {
    {S::General, kLm, kMemoryManagement, L"DisablePagingExecutive", F::Dword},  // 1
    {S::General, kLm, kMemoryManagement, L"LargeSystemCache", F::Dword},  // 2
    {S::General, kLm, kMemoryManagement, L"NonPagedPoolQuota", F::Dword},  // 3
    {S::General, kLm, kMemoryManagement, L"NonPagedPoolSize", F::Dword},  // 4
    {S::General, kLm, kMemoryManagement, L"PagedPoolQuota", F::Dword},  // 5
    {S::General, kLm, kMemoryManagement, L"PagedPoolSize", F::Dword},  // 6
    {S::General, kLm, kMemoryManagement, L"SecondLevelDataCache", F::Dword},  // 7
    {S::General, kLm, kMemoryManagement, L"PhysicalAddressExtension", F::Dword},  // 8
    {S::General, kLm, kMemoryManagement, L"SessionViewSize", F::Dword},  // 9
    {S::General, kLm, kMemoryManagement, L"SessionPoolSize", F::Dword},  // 10
    {S::General, kLm, kMemoryManagement, L"WriteWatch", F::Dword},  // 11
    {S::General, kLm, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\policies\\system",
     L"verbosestatus", F::Dword},  // 12
    {S::General, kLm, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\VolumeCaches\\Compress old files",
     L"", F::Default},  // 13
    {S::General, kLm, L"Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer",
     L"MemCheckBoxInRunDlg", F::Dword},  // 14
    {S::General, kLm, L"SYSTEM\\CurrentControlSet\\Control\\CrashControl",
     L"AutoReboot", F::Dword},  // 15
    {S::General, kCu, L"Control Panel\\Desktop", L"WaitToKillAppTimeout", F::String},  // 16
    {S::General, kCu, L"Control Panel\\Desktop", L"AutoEndTasks", F::String},  // 17
    {S::General, kLm, L"SYSTEM\\CurrentControlSet\\Control",
     L"WaitToKillServiceTimeout", F::String},  // 18
    {S::General, kLm, L"SYSTEM\\CurrentControlSet\\Control\\WOW",
     L"DefaultSeparateVDM", F::String},  // 19
    {S::General, kLm, L"SOFTWARE\\Microsoft\\Dfrg\\BootOptimizeFunction",
     L"Enable", F::String},  // 20
    {S::General, kCu, L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer",
     L"DesktopProcess", F::Dword},  // 21
    {S::General, kUsers, kUserExplorerAdvanced, L"SeparateProcess", F::Dword},  // 22
    {S::General, kLm, L"SYSTEM\\CurrentControlSet\\Control\\FileSystem",
     L"NtfsMftZoneReservation", F::Dword},  // 23
    {S::General, kCu, L"Software\\Classes\\Local Settings\\Software\\Microsoft\\Windows\\Shell",
     L"BagMRU Size", F::Dword},  // 24
    {S::General, kCu, L"Software\\Classes\\Local Settings\\Software\\Microsoft\\Windows\\Shell\\Bags\\AllFolders\\Shell",
     L"FolderType", F::String},  // 25
    {S::General, kCr, L"*\\shell\\open", L"", F::Default},  // 26
    {S::General, kCr, L"*\\shell\\open\\command", L"", F::Default},  // 27
    {S::General, kCu, L"Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer",
     L"NoResolveTrack", F::Dword},  // 28
    {S::General, kLm, L"SYSTEM\\CurrentControlSet\\Services\\Dnscache\\Parameters",
     L"MaxCacheTtl", F::Dword},  // 29
    {S::Network, kLm, kTcpipParameters, L"TcpMaxDataRetransmissions", F::Dword},  // 30
    {S::Network, kLm, kTcpipParameters, L"KeepAliveTime", F::Dword},  // 31
    {S::Network, kLm, kTcpipParameters, L"KeepAliveInterval", F::Dword},  // 32
    {S::Network, kLm, L"SYSTEM\\CurrentControlSet\\Control\\Terminal Server",
     L"KeepAliveEnable", F::Dword},  // 33
    {S::Network, kLm, kLanmanserverParameters, L"autodisconnect", F::Dword},  // 34
    {S::Network, kLm, kLanmanserverParameters, L"EnableOplocks", F::Dword},  // 35
    {S::Network, kLm, kLanmanserverParameters, L"IRPStackSize", F::Dword},  // 36
    {S::Network, kLm, kLanmanserverParameters, L"SharingViolationDelay", F::Dword},  // 37
    {S::Network, kLm, kLanmanserverParameters, L"SharingViolationRetries", F::Dword},  // 38
    {S::Network, kLm, kLanmanserverParameters, L"Size", F::Dword},  // 39
    {S::Network, kLm, L"SYSTEM\\CurrentControlSet\\Services\\MRxSmb\\Parameters",
     L"oplocksdisabled", F::Dword},  // 40
    {S::Network, kLm, kTcpipParameters, L"Tcp1323Opts", F::Dword},  // 41
    {S::Network, kLm, L"SYSTEM\\CurrentControlSet\\Control\\Network\\Connections\\StatMon",
     L"ShowLanErrors", F::Dword},  // 42
    {S::Network, kLm, L"SYSTEM\\CurrentControlSet\\Services\\LanmanServer\\Parameters",
     L"SMB2", F::Dword},  // 43
    {S::Visual, kUsers, L"\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\VisualEffects",
     L"VisualFXSetting", F::Dword},  // 44
    {S::Visual, kUsers, kUserDesktop, L"DragFullWindows", F::String},  // 45
    {S::Visual, kUsers, kUserDesktop, L"UserPreferencesMask", F::Hex},  // 46
    {S::Visual, kUsers, kUserDesktop, L"FontSmoothing", F::String},  // 47
    {S::Visual, kUsers, kUserDesktop, L"SmoothScroll", F::Dword},  // 48
    {S::Visual, kUsers, L"\\Control Panel\\Desktop\\WindowMetrics",
     L"MinAnimate", F::String},  // 49
    {S::Visual, kUsers, kUserExplorerAdvanced, L"WebView", F::Dword},  // 50
    {S::Visual, kUsers, kUserExplorerAdvanced, L"ListviewShadow", F::Dword},  // 51
    {S::Visual, kUsers, kUserExplorerAdvanced, L"ListviewWatermark", F::Dword},  // 52
    {S::Visual, kUsers, kUserExplorerAdvanced, L"TaskbarAnimations", F::Dword},  // 53
    {S::Visual, kUsers, kUserExplorerAdvanced, L"ListviewAlphaSelect", F::Dword},  // 54
    {S::Visual, kUsers, L"\\Software\\Microsoft\\Windows\\CurrentVersion\\ThemeManager",
     L"ThemeActive", F::String},  // 55
    {S::Visual, kUsers, L"\\Software\\Microsoft\\Windows\\DWM",
     L"CompositionPolicy", F::Dword},  // 56
};
}  // namespace backup_table

using backup_table::kBackupEntries;
constexpr size_t kBackupEntryCount = sizeof(kBackupEntries) / sizeof(BackupEntry);
static_assert(kBackupEntryCount == 56, "the backup records 56 values");

// The sections follow each other in one block each: General, Network, Visual.
constexpr bool SectionsInFileOrder() {
    for (size_t i = 1; i < kBackupEntryCount; ++i)
        if (static_cast<int>(kBackupEntries[i].section) <
            static_cast<int>(kBackupEntries[i - 1].section))
            return false;
    return true;
}
static_assert(SectionsInFileOrder(), "entries are grouped by section in file order");
