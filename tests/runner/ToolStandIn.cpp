// A recording stand-in for the system's command-line tools. Started with the variable
// VELOTUNE_TOOL_LOG naming a folder, it leaves one new file there, *.rec, holding its own
// bitness, its own path and its parameter text, as UTF-16 text:
//   64|C:\windows\system32\sc.exe|config cisvc start= auto
// Without the variable it does nothing, so a stand-in left behind harms no one.
#include <windows.h>

#include <string>

namespace {

// The command line less the program's own name and the blanks after it.
std::wstring ParameterText() {
    const wchar_t* p = GetCommandLineW();
    if (*p == L'"') {
        ++p;
        while (*p && *p != L'"') ++p;
        if (*p) ++p;
    } else {
        while (*p && *p != L' ' && *p != L'\t') ++p;
    }
    while (*p == L' ' || *p == L'\t') ++p;
    return p;
}

}  // namespace

int wmain() {
    wchar_t folder[MAX_PATH] = {};
    DWORD length = GetEnvironmentVariableW(L"VELOTUNE_TOOL_LOG", folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return 0;

    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring record = std::to_wstring(sizeof(void*) * 8) + L"|" + self + L"|" + ParameterText();

    // One file per start: the tools run side by side and must not share a file.
    wchar_t file[MAX_PATH] = {};
    if (!GetTempFileNameW(folder, L"run", 0, file)) return 1;
    HANDLE out = CreateFileW(file, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE) return 1;
    DWORD written = 0;
    DWORD bytes = static_cast<DWORD>(record.size() * sizeof(wchar_t));
    BOOL ok = WriteFile(out, record.data(), bytes, &written, nullptr);
    CloseHandle(out);
    if (!ok || written != bytes) return 1;
    // Readers take only *.rec files, which appear whole.
    return MoveFileW(file, (std::wstring(file) + L".rec").c_str()) ? 0 : 1;
}
