#include "platform/WindowsVersion.h"

namespace {
using RtlGetVersionFn = LONG(WINAPI*)(OSVERSIONINFOEXW*);

WindowsVersion From(const OSVERSIONINFOEXW& info) {
    WindowsVersion version;
    version.major = info.dwMajorVersion;
    version.minor = info.dwMinorVersion;
    version.productType = info.wProductType;
    return version;
}
}  // namespace

WindowsVersion RunningWindowsVersion() {
    OSVERSIONINFOEXW info = {};
    info.dwOSVersionInfoSize = sizeof(info);
    if (HMODULE ntdll = GetModuleHandleW(L"ntdll.dll")) {
        auto rtlGetVersion = reinterpret_cast<RtlGetVersionFn>(
            reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")));
        if (rtlGetVersion && rtlGetVersion(&info) == 0) return From(info);
    }
    info = {};
    info.dwOSVersionInfoSize = sizeof(info);
    if (GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&info))) return From(info);
    return WindowsVersion{};
}
