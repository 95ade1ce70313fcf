#include "platform/WindowsVersion.h"

namespace {
using RtlGetVersionFn = LONG(WINAPI*)(OSVERSIONINFOEXW*);
using IsWow64ProcessFn = BOOL(WINAPI*)(HANDLE, PBOOL);

WindowsVersion From(const OSVERSIONINFOEXW& info) {
    WindowsVersion version;
    version.major = info.dwMajorVersion;
    version.minor = info.dwMinorVersion;
    version.productType = info.wProductType;
    version.build = info.dwBuildNumber;
    return version;
}

bool Is64BitWindows() {
#ifdef _WIN64
    return true;
#else
    HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    if (!kernel) return false;
    auto isWow64Process = reinterpret_cast<IsWow64ProcessFn>(
        reinterpret_cast<void*>(GetProcAddress(kernel, "IsWow64Process")));
    BOOL wow64 = FALSE;
    return isWow64Process && isWow64Process(GetCurrentProcess(), &wow64) && wow64;
#endif
}

WindowsVersion Reported() {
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
}  // namespace

WindowsVersion RunningWindowsVersion() {
    // Asked once a run: every apply and every comparison makes a context that asks.
    static const WindowsVersion running = [] {
        WindowsVersion version = Reported();
        version.is64Bit = Is64BitWindows();
        return version;
    }();
    return running;
}
