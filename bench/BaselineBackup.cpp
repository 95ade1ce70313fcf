// The baseline of the backup row: the same 56 registry reads and the same 128 lines,
// from a flat list of entries, formatted into one buffer and written with one call,
// through a temporary file flushed and moved into place like the program's.
#include "BaselineBackup.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

enum Form : unsigned char { Dword, String, Default, Hex };

struct Entry {
    HKEY root;
    const char* rootName;
    const wchar_t* path;  // under HKEY_USERS: the text after the user's key
    const wchar_t* name;  // nullptr: the default value
    Form form;
};

#define LM HKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE"
#define CU HKEY_CURRENT_USER, "HKEY_CURRENT_USER"
#define CR HKEY_CLASSES_ROOT, "HKEY_CLASSES_ROOT"
#define US HKEY_USERS, "HKEY_USERS"
#define MEM L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management"
#define TCP L"SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters"
#define LAN L"SYSTEM\\CurrentControlSet\\Services\\lanmanserver\\Parameters"
#define ADV L"\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced"
#define DESK L"\\Control Panel\\Desktop"

const Entry kEntries[56] = {
    {LM, MEM, L"DisablePagingExecutive", Dword}, {LM, MEM, L"LargeSystemCache", Dword},
    {LM, MEM, L"NonPagedPoolQuota", Dword}, {LM, MEM, L"NonPagedPoolSize", Dword},
    {LM, MEM, L"PagedPoolQuota", Dword}, {LM, MEM, L"PagedPoolSize", Dword},
    {LM, MEM, L"SecondLevelDataCache", Dword}, {LM, MEM, L"PhysicalAddressExtension", Dword},
    {LM, MEM, L"SessionViewSize", Dword}, {LM, MEM, L"SessionPoolSize", Dword},
    {LM, MEM, L"WriteWatch", Dword},
    {LM, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\policies\\system", L"verbosestatus", Dword},
    {LM, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\VolumeCaches\\Compress old files",
     nullptr, Default},
    {LM, L"Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer", L"MemCheckBoxInRunDlg",
     Dword},
    {LM, L"SYSTEM\\CurrentControlSet\\Control\\CrashControl", L"AutoReboot", Dword},
    {CU, L"Control Panel\\Desktop", L"WaitToKillAppTimeout", String},
    {CU, L"Control Panel\\Desktop", L"AutoEndTasks", String},
    {LM, L"SYSTEM\\CurrentControlSet\\Control", L"WaitToKillServiceTimeout", String},
    {LM, L"SYSTEM\\CurrentControlSet\\Control\\WOW", L"DefaultSeparateVDM", String},
    {LM, L"SOFTWARE\\Microsoft\\Dfrg\\BootOptimizeFunction", L"Enable", String},
    {CU, L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer", L"DesktopProcess", Dword},
    {US, ADV, L"SeparateProcess", Dword},
    {LM, L"SYSTEM\\CurrentControlSet\\Control\\FileSystem", L"NtfsMftZoneReservation", Dword},
    {CU, L"Software\\Classes\\Local Settings\\Software\\Microsoft\\Windows\\Shell", L"BagMRU Size",
     Dword},
    {CU, L"Software\\Classes\\Local Settings\\Software\\Microsoft\\Windows\\Shell\\Bags\\AllFolders\\Shell",
     L"FolderType", String},
    {CR, L"*\\shell\\open", nullptr, Default},
    {CR, L"*\\shell\\open\\command", nullptr, Default},
    {CU, L"Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer", L"NoResolveTrack", Dword},
    {LM, L"SYSTEM\\CurrentControlSet\\Services\\Dnscache\\Parameters", L"MaxCacheTtl", Dword},
    {LM, TCP, L"TcpMaxDataRetransmissions", Dword}, {LM, TCP, L"KeepAliveTime", Dword},
    {LM, TCP, L"KeepAliveInterval", Dword},
    {LM, L"SYSTEM\\CurrentControlSet\\Control\\Terminal Server", L"KeepAliveEnable", Dword},
    {LM, LAN, L"autodisconnect", Dword}, {LM, LAN, L"EnableOplocks", Dword},
    {LM, LAN, L"IRPStackSize", Dword}, {LM, LAN, L"SharingViolationDelay", Dword},
    {LM, LAN, L"SharingViolationRetries", Dword}, {LM, LAN, L"Size", Dword},
    {LM, L"SYSTEM\\CurrentControlSet\\Services\\MRxSmb\\Parameters", L"oplocksdisabled", Dword},
    {LM, TCP, L"Tcp1323Opts", Dword},
    {LM, L"SYSTEM\\CurrentControlSet\\Control\\Network\\Connections\\StatMon", L"ShowLanErrors", Dword},
    {LM, L"SYSTEM\\CurrentControlSet\\Services\\LanmanServer\\Parameters", L"SMB2", Dword},
    {US, L"\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\VisualEffects", L"VisualFXSetting",
     Dword},
    {US, DESK, L"DragFullWindows", String}, {US, DESK, L"UserPreferencesMask", Hex},
    {US, DESK, L"FontSmoothing", String}, {US, DESK, L"SmoothScroll", Dword},
    {US, L"\\Control Panel\\Desktop\\WindowMetrics", L"MinAnimate", String},
    {US, ADV, L"WebView", Dword}, {US, ADV, L"ListviewShadow", Dword},
    {US, ADV, L"ListviewWatermark", Dword}, {US, ADV, L"TaskbarAnimations", Dword},
    {US, ADV, L"ListviewAlphaSelect", Dword},
    {US, L"\\Software\\Microsoft\\Windows\\CurrentVersion\\ThemeManager", L"ThemeActive", String},
    {US, L"\\Software\\Microsoft\\Windows\\DWM", L"CompositionPolicy", Dword},
};

const char kRule[] =
    ";-------------------------------------------------------------------------------------------"
    "------------------------";

// Appends text and CR LF to the output buffer.
struct Output {
    std::string text;
    void Line(const char* line) {
        text += line;
        text += "\r\n";
    }
    void Line(const std::string& line) { Line(line.c_str()); }
};

std::string Ansi(const wchar_t* text, int chars) {
    if (chars == 0) return std::string();
    int size = WideCharToMultiByte(CP_ACP, 0, text, chars, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<size_t>(size > 0 ? size : 0), '\0');
    if (size > 0) WideCharToMultiByte(CP_ACP, 0, text, chars, &result[0], size, nullptr, nullptr);
    return result;
}

void WriteEntry(Output& out, const Entry& entry, const std::wstring& userHiveKey) {
    std::wstring path = entry.root == HKEY_USERS ? userHiveKey + entry.path : entry.path;
    out.Line(std::string("[") + entry.rootName + "\\" + Ansi(path.c_str(), static_cast<int>(path.size())) +
             "]");

    BYTE data[1024] = {};
    DWORD type = 0, size = 0;
    HKEY key;
    if (RegOpenKeyExW(entry.root, path.c_str(), 0, KEY_READ | KEY_WOW64_64KEY, &key) == ERROR_SUCCESS) {
        size = sizeof(data);
        if (RegQueryValueExW(key, entry.name ? entry.name : L"", nullptr, &type, data, &size) !=
            ERROR_SUCCESS)
            size = 0, type = REG_NONE;
        RegCloseKey(key);
    }

    // The value as text, as the program reads it; binary data only for the hex form.
    std::string text;
    if (type == REG_DWORD && size >= 4) {
        char digits[9];
        DWORD number;
        memcpy(&number, data, 4);
        snprintf(digits, sizeof(digits), "%lX", static_cast<unsigned long>(number));
        text = digits;
    } else if ((type == REG_SZ || type == REG_EXPAND_SZ) && size >= sizeof(wchar_t)) {
        const wchar_t* chars = reinterpret_cast<const wchar_t*>(data);
        text = Ansi(chars, static_cast<int>(wcsnlen(chars, size / sizeof(wchar_t))));
    }

    const std::string name = entry.name ? Ansi(entry.name, static_cast<int>(wcslen(entry.name))) : "";
    const std::string deletion = "\"" + name + "\"=-";
    switch (entry.form) {
    case Dword:
        if (text.empty()) return out.Line(deletion);
        return out.Line("\"" + name + "\"=dword:" + std::string(8 - (text.size() > 8 ? 8 : text.size()), '0') + text);
    case String:
        if (text.empty()) return out.Line(deletion);
        return out.Line("\"" + name + "\"=\"" + text + "\"");
    case Default:
        return out.Line("@=\"" + text + "\"");
    case Hex: {
        if (type != REG_BINARY || size == 0) return out.Line(deletion);
        std::string line = "\"" + name + "\"=hex:";
        char pair[4];
        for (DWORD i = 0; i < size; ++i) {
            snprintf(pair, sizeof(pair), i + 1 < size ? "%02X," : "%02X", data[i]);
            line += pair;
        }
        return out.Line(line);
    }
    }
}

}  // namespace

bool BaselineBackup(const std::wstring& folder, const std::wstring& userHiveKey) {
    Output out;
    out.text.reserve(16384);
    wchar_t date[128] = L"", time[128] = L"";
    SYSTEMTIME now;
    GetLocalTime(&now);
    GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &now, nullptr, date, 128);
    GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &now, nullptr, time, 128);
    out.Line("Windows Registry Editor Version 5.00");
    out.Line("");
    out.Line(";Corvalen - Velotune Backup File " + Ansi(date, static_cast<int>(wcslen(date))) + " " +
             Ansi(time, static_cast<int>(wcslen(time))));
    out.Line("");
    const char* sections[3] = {";General Tweaks", ";Network Tweaks", ";Visual Tweaks"};
    for (int i = 0, section = 0; i < 56; ++i) {
        if (i == 0 || i == 29 || i == 43) {
            if (i != 0) {
                out.Line(kRule);
                out.Line("");
            }
            out.Line(sections[section++]);
            out.Line(kRule);
        }
        WriteEntry(out, kEntries[i], userHiveKey);
    }
    out.Line(kRule);
    out.Line("");

    const std::wstring target = folder + L"VLT_Backup.reg";
    const std::wstring temporary = target + L".tmp";
    HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    // Durable before it is put in place, never over an existing file, as the program's
    // writer makes it.
    BOOL ok = WriteFile(file, out.text.data(), static_cast<DWORD>(out.text.size()), &written, nullptr) &&
              FlushFileBuffers(file);
    CloseHandle(file);
    return ok && MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
}
