// Stands in for the program that the shell starts to show a folder (Wine's explorer.exe)
// in the test prefix: instead of opening a window, it appends its own path and its
// command line to the file that the variable VELOTUNE_OPEN_RECORD names, as UTF-8:
//   C:\windows\syswow64\explorer.exe|"C:\windows\syswow64\explorer.exe" "C:\folder\"
// Without the variable it does nothing.
#include <windows.h>

#include <string>

int wmain() {
    wchar_t record[MAX_PATH] = {};
    if (!GetEnvironmentVariableW(L"VELOTUNE_OPEN_RECORD", record, MAX_PATH)) return 2;
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::wstring line = std::wstring(self) + L"|" + GetCommandLineW() + L"\r\n";
    HANDLE file = CreateFileW(record, FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 3;
    const int size = WideCharToMultiByte(CP_UTF8, 0, line.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(size > 0 ? size - 1 : 0, '\0');
    WideCharToMultiByte(CP_UTF8, 0, line.c_str(), -1, &bytes[0], size, nullptr, nullptr);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    return 0;
}
