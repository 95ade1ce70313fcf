#pragma once
// settings.ini: every check box's state, one key per box, read and written through
// the system's profile-string functions one value per call. This module is the only
// code that touches the file, and it knows every section and key.
#include <string>

// ReadIni: the value stored under key in section, exactly as many characters as the
// system copied (4,096 at most); empty when the file, section or key is missing, or the
// path is too long for the profile functions.
std::wstring ReadIni(const std::wstring& section, const std::wstring& key, const std::wstring& path);
// WriteIni: stores value under key, creating file, section and key as needed. False, with
// the system's error code as the last error, when it failed; a path too long for the
// profile functions (which would drop the value and report success) fails with
// ERROR_FILENAME_EXCED_RANGE.
bool WriteIni(const std::wstring& section, const std::wstring& key, const std::wstring& value,
              const std::wstring& path);

// The settings file beside the executable: its folder followed by "\settings.ini".
std::wstring SettingsPath();

// A settings file that exists but cannot be read is not a missing one: its boxes would
// all read as their initial states.
enum class SettingsFileState { Readable, Missing, Unreadable };

// Looks at the settings file before the boxes are loaded and, when it can be read, keeps
// it open for reading (sharing reading and writing) until it goes, so that no other
// program can lock it away half-way through the loading.
class SettingsFileCheck {
public:
    explicit SettingsFileCheck(const std::wstring& path);
    ~SettingsFileCheck();
    SettingsFileCheck(const SettingsFileCheck&) = delete;
    SettingsFileCheck& operator=(const SettingsFileCheck&) = delete;

    SettingsFileState State() const { return state_; }
    // Why an Unreadable file cannot be read: the system's error code.
    unsigned long Error() const { return error_; }

private:
    SettingsFileState state_ = SettingsFileState::Missing;
    unsigned long error_ = 0;
    void* file_;
};

// One check box: the section it is saved in, its caption (which is also its key, with
// doubled ampersands kept), and its state before the file says otherwise.
struct BoxInfo {
    const wchar_t* section;
    const wchar_t* caption;
    int initial;
};

constexpr int kMainBoxCount = 4;
constexpr int kGeneralBoxCount = 15;
constexpr int kNetworkBoxCount = 7;
constexpr int kServicesBoxCount = 9;
constexpr int kVisualBoxCount = 17;
constexpr int kBoxCount = kMainBoxCount + kGeneralBoxCount + kNetworkBoxCount +
                          kServicesBoxCount + kVisualBoxCount;  // 52

// All 52 boxes in loading order: "Main" (Check1 to Check4), then "General",
// "Network", "Services" and "Visual", each from index 0 up.
extern const BoxInfo kBoxes[kBoxCount];

// The boxes of one category, as slices of kBoxes.
const BoxInfo* MainBoxInfo();      // kMainBoxCount entries
const BoxInfo* GeneralBoxInfo();   // kGeneralBoxCount entries
const BoxInfo* NetworkBoxInfo();   // kNetworkBoxCount entries
const BoxInfo* ServicesBoxInfo();  // kServicesBoxCount entries
const BoxInfo* VisualBoxInfo();    // kVisualBoxCount entries

// Converts a stored value to a box state. A whole decimal number gives 1 (ticked) when
// it is 1 and 0 (unticked) for any other number; anything else (empty text, letters,
// a fraction) gives false and the box keeps the state it had.
bool ParseBoxValue(const std::wstring& text, int& state);

// Loads one box from the file: ReadIni, then ParseBoxValue. True when the box was set.
bool LoadBox(const BoxInfo& box, const std::wstring& path, int& state);

// Saves one box: WriteIni with the box's section and caption and "1" or "0". When it
// fails, *error (when given) gets the system's error code, never 0.
bool SaveBox(const BoxInfo& box, int state, const std::wstring& path, unsigned long* error = nullptr);
