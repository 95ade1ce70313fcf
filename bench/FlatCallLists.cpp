// The flat call lists of the four categories, written out call by call.
#include "FlatCalls.h"
#include "platform/WindowsVersion.h"

namespace {

#define HKLM HKEY_LOCAL_MACHINE
#define HKCU HKEY_CURRENT_USER
#define HKCR HKEY_CLASSES_ROOT
#define HKU HKEY_USERS
constexpr FlatOp C = FlatOp::CreateKey, S = FlatOp::SetText, D = FlatOp::SetDword,
                 B = FlatOp::SetBinary, X = FlatOp::DeleteValue, K = FlatOp::DeleteKey,
                 R = FlatOp::Run;

const wchar_t kMemory[] = L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management";
const wchar_t kPolicySystem[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\policies\\system";
const wchar_t kCompress[] =
    L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\VolumeCaches\\Compress old files";
const wchar_t kLmPolicyExplorer[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer";
const wchar_t kCrash[] = L"SYSTEM\\CurrentControlSet\\Control\\CrashControl";
const wchar_t kDesktop[] = L"Control Panel\\Desktop";
const wchar_t kControl[] = L"SYSTEM\\CurrentControlSet\\Control";
const wchar_t kWow[] = L"SYSTEM\\CurrentControlSet\\Control\\WOW";
const wchar_t kDfrg[] = L"SOFTWARE\\Microsoft\\Dfrg\\BootOptimizeFunction";
const wchar_t kCuExplorer[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer";
const wchar_t kAdvanced[] = L"\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced";
const wchar_t kFileSystem[] = L"SYSTEM\\CurrentControlSet\\Control\\FileSystem";
const wchar_t kShell[] = L"Software\\Classes\\Local Settings\\Software\\Microsoft\\Windows\\Shell";
const wchar_t kAllFolders[] =
    L"Software\\Classes\\Local Settings\\Software\\Microsoft\\Windows\\Shell\\Bags\\AllFolders\\Shell";
const wchar_t kOpen[] = L"*\\shell\\open";
const wchar_t kCommand[] = L"*\\shell\\open\\command";
const wchar_t kCuPolicyExplorer[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer";
const wchar_t kDns[] = L"SYSTEM\\CurrentControlSet\\Services\\Dnscache\\Parameters";

const FlatCall kGeneralTicked[] = {
    {C, HKLM, kMemory, nullptr, nullptr, 0},
    {D, HKLM, kMemory, L"DisablePagingExecutive", nullptr, 1},
    {D, HKLM, kMemory, L"LargeSystemCache", nullptr, 1},
    {D, HKLM, kMemory, L"NonPagedPoolQuota", nullptr, 0},
    {D, HKLM, kMemory, L"NonPagedPoolSize", nullptr, 0},
    {D, HKLM, kMemory, L"PagedPoolQuota", nullptr, 0},
    {D, HKLM, kMemory, L"PagedPoolSize", nullptr, 0},
    {D, HKLM, kMemory, L"SessionViewSize", nullptr, 0x30},
    {D, HKLM, kMemory, L"SessionPoolSize", nullptr, 0x20},
    {D, HKLM, kMemory, L"WriteWatch", nullptr, 1},
    {C, HKLM, kPolicySystem, nullptr, nullptr, 0},
    {D, HKLM, kPolicySystem, L"verbosestatus", nullptr, 1},
    {C, HKLM, kCompress, nullptr, nullptr, 0},
    {S, HKLM, kCompress, L"", L"", 0},
    {C, HKLM, kLmPolicyExplorer, nullptr, nullptr, 0},
    {D, HKLM, kLmPolicyExplorer, L"MemCheckBoxInRunDlg", nullptr, 1},
    {C, HKLM, kCrash, nullptr, nullptr, 0},
    {D, HKLM, kCrash, L"AutoReboot", nullptr, 0},
    {C, HKCU, kDesktop, nullptr, nullptr, 0},
    {S, HKCU, kDesktop, L"WaitToKillAppTimeout", L"4000", 0},
    {S, HKCU, kDesktop, L"AutoEndTasks", L"1", 0},
    {C, HKLM, kControl, nullptr, nullptr, 0},
    {S, HKLM, kControl, L"WaitToKillServiceTimeout", L"2000", 0},
    {C, HKLM, kWow, nullptr, nullptr, 0},
    {S, HKLM, kWow, L"DefaultSeparateVDM", L"Yes", 0},
    {C, HKLM, kDfrg, nullptr, nullptr, 0},
    {S, HKLM, kDfrg, L"Enable", L"Y", 0},
    {C, HKCU, kCuExplorer, nullptr, nullptr, 0},
    {D, HKCU, kCuExplorer, L"DesktopProcess", nullptr, 1},
    {C, HKU, kAdvanced, nullptr, nullptr, 0},
    {D, HKU, kAdvanced, L"SeparateProcess", nullptr, 1},
    {C, HKLM, kFileSystem, nullptr, nullptr, 0},
    {D, HKLM, kFileSystem, L"NtfsMftZoneReservation", nullptr, 4},
    {C, HKCU, kShell, nullptr, nullptr, 0},
    {D, HKCU, kShell, L"BagMRU Size", nullptr, 0x4E20},
    {C, HKCU, kAllFolders, nullptr, nullptr, 0},
    {S, HKCU, kAllFolders, L"FolderType", L"NotSpecified", 0},
    {C, HKCR, kOpen, nullptr, nullptr, 0},
    {S, HKCR, kOpen, L"", L"Edit With Notepad", 0},
    {C, HKCR, kCommand, nullptr, nullptr, 0},
    {S, HKCR, kCommand, L"", L"notepad.exe %1", 0},
    {C, HKCU, kCuPolicyExplorer, nullptr, nullptr, 0},
    {D, HKCU, kCuPolicyExplorer, L"NoResolveTrack", nullptr, 1},
    {C, HKLM, kDns, nullptr, nullptr, 0},
    {D, HKLM, kDns, L"MaxCacheTtl", nullptr, 0x3600},
};

const FlatCall kGeneralUnticked[] = {
    {C, HKLM, kMemory, nullptr, nullptr, 0},
    {D, HKLM, kMemory, L"DisablePagingExecutive", nullptr, 0},
    {D, HKLM, kMemory, L"LargeSystemCache", nullptr, 0},
    {D, HKLM, kMemory, L"NonPagedPoolQuota", nullptr, 0},
    {D, HKLM, kMemory, L"NonPagedPoolSize", nullptr, 0},
    {D, HKLM, kMemory, L"PagedPoolQuota", nullptr, 0},
    {D, HKLM, kMemory, L"PagedPoolSize", nullptr, 0},
    {X, HKLM, kMemory, L"SessionViewSize", nullptr, 0},
    {X, HKLM, kMemory, L"SessionPoolSize", nullptr, 0},
    {X, HKLM, kMemory, L"WriteWatch", nullptr, 0},
    {C, HKLM, kPolicySystem, nullptr, nullptr, 0},
    {D, HKLM, kPolicySystem, L"verbosestatus", nullptr, 0},
    {C, HKLM, kCompress, nullptr, nullptr, 0},
    {S, HKLM, kCompress, L"", L"{B50F5260-0C21-11D2-AB56-00A0C9082678}", 0},
    {C, HKLM, kLmPolicyExplorer, nullptr, nullptr, 0},
    {D, HKLM, kLmPolicyExplorer, L"MemCheckBoxInRunDlg", nullptr, 0},
    {C, HKLM, kCrash, nullptr, nullptr, 0},
    {D, HKLM, kCrash, L"AutoReboot", nullptr, 1},
    {C, HKCU, kDesktop, nullptr, nullptr, 0},
    {S, HKCU, kDesktop, L"WaitToKillAppTimeout", L"20000", 0},
    {S, HKCU, kDesktop, L"AutoEndTasks", L"0", 0},
    {C, HKLM, kControl, nullptr, nullptr, 0},
    {S, HKLM, kControl, L"WaitToKillServiceTimeout", L"20000", 0},
    {C, HKLM, kWow, nullptr, nullptr, 0},
    {S, HKLM, kWow, L"DefaultSeparateVDM", L"No", 0},
    {C, HKLM, kDfrg, nullptr, nullptr, 0},
    {S, HKLM, kDfrg, L"Enable", L"Y", 0},
    {C, HKCU, kCuExplorer, nullptr, nullptr, 0},
    {D, HKCU, kCuExplorer, L"DesktopProcess", nullptr, 0},
    {C, HKU, kAdvanced, nullptr, nullptr, 0},
    {D, HKU, kAdvanced, L"SeparateProcess", nullptr, 0},
    {C, HKLM, kFileSystem, nullptr, nullptr, 0},
    {D, HKLM, kFileSystem, L"NtfsMftZoneReservation", nullptr, 1},
    {C, HKCU, kShell, nullptr, nullptr, 0},
    {X, HKCU, kShell, L"BagMRU Size", nullptr, 0},
    {C, HKCU, kAllFolders, nullptr, nullptr, 0},
    {X, HKCU, kAllFolders, L"FolderType", nullptr, 0},
    {K, HKCR, kCommand, nullptr, nullptr, 0},
    {K, HKCR, kOpen, nullptr, nullptr, 0},
    {C, HKCU, kCuPolicyExplorer, nullptr, nullptr, 0},
    {D, HKCU, kCuPolicyExplorer, L"NoResolveTrack", nullptr, 0},
    {C, HKLM, kDns, nullptr, nullptr, 0},
    {D, HKLM, kDns, L"MaxCacheTtl", nullptr, 86400},
};

const wchar_t kTcpip[] = L"SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters";
const wchar_t kTerminal[] = L"SYSTEM\\CurrentControlSet\\Control\\Terminal Server";
const wchar_t kLanman[] = L"SYSTEM\\CurrentControlSet\\Services\\lanmanserver\\Parameters";
const wchar_t kMrxSmb[] = L"SYSTEM\\CurrentControlSet\\Services\\MRxSmb\\Parameters";
const wchar_t kStatMon[] = L"SYSTEM\\CurrentControlSet\\Control\\Network\\Connections\\StatMon";
const wchar_t kLanmanServer[] = L"SYSTEM\\CurrentControlSet\\Services\\LanmanServer\\Parameters";

const FlatCall kNetworkTicked[] = {
    {C, HKLM, kTcpip, nullptr, nullptr, 0},
    {D, HKLM, kTcpip, L"TcpMaxDataRetransmissions", nullptr, 0x10},
    {D, HKLM, kTcpip, L"KeepAliveTime", nullptr, 0x30000},
    {D, HKLM, kTcpip, L"KeepAliveInterval", nullptr, 0x1000},
    {C, HKLM, kTerminal, nullptr, nullptr, 0},
    {D, HKLM, kTerminal, L"KeepAliveEnable", nullptr, 1},
    {C, HKLM, kLanman, nullptr, nullptr, 0},
    {D, HKLM, kLanman, L"autodisconnect", nullptr, 0xFFFFFFFF},
    {D, HKLM, kLanman, L"EnableOplocks", nullptr, 0},
    {D, HKLM, kLanman, L"IRPStackSize", nullptr, 0x20},
    {D, HKLM, kLanman, L"SharingViolationDelay", nullptr, 0},
    {D, HKLM, kLanman, L"SharingViolationRetries", nullptr, 0},
    {D, HKLM, kLanman, L"Size", nullptr, 3},
    {C, HKLM, kMrxSmb, nullptr, nullptr, 0},
    {D, HKLM, kMrxSmb, L"oplocksdisabled", nullptr, 1},
    {C, HKLM, kTcpip, nullptr, nullptr, 0},
    {D, HKLM, kTcpip, L"Tcp1323Opts", nullptr, 0},
    {C, HKLM, kStatMon, nullptr, nullptr, 0},
    {D, HKLM, kStatMon, L"ShowLanErrors", nullptr, 1},
    {C, HKLM, kLanmanServer, nullptr, nullptr, 0},
    {D, HKLM, kLanmanServer, L"SMB2", nullptr, 0},
    {R, nullptr, nullptr, L"netsh", L"interface tcp set global autotuninglevel=disabled", 0},
    {R, nullptr, nullptr, L"netsh", L"interface tcp set global rss=disabled", 0},
};

const FlatCall kNetworkUnticked[] = {
    {C, HKLM, kTcpip, nullptr, nullptr, 0},
    {X, HKLM, kTcpip, L"TcpMaxDataRetransmissions", nullptr, 0},
    {X, HKLM, kTcpip, L"KeepAliveTime", nullptr, 0},
    {X, HKLM, kTcpip, L"KeepAliveInterval", nullptr, 0},
    {C, HKLM, kTerminal, nullptr, nullptr, 0},
    {X, HKLM, kTerminal, L"KeepAliveEnable", nullptr, 0},
    {C, HKLM, kLanman, nullptr, nullptr, 0},
    {X, HKLM, kLanman, L"autodisconnect", nullptr, 0},
    {X, HKLM, kLanman, L"EnableOplocks", nullptr, 0},
    {D, HKLM, kLanman, L"IRPStackSize", nullptr, 0xF},
    {D, HKLM, kLanman, L"SharingViolationDelay", nullptr, 0x200},
    {D, HKLM, kLanman, L"SharingViolationRetries", nullptr, 5},
    {D, HKLM, kLanman, L"Size", nullptr, 3},  // Vista and later; 1 on XP
    {C, HKLM, kMrxSmb, nullptr, nullptr, 0},
    {D, HKLM, kMrxSmb, L"oplocksdisabled", nullptr, 0},
    {C, HKLM, kTcpip, nullptr, nullptr, 0},
    {D, HKLM, kTcpip, L"Tcp1323Opts", nullptr, 3},
    {C, HKLM, kStatMon, nullptr, nullptr, 0},
    {D, HKLM, kStatMon, L"ShowLanErrors", nullptr, 0},
    {C, HKLM, kLanmanServer, nullptr, nullptr, 0},
    {D, HKLM, kLanmanServer, L"SMB2", nullptr, 1},
    {R, nullptr, nullptr, L"netsh", L"interface tcp set global autotuninglevel=normal", 0},
    {R, nullptr, nullptr, L"netsh", L"interface tcp set global rss=enabled", 0},
};

const FlatCall kServicesTicked[] = {
    {R, nullptr, nullptr, L"sc", L"config cisvc start= disabled", 0},
    {R, nullptr, nullptr, L"sc", L"config Wsearch start= disabled", 0},
    {R, nullptr, nullptr, L"sc", L"config helpsvc start= demand", 0},
    {R, nullptr, nullptr, L"sc", L"config Mcx2Svc start= disabled", 0},
    {R, nullptr, nullptr, L"sc", L"config ehRecvr start= disabled", 0},
    {R, nullptr, nullptr, L"sc", L"config ehSched start= disabled", 0},
    {R, nullptr, nullptr, L"sc", L"config ehstart start= disabled", 0},
    {R, nullptr, nullptr, L"sc", L"config WMPNetworkSvc start= disabled", 0},
    {R, nullptr, nullptr, L"sc", L"config RemoteRegistry start= disabled", 0},
    {R, nullptr, nullptr, L"sc", L"config stisvc start= demand", 0},
    {R, nullptr, nullptr, L"sc", L"config WerSvc start= disabled", 0},
    {R, nullptr, nullptr, L"sc", L"config ERSvc start= disabled", 0},
    {R, nullptr, nullptr, L"sc", L"config DPS start= disabled", 0},
    {R, nullptr, nullptr, L"sc", L"config fdPHost start= demand", 0},
    {R, nullptr, nullptr, L"sc", L"config SSDPSRV start= disabled", 0},
};

FlatCall kServicesUnticked[] = {
    {R, nullptr, nullptr, L"sc", L"config cisvc start= demand", 0},
    {R, nullptr, nullptr, L"sc", L"config Wsearch start= auto", 0},
    {R, nullptr, nullptr, L"sc", L"config helpsvc start= auto", 0},
    {R, nullptr, nullptr, L"sc", L"config Mcx2Svc start= demand", 0},
    {R, nullptr, nullptr, L"sc", L"config ehRecvr start= demand", 0},
    {R, nullptr, nullptr, L"sc", L"config ehSched start= demand", 0},
    {R, nullptr, nullptr, L"sc", L"config ehstart start= demand", 0},
    {R, nullptr, nullptr, L"sc", L"config WMPNetworkSvc start= demand", 0},
    // The service's own default on the Windows the prefix reports: set by ServicesCalls.
    {R, nullptr, nullptr, L"sc", nullptr, 0},
    {R, nullptr, nullptr, L"sc", L"config stisvc start= demand", 0},
    {R, nullptr, nullptr, L"sc", L"config WerSvc start= demand", 0},
    {R, nullptr, nullptr, L"sc", L"config ERSvc start= auto", 0},
    {R, nullptr, nullptr, L"sc", L"config DPS start= auto", 0},
    {R, nullptr, nullptr, L"sc", L"config fdPHost start= demand", 0},
    {R, nullptr, nullptr, L"sc", L"config SSDPSRV start= demand", 0},
};

const wchar_t kVisualEffects[] = L"\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\VisualEffects";
const wchar_t kUserDesktop[] = L"\\Control Panel\\Desktop";
const wchar_t kMetrics[] = L"\\Control Panel\\Desktop\\WindowMetrics";
const wchar_t kTheme[] = L"\\Software\\Microsoft\\Windows\\CurrentVersion\\ThemeManager";
const wchar_t kDwm[] = L"\\Software\\Microsoft\\Windows\\DWM";

// "UserPreferencesMask" as the four bytes in memory order: 90 12 03 80 / 9E 3E 07 80.
constexpr DWORD kMaskOff = 0x80031290, kMaskOn = 0x80073E9E;

const FlatCall kVisualTicked[] = {
    {C, HKU, kVisualEffects, nullptr, nullptr, 0},
    {D, HKU, kVisualEffects, L"VisualFXSetting", nullptr, 3},
    {C, HKU, kUserDesktop, nullptr, nullptr, 0},
    {S, HKU, kUserDesktop, L"DragFullWindows", L"0", 0},
    {B, HKU, kUserDesktop, L"UserPreferencesMask", nullptr, kMaskOff},
    {S, HKU, kUserDesktop, L"FontSmoothing", L"0", 0},
    {D, HKU, kUserDesktop, L"SmoothScroll", nullptr, 0},
    {C, HKU, kMetrics, nullptr, nullptr, 0},
    {S, HKU, kMetrics, L"MinAnimate", L"0", 0},
    {C, HKU, kAdvanced, nullptr, nullptr, 0},
    {D, HKU, kAdvanced, L"WebView", nullptr, 0},
    {D, HKU, kAdvanced, L"ListviewShadow", nullptr, 0},
    {D, HKU, kAdvanced, L"ListviewWatermark", nullptr, 0},
    {D, HKU, kAdvanced, L"TaskbarAnimations", nullptr, 0},
    {D, HKU, kAdvanced, L"ListviewAlphaSelect", nullptr, 0},
    {C, HKU, kTheme, nullptr, nullptr, 0},
    {S, HKU, kTheme, L"ThemeActive", L"0", 0},
    {C, HKU, kDwm, nullptr, nullptr, 0},
    {D, HKU, kDwm, L"CompositionPolicy", nullptr, 1},
};

const FlatCall kVisualUnticked[] = {
    {C, HKU, kVisualEffects, nullptr, nullptr, 0},
    {D, HKU, kVisualEffects, L"VisualFXSetting", nullptr, 3},
    {C, HKU, kUserDesktop, nullptr, nullptr, 0},
    {S, HKU, kUserDesktop, L"DragFullWindows", L"1", 0},
    {B, HKU, kUserDesktop, L"UserPreferencesMask", nullptr, kMaskOn},
    {S, HKU, kUserDesktop, L"FontSmoothing", L"2", 0},
    {D, HKU, kUserDesktop, L"SmoothScroll", nullptr, 1},
    {C, HKU, kMetrics, nullptr, nullptr, 0},
    {S, HKU, kMetrics, L"MinAnimate", L"1", 0},
    {C, HKU, kAdvanced, nullptr, nullptr, 0},
    {D, HKU, kAdvanced, L"WebView", nullptr, 1},
    {D, HKU, kAdvanced, L"ListviewShadow", nullptr, 1},
    {D, HKU, kAdvanced, L"ListviewWatermark", nullptr, 1},
    {D, HKU, kAdvanced, L"TaskbarAnimations", nullptr, 1},
    {D, HKU, kAdvanced, L"ListviewAlphaSelect", nullptr, 1},
    {C, HKU, kTheme, nullptr, nullptr, 0},
    {S, HKU, kTheme, L"ThemeActive", L"1", 0},
    {C, HKU, kDwm, nullptr, nullptr, 0},
    {D, HKU, kDwm, L"CompositionPolicy", nullptr, 0},
};

template <size_t N>
FlatList ListOf(const FlatCall (&calls)[N]) {
    return {calls, N};
}

}  // namespace

FlatList GeneralCalls(bool ticked) { return ticked ? ListOf(kGeneralTicked) : ListOf(kGeneralUnticked); }
FlatList NetworkCalls(bool ticked) { return ticked ? ListOf(kNetworkTicked) : ListOf(kNetworkUnticked); }
// Remote Registry's own default as Microsoft sets it: automatic on XP, Server 2003 and
// every server edition, manual on Vista and 7, disabled from Windows 8 on.
const wchar_t* RemoteRegistryDefault() {
    const WindowsVersion windows = RunningWindowsVersion();
    if (windows.productType != VER_NT_WORKSTATION || windows.major < 6) return L"config RemoteRegistry start= auto";
    if (windows.major == 6 && windows.minor < 2) return L"config RemoteRegistry start= demand";
    return L"config RemoteRegistry start= disabled";
}

FlatList ServicesCalls(bool ticked) {
    if (ticked) return ListOf(kServicesTicked);
    for (FlatCall& call : kServicesUnticked)
        if (!call.text) call.text = RemoteRegistryDefault();
    return ListOf(kServicesUnticked);
}
FlatList VisualCalls(bool ticked) { return ticked ? ListOf(kVisualTicked) : ListOf(kVisualUnticked); }
