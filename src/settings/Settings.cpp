#include "settings/Settings.h"

#include <windows.h>

#include <vector>

#include "platform/Files.h"

namespace {
constexpr wchar_t kMain[] = L"Main";
constexpr wchar_t kGeneral[] = L"General";
constexpr wchar_t kNetwork[] = L"Network";
constexpr wchar_t kServices[] = L"Services";
constexpr wchar_t kVisual[] = L"Visual";
}  // namespace

const BoxInfo kBoxes[kBoxCount] = {
    {kMain, L"General Tweaks", 1},
    {kMain, L"Networking Tweaks", 1},
    {kMain, L"Services Tweaks", 1},
    {kMain, L"Visual Tweaks", 1},

    {kGeneral, L"Memory Tweaks - Cuts Down How Often Windows Accesses The Hard Drive", 0},
    {kGeneral, L"Show Details When Booting or Shutting Down", 0},
    {kGeneral, L"Remove Compress Old Files From Disk Cleanup", 0},
    {kGeneral, L"Add Run in Separate Memory Space Check Box to Run Dialog Box", 0},
    {kGeneral, L"Disable Automatic Restart in The Event of a BSOD (Blue Screen Of Death)", 0},
    {kGeneral, L"Speed up Shutdown - Auto Kill Hung Programs && Services", 0},
    {kGeneral, L"Opens 16-bit Apps in a Separate Memory Space", 0},
    {kGeneral, L"Place Boot Files Optimally on the Hard Drive For Faster Boots", 0},
    {kGeneral, L"Launch Windows Desktop in a Separate Process", 0},
    {kGeneral, L"Disable MFT Fragmentation", 0},
    {kGeneral, L"Modify the Folder Storage Space to 20,000", 0},
    {kGeneral, L"Turn Off Folder Auto Template Discovery", 0},
    {kGeneral, L"All Items Have an \"Edit With Notepad\" on Right-Click Menu", 0},
    {kGeneral, L"Disable Tracking of Broken Shortcut Links", 0},
    {kGeneral, L"Keep Positive Entries in DNS Cache For 4 Hours Instead of 24 Hours", 0},

    {kNetwork, L"Keep Remote Desktop/Terminal Server From Disconnecting", 0},
    {kNetwork, L"Improve Network File Sharing", 0},
    {kNetwork, L"Disable TCP Timestamps (Can Improve Network Speed On Some Networks)", 0},
    {kNetwork, L"Show Lan Errors In Network Status Window", 0},
    {kNetwork, L"Improve File Share Access In Mixed Operating System Environment", 0},
    {kNetwork, L"Disable Windows Network Auto Tuning", 0},
    {kNetwork, L"Keep TCP Working When Using Internet Connection Sharing", 0},

    {kServices, L"Search Indexer - Disabled", 0},
    {kServices, L"Help Service - Manual", 0},
    {kServices, L"Windows Media Center Services - Disabled", 0},
    {kServices, L"Remote Registry - Disabled", 0},
    {kServices, L"Windows Image Acquisition (WIA) - Manual", 0},
    {kServices, L"Error Reporting - Disabled", 0},
    {kServices, L"Diagnostic Policy - Disabled", 0},
    {kServices, L"Function Discovery Provider Host - Manual", 0},
    {kServices, L"SSDP Discovery - Disabled", 0},

    {kVisual, L"Disable Animate windows when minimizing and maximizing", 0},
    {kVisual, L"Disable Fade or slide menus into view", 0},
    {kVisual, L"Disable Fade or slide ToolTips into view", 0},
    {kVisual, L"Disable Fade out menu items after clicking", 0},
    {kVisual, L"Disable Show shadows under menus", 0},
    {kVisual, L"Disable Show shadows under mouse pointer", 0},
    {kVisual, L"Disable Show translucent selection rectangle", 0},
    {kVisual, L"Disable Show window contents while dragging", 0},
    {kVisual, L"Disable Slide open combo boxes", 0},
    {kVisual, L"Disable Slide taskbar buttons", 0},
    {kVisual, L"Disable Smooth edges of screen fonts", 0},
    {kVisual, L"Disable Smooth-scroll list boxes", 0},
    {kVisual, L"Disable Use a background image for each folder type", 0},
    {kVisual, L"Disable Use common tasks in folders", 0},
    {kVisual, L"Disable Use drop shadows for icon labels on the desktop", 0},
    {kVisual, L"Disable Use visual styles on windows and buttons", 0},
    {kVisual, L"Disable Desktop Composition", 0},
};

