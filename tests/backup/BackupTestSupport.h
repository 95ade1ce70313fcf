#pragma once
// Helpers of the backup tests: values exactly as the registry stores them, a guard that
// puts every recorded value back, a fresh user key, a throwaway folder.
#include <windows.h>

#include "FolderEntries.h"

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "regfile/BackupEntries.h"

// A realistic user key; Wine's own is too short to count as one.
constexpr const wchar_t* kTestUserKey = L"S-1-5-21-3623811015-3361044348-30300820-1013";

// A value as stored: its type and bytes, or absent.
struct RawValue {
    bool present = false;
    DWORD type = REG_NONE;
    std::vector<BYTE> data;

    bool operator==(const RawValue& other) const {
        return present == other.present && (!present || (type == other.type && data == other.data));
    }
    bool operator!=(const RawValue& other) const { return !(*this == other); }
};
void PrintTo(const RawValue& value, std::ostream* out);

RawValue Absent();
RawValue Dword(DWORD number);
// Text data with its terminating NUL (two for a multi-string, whose items the text
// separates by NUL characters).
RawValue Sz(const std::wstring& text);
RawValue ExpandSz(const std::wstring& text);
RawValue MultiSz(const std::wstring& items);
RawValue Binary(std::vector<BYTE> bytes);

// A value for each of the 56 entries, of every type and shape a PC may hold (missing,
// empty, odd sizes, text the file's code page lacks, line breaks): what a backup must give
// back exactly, through the registry editor's import and through the restore.
std::vector<RawValue> EveryKindOfValue();

// The entry's key below its root, with the test user key for HKEY_USERS rows.
std::wstring TestKeyPath(const BackupEntry& entry);

// Reads and writes in the 64-bit view, as the program does. Writing an absent value
// deletes it (and creates no key); writing a present one creates its key first.
RawValue ReadRaw(LONG root, const std::wstring& path, const std::wstring& name);
bool WriteRaw(LONG root, const std::wstring& path, const std::wstring& name, const RawValue& value);
RawValue ReadEntry(const BackupEntry& entry);
bool WriteEntry(const BackupEntry& entry, const RawValue& value);

bool KeyExists(LONG root, const std::wstring& path);
// Deletes the key with everything below it.
void DeleteKeyTree(LONG root, const std::wstring& path);

// Records every backed-up value and which of their keys are missing; puts the values
// back and removes the keys that were missing when it ends.
class RecordedValuesGuard {
public:
    RecordedValuesGuard();
    ~RecordedValuesGuard();
    RecordedValuesGuard(const RecordedValuesGuard&) = delete;
    RecordedValuesGuard& operator=(const RecordedValuesGuard&) = delete;

private:
    std::vector<RawValue> saved_;
    std::vector<std::pair<LONG, std::wstring>> missingKeys_;
};

// The test user key under HKEY_USERS, empty at the start and removed at the end.
class FreshUserKey {
public:
    FreshUserKey();
    ~FreshUserKey();
    FreshUserKey(const FreshUserKey&) = delete;
    FreshUserKey& operator=(const FreshUserKey&) = delete;
    bool created() const { return created_; }

private:
    bool created_ = false;
};

// A new folder below the temporary folder, removed with its contents at the end.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    // Without a trailing backslash.
    const std::wstring& path() const { return path_; }

private:
    std::wstring path_;
};

// The whole file; empty when it cannot be read.
std::string ReadFileBytes(const std::wstring& path);
// The lines of text whose every line ends in CR LF; false when one does not.
bool SplitCrLfLines(const std::string& bytes, std::vector<std::string>& lines);
