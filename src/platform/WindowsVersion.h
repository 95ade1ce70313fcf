#pragma once
// The version of the Windows the program runs on, as the system itself reports it.
#include <windows.h>

struct WindowsVersion {
    DWORD major = 0;
    DWORD minor = 0;
    BYTE productType = VER_NT_WORKSTATION;  // VER_NT_WORKSTATION, _SERVER or _DOMAIN_CONTROLLER
    DWORD build = 0;
    bool is64Bit = false;  // the Windows, not the process
};

// RtlGetVersion of ntdll, found at run time: unlike GetVersionEx it tells the truth
// whatever the manifest's list of supported systems says. GetVersionEx where ntdll lacks
// it; major 0 when neither answers. 64-bit when the process is, or when a 32-bit process
// runs under WoW64 (IsWow64Process, found at run time: XP before SP2 lacks it). Asked
// of the system on the first call; later calls give the same answer.
WindowsVersion RunningWindowsVersion();
