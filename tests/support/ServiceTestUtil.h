#pragma once
// The start types of the prefix's services for tests: read from the service manager or
// from the service's key, and set as the service control tool would.
#include <windows.h>

#include <string>
#include <vector>

namespace servicetest {

// The start type as the service manager reports it; 99 when it cannot be read.
inline DWORD StartTypeOf(const std::wstring& name) {
    DWORD start = 99;
    SC_HANDLE manager = OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT);
    SC_HANDLE service = manager ? OpenServiceW(manager, name.c_str(), SERVICE_QUERY_CONFIG) : nullptr;
    if (service) {
        DWORD needed = 0;
        QueryServiceConfigW(service, nullptr, 0, &needed);
        std::vector<BYTE> buffer(needed ? needed : 1);
        if (QueryServiceConfigW(service, reinterpret_cast<QUERY_SERVICE_CONFIGW*>(buffer.data()),
                                static_cast<DWORD>(buffer.size()), &needed))
            start = reinterpret_cast<QUERY_SERVICE_CONFIGW*>(buffer.data())->dwStartType;
        CloseServiceHandle(service);
    }
    if (manager) CloseServiceHandle(manager);
    return start;
}

// What the service control tool does on Windows; Wine's has no "config" command.
inline bool SetStartType(const std::wstring& name, DWORD start) {
    SC_HANDLE manager = OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT);
    SC_HANDLE service = manager ? OpenServiceW(manager, name.c_str(), SERVICE_CHANGE_CONFIG) : nullptr;
    const bool ok = service && ChangeServiceConfigW(service, SERVICE_NO_CHANGE, start, SERVICE_NO_CHANGE, nullptr,
                                                    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    if (service) CloseServiceHandle(service);
    if (manager) CloseServiceHandle(manager);
    return ok;
}

inline std::wstring ServiceKeyPath(const std::wstring& service) {
    return L"SYSTEM\\CurrentControlSet\\Services\\" + service;
}

// The start type as the service's key keeps it (what a restart would find); 99 when
// there is none.
inline DWORD StartValueOf(const std::wstring& service) {
    HKEY key = nullptr;
    DWORD value = 99;
    DWORD size = sizeof value;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, ServiceKeyPath(service).c_str(), 0, KEY_READ | KEY_WOW64_64KEY, &key) !=
        ERROR_SUCCESS)
        return value;
    if (RegQueryValueExW(key, L"Start", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS)
        value = 99;
    RegCloseKey(key);
    return value;
}

}  // namespace servicetest
