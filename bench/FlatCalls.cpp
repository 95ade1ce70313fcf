// Runs the flat call lists with bare Windows calls: the floor that the appliers are
// measured against.
#include "FlatCalls.h"

#include <cwchar>

namespace {

using DisableFn = BOOL(WINAPI*)(PVOID*);
using RevertFn = BOOL(WINAPI*)(PVOID);
using DeleteKeyExFn = LONG(WINAPI*)(HKEY, LPCWSTR, REGSAM, DWORD);

// The newer functions, looked up once, as the program does.
struct NewerFunctions {
    DisableFn disable;
    RevertFn revert;
    DeleteKeyExFn deleteKeyEx;
    NewerFunctions() {
        HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
        HMODULE advapi = GetModuleHandleW(L"advapi32.dll");
        disable = reinterpret_cast<DisableFn>(
            reinterpret_cast<void*>(GetProcAddress(kernel, "Wow64DisableWow64FsRedirection")));
        revert = reinterpret_cast<RevertFn>(
            reinterpret_cast<void*>(GetProcAddress(kernel, "Wow64RevertWow64FsRedirection")));
        deleteKeyEx = reinterpret_cast<DeleteKeyExFn>(
            reinterpret_cast<void*>(GetProcAddress(advapi, "RegDeleteKeyExW")));
    }
};
const NewerFunctions kNewer;

// The full path of a call: under HKEY_USERS the user's key comes first.
const wchar_t* FullPath(const FlatCall& call, const std::wstring& userHiveKey, wchar_t* buffer,
                        size_t size) {
    if (call.root != HKEY_USERS) return call.path;
    _snwprintf(buffer, size, L"%ls%ls", userHiveKey.c_str(), call.path);
    buffer[size - 1] = L'\0';
    return buffer;
}

LONG SetValue(HKEY root, const wchar_t* path, const wchar_t* name, DWORD type, const void* data,
              DWORD size) {
    HKEY key;
    LONG status = RegOpenKeyExW(root, path, 0, KEY_WRITE | KEY_WOW64_64KEY, &key);
    if (status != ERROR_SUCCESS) return status;
    status = RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size);
    RegCloseKey(key);
    return status;
}

void ReadValue(HKEY root, const wchar_t* path, const wchar_t* name) {
    HKEY key;
    if (RegOpenKeyExW(root, path, 0, KEY_QUERY_VALUE | KEY_WOW64_64KEY, &key) != ERROR_SUCCESS) return;
    BYTE data[1024];
    DWORD type = 0, size = sizeof(data);
    RegQueryValueExW(key, name, nullptr, &type, data, &size);
    RegCloseKey(key);
}

}  // namespace

void RunFlatCalls(const FlatList& list, const std::wstring& userHiveKey, CommandRunner& runner) {
    PVOID redirection = nullptr;
    const BOOL off = kNewer.disable && kNewer.disable(&redirection);
    wchar_t buffer[512];
    for (size_t i = 0; i < list.count; ++i) {
        const FlatCall& call = list.calls[i];
        if (call.op == FlatOp::Run) {
            runner.RunProgram(call.name, call.text);
            continue;
        }
        const wchar_t* path = FullPath(call, userHiveKey, buffer, 512);
        switch (call.op) {
        case FlatOp::CreateKey: {
            HKEY key;
            DWORD disposition;
            if (RegCreateKeyExW(call.root, path, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                KEY_ALL_ACCESS | KEY_WOW64_64KEY, nullptr, &key,
                                &disposition) == ERROR_SUCCESS)
                RegCloseKey(key);
            break;
        }
        case FlatOp::SetText:
            SetValue(call.root, path, call.name, REG_SZ, call.text,
                     static_cast<DWORD>((wcslen(call.text) + 1) * sizeof(wchar_t)));
            break;
        case FlatOp::SetDword:
            SetValue(call.root, path, call.name, REG_DWORD, &call.number, sizeof(DWORD));
            break;
        case FlatOp::SetBinary:
            SetValue(call.root, path, call.name, REG_BINARY, &call.number, sizeof(DWORD));
            break;
        case FlatOp::DeleteValue: {
            HKEY key;
            if (RegOpenKeyExW(call.root, path, 0, KEY_ALL_ACCESS | KEY_WOW64_64KEY, &key) ==
                ERROR_SUCCESS) {
                RegDeleteValueW(key, call.name);
                RegCloseKey(key);
            }
            break;
        }
        case FlatOp::DeleteKey:
            if (kNewer.deleteKeyEx)
                kNewer.deleteKeyEx(call.root, path, KEY_WOW64_64KEY, 0);
            else
                RegDeleteKeyW(call.root, path);
            break;
        case FlatOp::Run:
            break;
        }
    }
    if (off) kNewer.revert(redirection);
}

