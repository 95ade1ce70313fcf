#include "regfile/LineWriter.h"
#include "regfile/ServiceEntries.h"

#include <vector>

namespace {

// Text of one to eight hexadecimal digits: what a dword line can carry unchanged.
bool IsDwordText(const std::wstring& text) {
    if (text.empty() || text.size() > 8) return false;
    for (wchar_t c : text)
        if (HexDigitValue(c) < 0) return false;
    return true;
}

std::wstring QuotedName(BackupForm form, const std::wstring& valueName) {
    if (form == BackupForm::Default) return L"@";
    return L"\"" + EscapeRegText(valueName) + L"\"";
}

// name=hex: and the bytes as two upper-case digits each, separated by commas.
std::wstring HexLine(const std::wstring& name, const std::vector<BYTE>& bytes) {
    static const wchar_t kDigits[] = L"0123456789ABCDEF";
    std::wstring line = name + L"=hex:";
    line.reserve(line.size() + bytes.size() * 3);
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i != 0) line += L',';
        line += kDigits[bytes[i] >> 4];
        line += kDigits[bytes[i] & 0xF];
    }
    return line;
}

// The value's text up to the first character that cannot stand in a quoted line of
// the file: a NUL (after which come a multi-string's further items, or a doubled
// terminator) or a line break (the rest would be read as lines of their own).
std::wstring ValueText(const RegValue& value) {
    const std::wstring& text = value.text();
    return text.substr(0, text.find_first_of(std::wstring(L"\0\r\n", 3)));
}

}  // namespace

const std::wstring& BackupRuleLine() {
    static const std::wstring line = L";" + std::wstring(115, L'-');
    return line;
}

const wchar_t* SectionTitle(BackupSection section) {
    switch (section) {
    case BackupSection::General: return L";General Tweaks";
    case BackupSection::Network: return L";Network Tweaks";
    case BackupSection::Visual: return L";Visual Tweaks";
    }
    return L"";
}

const wchar_t* RootName(LONG root) {
    switch (root) {
    case kHkeyClassesRoot: return L"HKEY_CLASSES_ROOT";
    case kHkeyCurrentUser: return L"HKEY_CURRENT_USER";
    case kHkeyLocalMachine: return L"HKEY_LOCAL_MACHINE";
    case kHkeyUsers: return L"HKEY_USERS";
    }
    return L"";
}

std::wstring EntryKeyPath(const BackupEntry& entry, const std::wstring& userHiveKey) {
    if (entry.root == kHkeyUsers) return userHiveKey + entry.path;
    return entry.path;
}

std::wstring KeyLine(const BackupEntry& entry, const std::wstring& userHiveKey) {
    return L"[" + std::wstring(RootName(entry.root)) + L"\\" + EntryKeyPath(entry, userHiveKey) +
           L"]";
}

std::wstring CommentLine(const SYSTEMTIME& date, const SYSTEMTIME& time) {
    wchar_t dateText[128] = {};
    wchar_t timeText[128] = {};
    if (!GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &date, nullptr, dateText, 128))
        dateText[0] = L'\0';
    if (!GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &time, nullptr, timeText, 128)) timeText[0] = L'\0';
    return std::wstring(kBackupCommentPrefix) + dateText + L" " + timeText;
}

std::wstring FormatDword(const std::wstring& text) {
    if (text.size() > 8) return std::wstring();
    return std::wstring(8 - text.size(), L'0') + text;
}

std::wstring EscapeRegText(const std::wstring& text) {
    std::wstring out;
    out.reserve(text.size());
    for (wchar_t c : text) {
        if (c == L'\\' || c == L'"') out += L'\\';
        out += c;
    }
    return out;
}

std::wstring ValueLine(BackupForm form, const std::wstring& valueName, const RegValue& value) {
    const std::wstring name = QuotedName(form, valueName);
    if (value.IsBytes() && !value.bytes().empty())
        return HexLine(name, value.bytes());

    const std::wstring text = ValueText(value);
    if (text.empty()) return form == BackupForm::Default ? L"@=\"\"" : name + L"=-";
    // A number stays a number whatever the entry's form: as a quoted string it would
    // come back from an import as text.
    if ((form == BackupForm::Dword || value.IsDword()) && IsDwordText(text))
        return name + L"=dword:" + FormatDword(text);
    return name + L"=\"" + EscapeRegText(text) + L"\"";
}

std::wstring ServiceKeyLine(const std::wstring& service) {
    return L"[HKEY_LOCAL_MACHINE\\" + std::wstring(kServicesKeyParent) + L"\\" + service + L"]";
}

std::wstring ServiceMissingLine(const std::wstring& service) {
    return L";Service not installed: " + service;
}
