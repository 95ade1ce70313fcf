#pragma once
// The temporary name that a writer naming its files after the process would use for path
// in this process: the process id in hexadecimal, which anyone can foresee and plant.
#include <windows.h>

#include <string>

inline std::wstring ForeseeableTemporaryName(const std::wstring& path) {
    std::wstring id;
    for (DWORD pid = GetCurrentProcessId(); pid || id.empty(); pid >>= 4)
        id.insert(id.begin(), L"0123456789abcdef"[pid & 15]);
    return path + L"." + id + L".tmp";
}
