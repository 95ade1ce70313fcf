// Stands in for the system's shutdown tool in the test prefix: instead of restarting
// anything, it appends its arguments and its bitness to the file that the variable
// VELOTUNE_SHUTDOWN_RECORD names.
#include <windows.h>

#include <string>

int wmain() {
    wchar_t record[MAX_PATH] = {};
    if (!GetEnvironmentVariableW(L"VELOTUNE_SHUTDOWN_RECORD", record, MAX_PATH)) return 2;
    std::wstring line = GetCommandLineW();
    line += L" | bits " + std::to_wstring(sizeof(void*) * 8) + L"\r\n";
    HANDLE file = CreateFileW(record, FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 3;
    int size = WideCharToMultiByte(CP_UTF8, 0, line.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(size > 0 ? size - 1 : 0, '\0');
    WideCharToMultiByte(CP_UTF8, 0, line.c_str(), -1, &bytes[0], size, nullptr, nullptr);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    return 0;
}