std::vector<std::wstring> Snapshot(const FlatList& list, const std::wstring& userHiveKey) {
    std::vector<std::wstring> lines;
    wchar_t buffer[512];
    for (size_t i = 0; i < list.count; ++i) {
        const FlatCall& call = list.calls[i];
        if (call.op == FlatOp::Run) continue;
        const wchar_t* path = FullPath(call, userHiveKey, buffer, 512);
        std::wstring line = path;
        HKEY key;
        if (RegOpenKeyExW(call.root, path, 0, KEY_READ | KEY_WOW64_64KEY, &key) != ERROR_SUCCESS) {
            lines.push_back(line + L" (no key)");
            continue;
        }
        if (call.name) {
            BYTE data[1024];
            DWORD type = 0, size = sizeof(data);
            line += L" | ";
            line += call.name;
            if (RegQueryValueExW(key, call.name, nullptr, &type, data, &size) == ERROR_SUCCESS) {
                wchar_t hex[4];
                line += L" type " + std::to_wstring(type) + L":";
                for (DWORD b = 0; b < size; ++b) {
                    _snwprintf(hex, 4, L"%02X", data[b]);
                    line += hex;
                }
            } else {
                line += L" (no value)";
            }
        }
        RegCloseKey(key);
        lines.push_back(line);
    }
    return lines;
}

void ReadFlatTargets(const FlatList& list, const std::wstring& userHiveKey) {
    wchar_t buffer[512];
    for (size_t i = 0; i < list.count; ++i) {
        const FlatCall& call = list.calls[i];
        if (call.op == FlatOp::CreateKey) continue;
        if (call.op == FlatOp::Run) {
            wchar_t service[64];
            if (std::wcscmp(call.name, L"sc") != 0 || std::swscanf(call.text, L"config %63ls", service) != 1)
                continue;
            _snwprintf(buffer, 512, L"SYSTEM\\CurrentControlSet\\Services\\%ls", service);
            buffer[511] = L'\0';
            HKEY key;
            if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, buffer, 0, KEY_QUERY_VALUE | KEY_WOW64_64KEY, &key) !=
                ERROR_SUCCESS)
                continue;
            BYTE data[64];
            DWORD type = 0, size = sizeof(data);
            RegQueryValueExW(key, L"Start", nullptr, &type, data, &size);
            size = sizeof(data);
            RegQueryValueExW(key, L"DelayedAutostart", nullptr, &type, data, &size);
            RegCloseKey(key);
            continue;
        }
        const wchar_t* path = call.path;
        if (call.root == HKEY_USERS) {
            _snwprintf(buffer, 512, L"%ls%ls", userHiveKey.c_str(), call.path);
            buffer[511] = L'\0';
            path = buffer;
        }
        if (call.op == FlatOp::DeleteKey) {
            HKEY key;
            if (RegOpenKeyExW(call.root, path, 0, KEY_QUERY_VALUE | KEY_WOW64_64KEY, &key) == ERROR_SUCCESS)
                RegCloseKey(key);
            continue;
        }
        ReadValue(call.root, path, call.name);
    }
}
