#include "regfile/LineReader.h"

#include "regfile/BackupEntries.h"
#include "regfile/LineWriter.h"
#include "regfile/ServiceEntries.h"
#include "platform/Files.h"

namespace {

int HexValue(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}

bool StartsWith(const std::wstring& text, const std::wstring& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

std::wstring AtLine(size_t index, const std::wstring& what) {
    return L"line " + std::to_wstring(index + 1) + L": " + what;
}

// Eight hexadecimal digits, as the writer pads every dword.
bool ParseDwordDigits(const std::wstring& digits, DWORD& number) {
    if (digits.size() != 8) return false;
    number = 0;
    for (wchar_t c : digits) {
        const int value = HexValue(c);
        if (value < 0) return false;
        number = number * 16 + static_cast<DWORD>(value);
    }
    return true;
}

// "XX,XX,...": two digits each; no bytes at all only where allowEmpty.
bool ParseHexBytes(const std::wstring& text, std::vector<BYTE>& bytes, bool allowEmpty = false) {
    bytes.clear();
    if (text.empty()) return allowEmpty;
    if (text.size() < 2 || (text.size() + 1) % 3 != 0) return false;
    for (size_t i = 0; i < text.size(); i += 3) {
        const int high = HexValue(text[i]);
        const int low = HexValue(text[i + 1]);
        if (high < 0 || low < 0 || (i + 2 < text.size() && text[i + 2] != L',')) return false;
        bytes.push_back(static_cast<BYTE>(high * 16 + low));
    }
    return true;
}

// A quoted text as the writer escapes it: a backslash only before a backslash or a
// double quote, and no bare double quote inside.
bool ParseQuoted(const std::wstring& quoted, std::wstring& text) {
    if (quoted.size() < 2 || quoted.front() != L'"' || quoted.back() != L'"') return false;
    text.clear();
    for (size_t i = 1; i + 1 < quoted.size(); ++i) {
        wchar_t c = quoted[i];
        if (c == L'"') return false;
        if (c == L'\\') {
            if (i + 2 >= quoted.size()) return false;
            c = quoted[++i];
            if (c != L'\\' && c != L'"') return false;
        }
        text += c;
    }
    return true;
}

bool IsTextType(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

// "hex(N):" as the writer writes a type: N in lower-case hexadecimal without leading
// zeros, the bytes after it; for a text type the bytes are ANSI text, read as the
// registry editor reads them. "hex(0N):" for a text type: the stored bytes themselves.
// Binary data has a line of its own ("hex:").
bool ParseTypedHex(const std::wstring& data, DWORD& type, std::vector<BYTE>& bytes) {
    if (!StartsWith(data, L"hex(")) return false;
    const size_t close = data.find(L"):");
    if (close == std::wstring::npos || close == 4 || close > 12) return false;
    std::wstring digits = data.substr(4, close - 4);
    const bool stored = digits.size() == 2 && digits[0] == L'0';
    if (stored) digits.erase(0, 1);
    if (digits.size() > 1 && digits[0] == L'0') return false;
    type = 0;
    for (wchar_t c : digits) {
        if (!((c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f'))) return false;
        type = type * 16 + static_cast<DWORD>(HexValue(c));
    }
    if (type == REG_BINARY || (stored && !IsTextType(type))) return false;
    if (!ParseHexBytes(data.substr(close + 2), bytes, true)) return false;
    if (stored || !IsTextType(type)) return true;
    // ANSI text, with the closing NUL the writer always gives it.
    if (bytes.empty() || bytes.back() != 0) return false;
    const int count = MultiByteToWideChar(CP_ACP, 0, reinterpret_cast<const char*>(bytes.data()),
                                          static_cast<int>(bytes.size()), nullptr, 0);
    if (count <= 0) return false;
    std::wstring wide(count, L'\0');
    MultiByteToWideChar(CP_ACP, 0, reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()),
                        &wide[0], count);
    bytes.assign(reinterpret_cast<const BYTE*>(wide.data()),
                 reinterpret_cast<const BYTE*>(wide.data()) + wide.size() * sizeof(wchar_t));
    return true;
}

// The value line of one entry: its own name, then one of the forms the writer uses for it.
std::wstring ParseValueLine(const std::wstring& line, size_t entryIndex, RecordedValue& value) {
    const BackupEntry& entry = kBackupEntries[entryIndex];
    const bool isDefault = entry.form == BackupForm::Default;
    const std::wstring name = isDefault ? L"@" : L"\"" + EscapeRegText(entry.valueName) + L"\"";
    if (!StartsWith(line, name + L"=")) return L"not the value " + name + L" that belongs here";
    const std::wstring data = line.substr(name.size() + 1);
    value.entry = entryIndex;
    if (data == L"-") {
        value.kind = RecordedValue::Kind::Absent;
        return std::wstring();
    }
    if (value.keyMissing) return L"a value for a key that the line before removes";
    if (StartsWith(data, L"dword:")) {
        value.kind = RecordedValue::Kind::Dword;
        if (ParseDwordDigits(data.substr(6), value.number)) return std::wstring();
        return L"a dword that is not eight hexadecimal digits";
    }
    if (StartsWith(data, L"hex:")) {
        value.kind = RecordedValue::Kind::Bytes;
        if (ParseHexBytes(data.substr(4), value.bytes, true)) return std::wstring();
        return L"hex data that is not bytes of two digits separated by commas";
    }
    if (StartsWith(data, L"hex(")) {
        value.kind = RecordedValue::Kind::Typed;
        if (ParseTypedHex(data, value.type, value.bytes)) return std::wstring();
        return L"typed hex data that is not a type and bytes as the program writes them";
    }
    value.kind = RecordedValue::Kind::Text;
    if (!ParseQuoted(data, value.text)) return L"text that is not quoted as the program quotes it";
    return std::wstring();
}

// The key line of an entry. Under HKEY_USERS the user's key comes first and may be any
// one key name (or none, when the backup found no user); it must be the same throughout.
std::wstring ParseKeyLine(const std::wstring& line, const BackupEntry& entry, bool& userKeySeen,
                          std::wstring& userKey, bool& keyMissing) {
    // Only a default entry records its key as missing: "[-" for "[".
    keyMissing = entry.form == BackupForm::Default && StartsWith(line, L"[-");
    const std::wstring open = keyMissing ? L"[-" : L"[";
    if (entry.root != kHkeyUsers) {
        if (line == open + KeyLine(entry, std::wstring()).substr(1)) return std::wstring();
        return L"not the key that belongs here";
    }
    const std::wstring head = open + std::wstring(RootName(entry.root)) + L"\\";
    const std::wstring tail = std::wstring(entry.path) + L"]";
    if (line.size() < head.size() + tail.size() || !StartsWith(line, head) ||
        line.compare(line.size() - tail.size(), tail.size(), tail) != 0)
        return L"not the key that belongs here";
    const std::wstring key = line.substr(head.size(), line.size() - head.size() - tail.size());
    if (key.find_first_of(L"\\[]") != std::wstring::npos) return L"not the key that belongs here";
    if (userKeySeen && key != userKey) return L"another user's key than the lines before";
    userKeySeen = true;
    userKey = key;
    return std::wstring();
}

// Lines 1 to 3: the header, an empty line, the comment with the date.
std::wstring ParseHead(const std::vector<std::wstring>& lines, size_t& at, std::wstring& recordedOn) {
    const std::wstring prefix = kBackupCommentPrefix;
    if (lines.size() < 3) return L"the file ends before its first lines";
    if (lines[0] != kBackupHeaderLine) return AtLine(0, L"not the registry editor's header");
    if (!lines[1].empty()) return AtLine(1, L"not empty");
    if (!StartsWith(lines[2], prefix)) return AtLine(2, L"not the program's backup comment");
    recordedOn = lines[2].substr(prefix.size());
    at = 3;
    return std::wstring();
}

// One expected line; the reason when the file ends or the line differs.
std::wstring Expect(const std::vector<std::wstring>& lines, size_t& at, const std::wstring& expected) {
    if (at >= lines.size()) return L"the file ends early, at line " + std::to_wstring(at + 1);
    if (lines[at] != expected) return AtLine(at, L"\"" + expected + L"\" expected");
    ++at;
    return std::wstring();
}

std::wstring ExpectEnd(const std::vector<std::wstring>& lines, size_t at) {
    if (at != lines.size()) return AtLine(at, L"a line after the end of the backup");
    return std::wstring();
}

// Automatic, manual or disabled: what a service (not a driver: boot and system start are
// theirs) can have. The catalogue names services only.
bool IsServiceStartType(DWORD start) {
    return start == SERVICE_AUTO_START || start == SERVICE_DEMAND_START || start == SERVICE_DISABLED;
}

std::wstring ParseServiceValue(const std::wstring& line, const wchar_t* name, DWORD& number) {
    const std::wstring prefix = L"\"" + std::wstring(name) + L"\"=dword:";
    if (!StartsWith(line, prefix) || !ParseDwordDigits(line.substr(prefix.size()), number))
        return std::wstring(L"not the ") + name + L" value as the program writes it";
    return std::wstring();
}

}  // namespace

int RecordedServices::InstalledCount() const {
    int count = 0;
    for (const RecordedService& service : services)
        if (service.installed) ++count;
    return count;
}

bool SplitFileLines(const std::string& bytes, std::vector<std::wstring>& lines) {
    lines.clear();
    size_t start = 0;
    while (start < bytes.size()) {
        const size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) return false;
        const std::string line = bytes.substr(start, end - start);
        if (line.find_first_of(std::string("\r\n\0", 3)) != std::string::npos) return false;
        lines.push_back(FromAnsi(line));
        start = end + 2;
    }
    return true;
}

std::wstring ParseRecordedValues(const std::string& bytes, RecordedValues& out) {
    out = RecordedValues();
    std::vector<std::wstring> lines;
    if (bytes.empty()) return L"the file is empty";
    if (!SplitFileLines(bytes, lines)) return L"the file is not text of lines ended by CR LF";
    size_t at = 0;
    std::wstring reason = ParseHead(lines, at, out.recordedOn);
    bool userKeySeen = false;
    for (size_t i = 0; reason.empty() && i < kBackupEntryCount; ++i) {
        const BackupEntry& entry = kBackupEntries[i];
        if (i == 0 || entry.section != kBackupEntries[i - 1].section) {
            if (i != 0) reason = Expect(lines, at, BackupRuleLine());
            if (reason.empty()) reason = Expect(lines, at, L"");
            if (reason.empty()) reason = Expect(lines, at, SectionTitle(entry.section));
            if (reason.empty()) reason = Expect(lines, at, BackupRuleLine());
            if (!reason.empty()) break;
        }
        if (at + 1 >= lines.size()) return L"the file ends early, at line " + std::to_wstring(lines.size() + 1);
        RecordedValue value;
        reason = ParseKeyLine(lines[at], entry, userKeySeen, out.userKey, value.keyMissing);
        if (!reason.empty()) return AtLine(at, reason);
        ++at;
        reason = ParseValueLine(lines[at], i, value);
        if (!reason.empty()) return AtLine(at, reason);
        ++at;
        out.values.push_back(value);
    }
    if (reason.empty()) reason = Expect(lines, at, BackupRuleLine());
    if (reason.empty()) reason = Expect(lines, at, L"");
    if (reason.empty()) reason = ExpectEnd(lines, at);
    if (!reason.empty()) out.values.clear();
    return reason;
}

std::wstring ParseRecordedServices(const std::string& bytes, const std::vector<std::wstring>& services,
                                   RecordedServices& out) {
    out = RecordedServices();
    std::vector<std::wstring> lines;
    if (bytes.empty()) return L"the file is empty";
    if (!SplitFileLines(bytes, lines)) return L"the file is not text of lines ended by CR LF";
    size_t at = 0;
    std::wstring reason = ParseHead(lines, at, out.recordedOn);
    if (reason.empty()) reason = Expect(lines, at, L"");
    if (reason.empty()) reason = Expect(lines, at, kServicesSectionTitle);
    if (reason.empty()) reason = Expect(lines, at, BackupRuleLine());
    for (size_t i = 0; reason.empty() && i < services.size(); ++i) {
        RecordedService service;
        service.name = services[i];
        if (at >= lines.size()) {
            reason = L"the file ends early, at line " + std::to_wstring(at + 1);
        } else if (lines[at] == ServiceMissingLine(service.name)) {
            ++at;
        } else if (lines[at] != ServiceKeyLine(service.name)) {
            reason = AtLine(at, L"not the service that belongs here (" + service.name + L")");
        } else if (++at >= lines.size()) {
            reason = L"the file ends early, at line " + std::to_wstring(at + 1);
        } else if (!(reason = ParseServiceValue(lines[at], kServiceStartName, service.start)).empty()) {
            reason = AtLine(at, reason);
        } else if (!IsServiceStartType(service.start)) {
            reason = AtLine(at, L"a start type that no service of the program has");
        } else {
            service.installed = true;
            ++at;
            if (at < lines.size() && StartsWith(lines[at], L"\"" + std::wstring(kServiceDelayedName) + L"\"")) {
                reason = ParseServiceValue(lines[at], kServiceDelayedName, service.delayed);
                if (!reason.empty()) reason = AtLine(at, reason);
                service.hasDelayed = true;
                ++at;
            }
        }
        out.services.push_back(service);
    }
    if (reason.empty()) reason = Expect(lines, at, BackupRuleLine());
    if (reason.empty()) reason = Expect(lines, at, L"");
    if (reason.empty()) reason = ExpectEnd(lines, at);
    if (!reason.empty()) out.services.clear();
    return reason;
}
