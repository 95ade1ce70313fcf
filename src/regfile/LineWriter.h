#pragma once
// The lines of the backup file in the registry editor's import format. Pure functions:
// text or bytes in, one line out (without its CR LF), so that every form can be checked
// without a registry.
#include <windows.h>

#include <string>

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
