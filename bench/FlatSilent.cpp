// The floor of the silent run with the default selection: one flat function that makes
// the calls `velotune.exe /silent` must make, in the same order, with bare Windows calls.
// It loads the same system libraries, makes a hidden window, finds the user's key under
// HKEY_USERS, looks for settings.ini and reads the 52 boxes from it, makes sure of the
// backup folder and checks that the two backup files are the program's own, then, for
// all four categories with every tweak unticked (the default selection), reads each
// target, makes the registry calls and starts the 17 tools, reads each target again,
// writes a result file in place, and ends on the same 2-second timer.
//
// Started by the benchmark from the program's own folder, so it finds the same (missing)
// settings.ini and the same backup folder. It writes its result file under a name of its
// own beside the program's.
#include <windows.h>
#include <aclapi.h>
#include <commctrl.h>
#include <sddl.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cwchar>
#include <string>

#include "FlatCalls.h"
#include "settings/Settings.h"

namespace {

// Starts each tool as the program does: the 64-bit system folder's file, by the shell.
class ShellRunner : public CommandRunner {
public:
    ShellRunner() { GetSystemDirectoryW(system_, MAX_PATH); }
    bool RunProgram(const std::wstring& file, const std::wstring& parameters) override {
        const std::wstring path = std::wstring(system_) + L"\\" + file + L".exe";
        return reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", path.c_str(), parameters.c_str(),
                                                       nullptr, SW_SHOWMINIMIZED)) > 32;
    }

private:
    wchar_t system_[MAX_PATH] = L"";
};

// The last loaded hive whose name is longer than 25 characters and is no _Classes key.
std::wstring UserHiveKey() {
    std::wstring found;
    wchar_t name[256];
    for (DWORD i = 0;; ++i) {
        DWORD length = 256;
        if (RegEnumKeyExW(HKEY_USERS, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        if (length > 25 && (length < 8 || _wcsicmp(name + length - 8, L"_Classes") != 0)) found = name;
    }
    return found;
}

// The owner and access list of a file, read as the program reads them to trust it.
void ReadSecurity(const std::wstring& path) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetNamedSecurityInfoW(const_cast<wchar_t*>(path.c_str()), SE_FILE_OBJECT,
                              OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, nullptr, nullptr, nullptr,
                              nullptr, &descriptor) == ERROR_SUCCESS)
        LocalFree(descriptor);
}

void MakeFolderPath(const std::wstring& folder) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(
            L"D:P(A;OICI;FA;;;BA)(A;OICI;FA;;;SY)(A;OICI;FRFX;;;WD)", SDDL_REVISION_1, &descriptor, nullptr))
        return;
    SECURITY_ATTRIBUTES security = {sizeof security, descriptor, FALSE};
    for (size_t pos = 0; pos < folder.size(); ++pos)
        if (folder[pos] == L'\\' && pos > 0 && folder[pos - 1] != L':')
            CreateDirectoryW(folder.substr(0, pos).c_str(), &security);
    GetFileAttributesW(folder.c_str());
    LocalFree(descriptor);
}

// One line a target, of the length of a result file's line.
std::string ResultLines(const FlatList* lists, size_t count) {
    std::string bytes = "\xEF\xBB\xBF" "Category,Tweak,Target,Before,After,Result\r\n";
    char line[640];
    for (size_t l = 0; l < count; ++l)
        for (size_t i = 0; i < lists[l].count; ++i) {
            const FlatCall& call = lists[l].calls[i];
            if (call.op == FlatOp::CreateKey) continue;
            _snprintf(line, sizeof(line), "Category %u,Tweak %u,%ls\\%ls,%lu,%lu,unchanged\r\n",
                      static_cast<unsigned>(l), static_cast<unsigned>(i), call.path ? call.path : L"",
                      call.name ? call.name : L"", call.number, call.number);
            line[sizeof(line) - 1] = '\0';
            bytes += line;
        }
    return bytes;
}

void PutInPlace(const std::wstring& path, const std::string& bytes) {
    const std::wstring temporary = path + L".tmp";
    HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    FlushFileBuffers(file);
    CloseHandle(file);
    MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_WRITE_THROUGH | MOVEFILE_REPLACE_EXISTING);
}

LRESULT CALLBACK FlatProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER) {
        KillTimer(window, 1);
        DestroyWindow(window);
        return 0;
    }
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    wchar_t program[MAX_PATH];
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    std::wstring settings = program;
    settings = settings.substr(0, settings.find_last_of(L'\\') + 1) + L"settings.ini";
    wchar_t common[MAX_PATH];
    SHGetSpecialFolderPathW(nullptr, common, CSIDL_COMMON_APPDATA, FALSE);

    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = FlatProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = L"VelotuneBenchFlatSilent";
    if (!RegisterClassW(&windowClass)) return 1;
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"Flat", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU,
                                  0, 0, 756, 582, nullptr, nullptr, instance, nullptr);
    if (!window) return 1;

    const std::wstring userKey = UserHiveKey();
    if (GetFileAttributesW(settings.c_str()) != INVALID_FILE_ATTRIBUTES) {
        HANDLE file = CreateFileW(settings.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                                  nullptr);
        if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    }
    wchar_t value[4096];
    for (const BoxInfo& box : kBoxes)
        GetPrivateProfileStringW(box.section, box.caption, L"", value, 4096, settings.c_str());

    const std::wstring folder = std::wstring(common) + L"\\Corvalen\\Velotune\\";
    MakeFolderPath(folder);
    for (const wchar_t* name : {L"VLT_Backup.reg", L"VLT_Backup_Services.reg"}) {
        const std::wstring path = folder + name;
        if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) ReadSecurity(path);
        GetFileAttributesW(path.c_str());
    }
    GetFileAttributesW((folder + L"VLT_Backup.reg").c_str());

    // The default selection: every category, every tweak unticked.
    ShellRunner runner;
    const FlatList lists[] = {GeneralCalls(false), NetworkCalls(false), ServicesCalls(false), VisualCalls(false)};
    for (const FlatList& list : lists) {
        ReadFlatTargets(list, userKey);
        RunFlatCalls(list, userKey, runner);
        ReadFlatTargets(list, userKey);
    }
    PutInPlace(folder + L"VLT_FlatApply.csv", ResultLines(lists, 4));

    SetTimer(window, 1, 2000, nullptr);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
