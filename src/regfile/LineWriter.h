#pragma once
// The lines of the backup file in the registry editor's import format. Pure functions:
// text or bytes in, one line out (without its CR LF), so that every form can be checked
// without a registry.
#include <windows.h>

#include <string>
#include <vector>

#include "regfile/BackupEntries.h"
#include "registry/RegistryRoutines.h"

constexpr const wchar_t* kBackupHeaderLine = L"Windows Registry Editor Version 5.00";
constexpr const wchar_t* kBackupCommentPrefix = L";Corvalen - Velotune Backup File ";

// ";" and 115 hyphens.
const std::wstring& BackupRuleLine();

// ";General Tweaks", ";Network Tweaks", ";Visual Tweaks".
const wchar_t* SectionTitle(BackupSection section);

// "HKEY_LOCAL_MACHINE" and the like; empty for a value that is no predefined root.
const wchar_t* RootName(LONG root);

// The entry's key below its root: for HKEY_USERS rows the user's key comes first.
std::wstring EntryKeyPath(const BackupEntry& entry, const std::wstring& userHiveKey);

// "[" root name "\" path "]".
std::wstring KeyLine(const BackupEntry& entry, const std::wstring& userHiveKey);

// The comment line: the date in the user's short date format, one blank, and the time
// in the user's long time format. Date and time are read separately by the caller.
std::wstring CommentLine(const SYSTEMTIME& date, const SYSTEMTIME& time);
// The comment line for the clock as it stands (read twice: date, then time).
std::wstring CurrentCommentLine();

// The text padded on the left with "0" to eight characters; empty text when it is
// longer than eight.
std::wstring FormatDword(const std::wstring& text);

// Text between double quotes in the import format: each backslash doubled and each
// double quote preceded by a backslash.
std::wstring EscapeRegText(const std::wstring& text);

// The value line of an entry for what was read from the registry. The form decides
// the line whenever the data fits it. Data that the form cannot carry is recorded as
// what it is, so that the import gives it back instead of deleting it: bytes as a hex
// line, a REG_DWORD as a dword line, and text that is no dword of one to eight
// hexadecimal digits as a string line. A dword line keeps the digits as they were read.
// Text is taken up to its first NUL or line break, which a quoted line cannot hold.
std::wstring ValueLine(BackupForm form, const std::wstring& valueName, const RegValue& value);

// A value as the backup finds it: its exact type and bytes, or missing, or missing with
// its whole key.
struct StoredValue {
    enum class State { Present, Missing, KeyMissing };
    State state = State::Missing;
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};

// True, with the text, when REG_SZ data is text that a quoted line gives back exactly:
// one closing NUL and no other, no line break, and nothing the file's ANSI code page
// would change.
bool PlainText(const std::vector<BYTE>& data, std::wstring& text);

// The key line of an entry for what was found. A default entry whose key was missing
// gets "[-" instead of "[": the key that an apply makes for it is to go again, and the
// registry editor's import removes it too.
std::wstring RecordedKeyLine(const BackupEntry& entry, const std::wstring& userHiveKey, const StoredValue& stored);

// True, with the bytes, when text data (REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ) converts
// to the ANSI code page and back unchanged, closing NUL included: the registry editor reads
// the bytes of a text type in an ANSI file as ANSI text.
bool AnsiTextBytes(const std::vector<BYTE>& data, std::string& ansi);

// The value line of an entry that gives back exactly what was found. The lines that
// already did so stay as they were: a REG_DWORD as "dword:" and eight upper-case digits,
// REG_BINARY as "hex:", REG_SZ of plain text quoted. A missing value is a deletion ("=-",
// for the default value "@=-" too); any other data is "hex(N):" with the type N in
// lower-case hexadecimal and the bytes as stored, as the registry editor writes them, but
// for text types the bytes of the text in the ANSI code page, as the registry editor reads
// them from an ANSI file. Text data that ANSI cannot hold (other characters, an odd size,
// no closing NUL) is "hex(0N):", the stored bytes: exact for the restore only.
std::wstring RecordedValueLine(BackupForm form, const std::wstring& valueName, const StoredValue& stored);