const BoxInfo* MainBoxInfo() { return kBoxes; }
const BoxInfo* GeneralBoxInfo() { return MainBoxInfo() + kMainBoxCount; }
const BoxInfo* NetworkBoxInfo() { return GeneralBoxInfo() + kGeneralBoxCount; }
const BoxInfo* ServicesBoxInfo() { return NetworkBoxInfo() + kNetworkBoxCount; }
const BoxInfo* VisualBoxInfo() { return ServicesBoxInfo() + kServicesBoxCount; }

namespace {
// The profile functions take paths of fewer than MAX_PATH characters.
bool TooLongForProfile(const std::wstring& path) { return path.size() >= MAX_PATH; }

// The form of a path that the file functions take at any length.
std::wstring LongForm(const std::wstring& path) {
    if (path.size() < MAX_PATH || path.rfind(L"\\\\?\\", 0) == 0) return path;
    if (path.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + path.substr(2);
    return L"\\\\?\\" + path;
}
}  // namespace

std::wstring ReadIni(const std::wstring& section, const std::wstring& key, const std::wstring& path) {
    if (TooLongForProfile(path)) return std::wstring();
    std::vector<wchar_t> buffer(4096, L'\0');
    DWORD copied = GetPrivateProfileStringW(section.c_str(), key.c_str(), L"", buffer.data(),
                                            static_cast<DWORD>(buffer.size()), path.c_str());
    return std::wstring(buffer.data(), copied);
}

bool WriteIni(const std::wstring& section, const std::wstring& key, const std::wstring& value,
              const std::wstring& path) {
    if (TooLongForProfile(path)) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return false;
    }
    return WritePrivateProfileStringW(section.c_str(), key.c_str(), value.c_str(), path.c_str()) != FALSE;
}

std::wstring SettingsPath() { return GetProgramFolder() + L"\\settings.ini"; }

SettingsFileCheck::SettingsFileCheck(const std::wstring& path) : file_(INVALID_HANDLE_VALUE) {
    const std::wstring longForm = LongForm(path);
    const DWORD attributes = GetFileAttributesW(longForm.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return;  // Missing
        state_ = SettingsFileState::Unreadable;
        error_ = error;
        return;
    }
    state_ = SettingsFileState::Unreadable;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        // Opening a folder as a file is refused; that refusal is the reason given.
        error_ = ERROR_ACCESS_DENIED;
        return;
    }
    if (TooLongForProfile(path)) {
        error_ = ERROR_FILENAME_EXCED_RANGE;
        return;
    }
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error_ = GetLastError();
        if (error_ == 0) error_ = ERROR_ACCESS_DENIED;
        return;
    }
    file_ = file;
    state_ = SettingsFileState::Readable;
}

SettingsFileCheck::~SettingsFileCheck() {
    if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
}

bool ParseBoxValue(const std::wstring& text, int& state) {
    size_t pos = 0;
    if (pos < text.size() && (text[pos] == L'+' || text[pos] == L'-')) ++pos;
    if (pos == text.size()) return false;  // empty, or a sign alone
    for (size_t i = pos; i < text.size(); ++i)
        if (text[i] < L'0' || text[i] > L'9') return false;
    // Only exactly 1 ticks a box; leading zeros ("01") still name the number 1.
    size_t first = text.find_first_not_of(L'0', pos);
    bool isOne = first != std::wstring::npos && text.compare(first, std::wstring::npos, L"1") == 0 &&
                 text[0] != L'-';
    state = isOne ? 1 : 0;
    return true;
}

bool LoadBox(const BoxInfo& box, const std::wstring& path, int& state) {
    return ParseBoxValue(ReadIni(box.section, box.caption, path), state);
}

bool SaveBox(const BoxInfo& box, int state, const std::wstring& path, unsigned long* error) {
    if (WriteIni(box.section, box.caption, state == 1 ? L"1" : L"0", path)) return true;
    const DWORD code = GetLastError();
    if (error) *error = code ? code : ERROR_WRITE_FAULT;
    return false;
}
