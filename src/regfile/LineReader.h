#pragma once
// The two backup files read back into rows. Pure functions: the bytes of a file in, the
// rows out, or the reason why the file is refused. A file is taken only when every line
// is one that the program itself writes, in the place where it writes it: another key,
// another value, a line out of place or a syntax of its own refuses the whole file.
#include <windows.h>

#include <string>
#include <vector>

// One value line of VLT_Backup.reg turned back into what it records.
struct RecordedValue {
    // Typed: bytes of the type given ("hex(N):"), written back as they are.
    enum class Kind { Dword, Text, Bytes, Typed, Absent };
    size_t entry = 0;  // its place in kBackupEntries
    Kind kind = Kind::Absent;
    DWORD number = 0;
    std::wstring text;
    std::vector<BYTE> bytes;
    DWORD type = REG_NONE;  // for Typed
    // The value's key did not exist either ("[-...]"): a key the apply made goes again.
    bool keyMissing = false;
};

struct RecordedValues {
    std::wstring recordedOn;  // the date and time of the comment line
    // The user's key that HKEY_USERS lines name; empty when the backup had none.
    std::wstring userKey;
    std::vector<RecordedValue> values;  // all 56, in file order
};

// One service of VLT_Backup_Services.reg.
struct RecordedService {
    std::wstring name;
    bool installed = false;  // false: the file says it was not installed
    DWORD start = 0;
    bool hasDelayed = false;
    DWORD delayed = 0;
};

struct RecordedServices {
    std::wstring recordedOn;
    std::vector<RecordedService> services;  // every service of the catalogue, in order
    int InstalledCount() const;
};

// The text of a file in the ANSI code page cut into its lines: every line, the last
// one too, ends in CR LF; no other CR, LF or NUL. False when the bytes are not such text.
bool SplitFileLines(const std::string& bytes, std::vector<std::wstring>& lines);

// Reads VLT_Backup.reg. Empty on success; otherwise the reason, naming the line.
std::wstring ParseRecordedValues(const std::string& bytes, RecordedValues& out);

// Reads VLT_Backup_Services.reg for the given services (the catalogue's, in order).
std::wstring ParseRecordedServices(const std::string& bytes, const std::vector<std::wstring>& services,
                                   RecordedServices& out);
