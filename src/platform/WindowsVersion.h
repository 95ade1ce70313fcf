#pragma once
// The version of the Windows the program runs on, as the system itself reports it.
#include <windows.h>

struct WindowsVersion {
    DWORD major = 0;
    DWORD minor = 0;
    BYTE productType = VER_NT_WORKSTATION;  // VER_NT_WORKSTATION, _SERVER or _DOMAIN_CONTROLLER
};

// RtlGetVersion of ntdll, found at run time: unlike GetVersionEx it tells the truth
// whatever the manifest's list of supported systems says. GetVersionEx where ntdll lacks
// it; major 0 when neither answers.
WindowsVersion RunningWindowsVersion();
