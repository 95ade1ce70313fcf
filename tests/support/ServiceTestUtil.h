#pragma once
// Services of the prefix's own service manager for tests: made for one test and deleted
// afterwards, their start type read and set as the service control tool would.
#include <windows.h>

#include <string>
#include <vector>

namespace servicetest {

class TestService {
public:
    TestService(const std::wstring& name, DWORD start) : name_(name) {
        SC_HANDLE manager = OpenSCManagerW(nullptr, nullptr, SC_MANAGER_ALL_ACCESS);
        if (!manager) {
            error_ = GetLastError();
            return;
        }
        // The same name deleted by the test before goes only when the last handle to it
        // is closed, which a process still ending may hold a little longer.
        for (int attempt = 0; attempt < 100 && !created_; ++attempt) {
            SC_HANDLE service = CreateServiceW(manager, name.c_str(), name.c_str(), SERVICE_ALL_ACCESS,
                                               SERVICE_WIN32_OWN_PROCESS, start, SERVICE_ERROR_NORMAL,
                                               L"C:\\windows\\system32\\notepad.exe", nullptr, nullptr, nullptr,
                                               nullptr, nullptr);
            created_ = service != nullptr;
            error_ = created_ ? 0 : GetLastError();
            if (service) CloseServiceHandle(service);
            if (error_ != ERROR_SERVICE_MARKED_FOR_DELETE && error_ != ERROR_SERVICE_EXISTS) break;
            Sleep(100);
        }
        CloseServiceHandle(manager);
    }
    ~TestService() {
        SC_HANDLE manager = OpenSCManagerW(nullptr, nullptr, SC_MANAGER_ALL_ACCESS);
        SC_HANDLE service = manager && created_ ? OpenServiceW(manager, name_.c_str(), DELETE) : nullptr;
        if (service) {
            DeleteService(service);
            CloseServiceHandle(service);
        }
        if (manager) CloseServiceHandle(manager);
    }
    TestService(const TestService&) = delete;
    TestService& operator=(const TestService&) = delete;
    bool created() const { return created_; }
    // Why it could not be made: the system's error code.
    DWORD error() const { return error_; }

private:
    std::wstring name_;
    bool created_ = false;
    DWORD error_ = 0;
};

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

}  // namespace servicetest
