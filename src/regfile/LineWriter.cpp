#include "regfile/LineWriter.h"
#include "regfile/ServiceEntries.h"

#include <cstring>
#include <vector>

#include "platform/Files.h"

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

// name=hex: (or hex(N): for a type of its own) and the bytes as two upper-case digits
// each, separated by commas.
std::wstring HexLine(const std::wstring& name, const std::vector<BYTE>& bytes, const std::wstring& prefix = L"hex:") {
    static const wchar_t kDigits[] = L"0123456789ABCDEF";
    std::wstring line = name + L"=" + prefix;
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

bool PlainText(const std::vector<BYTE>& data, std::wstring& text) {
    text.clear();
    if (data.size() < sizeof(wchar_t) || data.size() % sizeof(wchar_t) != 0) return false;
    const size_t count = data.size() / sizeof(wchar_t) - 1;
    std::wstring stored(count + 1, L'\0');
    memcpy(&stored[0], data.data(), data.size());
    if (stored[count] != L'\0') return false;
    stored.resize(count);
    if (stored.find_first_of(std::wstring(L"\0\r\n", 3)) != std::wstring::npos) return false;
    if (!stored.empty()) {
        BOOL lost = FALSE;
        const int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, stored.data(), static_cast<int>(count),
                                             nullptr, 0, nullptr, &lost);
        if (size <= 0 || lost) return false;
        std::string ansi(size, '\0');
        WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, stored.data(), static_cast<int>(count), &ansi[0], size,
                            nullptr, &lost);
        if (lost || FromAnsi(ansi) != stored) return false;
    }
    text = stored;
    return true;
}

std::wstring RecordedKeyLine(const BackupEntry& entry, const std::wstring& userHiveKey, const StoredValue& stored) {
    if (entry.form == BackupForm::Default && stored.state == StoredValue::State::KeyMissing)
        return L"[-" + std::wstring(RootName(entry.root)) + L"\\" + EntryKeyPath(entry, userHiveKey) + L"]";
    return KeyLine(entry, userHiveKey);
}

bool AnsiTextBytes(const std::vector<BYTE>& data, std::string& ansi) {
    ansi.clear();
    if (data.size() < sizeof(wchar_t) || data.size() % sizeof(wchar_t) != 0) return false;
    std::wstring wide(data.size() / sizeof(wchar_t), L'\0');
    memcpy(&wide[0], data.data(), data.size());
    if (wide.back() != L'\0') return false;  // the import would add the missing NUL
    BOOL lost = FALSE;
    const int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, &lost);
    if (size <= 0 || lost) return false;
    ansi.assign(size, '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()), &ansi[0], size,
                        nullptr, &lost);
    if (lost) return false;
    const int back = MultiByteToWideChar(CP_ACP, 0, ansi.data(), size, nullptr, 0);
    std::wstring again(back > 0 ? back : 0, L'\0');
    if (back > 0) MultiByteToWideChar(CP_ACP, 0, ansi.data(), size, &again[0], back);
    return again == wide;
}

std::wstring RecordedValueLine(BackupForm form, const std::wstring& valueName, const StoredValue& stored) {
    const std::wstring name = QuotedName(form, valueName);
    if (stored.state != StoredValue::State::Present) return name + L"=-";
    std::wstring text;
    switch (stored.type) {
    case REG_DWORD:
        if (stored.data.size() == sizeof(DWORD)) {
            DWORD number = 0;
            memcpy(&number, stored.data.data(), sizeof number);
            return name + L"=dword:" + FormatDword(FormatHexDword(number));
        }
        break;
    case REG_BINARY: return HexLine(name, stored.data);
    case REG_SZ:
        if (PlainText(stored.data, text)) return name + L"=\"" + EscapeRegText(text) + L"\"";
        [[fallthrough]];  // text of another shape
    case REG_EXPAND_SZ:
    case REG_MULTI_SZ: {
        // The import reads the bytes of text types in an ANSI file as ANSI text.
        std::string ansi;
        if (AnsiTextBytes(stored.data, ansi))
            return HexLine(name, std::vector<BYTE>(ansi.begin(), ansi.end()),
                           L"hex(" + std::to_wstring(stored.type) + L"):");
        // What ANSI cannot hold goes as the stored bytes, marked by a leading zero in the
        // type: the restore puts them back exactly; no import of an ANSI file can.
        return HexLine(name, stored.data, L"hex(0" + std::to_wstring(stored.type) + L"):");
    }
    }
    static const wchar_t kDigits[] = L"0123456789abcdef";
    std::wstring type;
    for (DWORD rest = stored.type; rest || type.empty(); rest >>= 4) type.insert(type.begin(), kDigits[rest & 15]);
    return HexLine(name, stored.data, L"hex(" + type + L"):");
}
