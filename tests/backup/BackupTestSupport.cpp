#include "BackupTestSupport.h"

#include "RegTestUtil.h"

#include <algorithm>
#include <set>

#include "regfile/LineWriter.h"
#include "platform/Files.h"
#include "registry/RegistryRoutines.h"

namespace {

using regtest::Key;

RawValue TextValue(DWORD type, std::wstring text, size_t nuls) {
    text.append(nuls, L'\0');
    const BYTE* bytes = reinterpret_cast<const BYTE*>(text.data());
    return RawValue{true, type, std::vector<BYTE>(bytes, bytes + text.size() * sizeof(wchar_t))};
}

}  // namespace

void PrintTo(const RawValue& value, std::ostream* out) {
    if (!value.present) {
        *out << "(absent)";
        return;
    }
    *out << "type " << value.type << ", bytes";
    static const char kDigits[] = "0123456789ABCDEF";
    for (BYTE b : value.data) *out << ' ' << kDigits[b >> 4] << kDigits[b & 0xF];
}

RawValue Absent() { return RawValue(); }

RawValue Dword(DWORD number) {
    const BYTE* bytes = reinterpret_cast<const BYTE*>(&number);
    return RawValue{true, REG_DWORD, std::vector<BYTE>(bytes, bytes + sizeof(number))};
}

RawValue Sz(const std::wstring& text) { return TextValue(REG_SZ, text, 1); }
RawValue ExpandSz(const std::wstring& text) { return TextValue(REG_EXPAND_SZ, text, 1); }
RawValue MultiSz(const std::wstring& items) { return TextValue(REG_MULTI_SZ, items, 2); }
RawValue Binary(std::vector<BYTE> bytes) { return RawValue{true, REG_BINARY, std::move(bytes)}; }

std::wstring TestKeyPath(const BackupEntry& entry) { return EntryKeyPath(entry, kTestUserKey); }

RawValue ReadRaw(LONG root, const std::wstring& path, const std::wstring& name) {
    Key key;
    if (RegOpenKeyExW(RootKeyHandle(root), path.c_str(), 0, KEY_READ | KEY_WOW64_64KEY, key.put()) !=
        ERROR_SUCCESS)
        return Absent();
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExW(key.get(), name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return Absent();
    RawValue value{true, type, std::vector<BYTE>(size)};
    if (RegQueryValueExW(key.get(), name.c_str(), nullptr, &type, value.data.data(), &size) !=
        ERROR_SUCCESS)
        return Absent();
    value.data.resize(size);
    return value;
}

bool WriteRaw(LONG root, const std::wstring& path, const std::wstring& name, const RawValue& value) {
    Key key;
    if (!value.present) {
        if (RegOpenKeyExW(RootKeyHandle(root), path.c_str(), 0, KEY_ALL_ACCESS | KEY_WOW64_64KEY,
                          key.put()) != ERROR_SUCCESS)
            return true;  // no key, no value
        LONG result = RegDeleteValueW(key.get(), name.c_str());
        return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND;
    }
    if (RegCreateKeyExW(RootKeyHandle(root), path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS | KEY_WOW64_64KEY, nullptr, key.put(), nullptr) != ERROR_SUCCESS)
        return false;
    return RegSetValueExW(key.get(), name.c_str(), 0, value.type,
                          value.data.empty() ? nullptr : value.data.data(),
                          static_cast<DWORD>(value.data.size())) == ERROR_SUCCESS;
}

std::vector<RawValue> EveryKindOfValue() {
    const std::vector<BYTE> mask = {0x9E, 0x3E, 0x07, 0x80, 0x12, 0x00, 0x00, 0x00};
    const std::wstring twoItems(L"Y\0second", 8);
    const std::wstring themeName = L"Th\u00E8me \u4E2D";
    const std::wstring editor = L"\"C:\\Program Files\\Editor\\edit.exe\" \"%1\"";
    return {
        Dword(0),  // 1
        Dword(1),  // 2
        Absent(),  // 3
        Dword(0xFFFFFFFF),  // 4
        Dword(20000),  // 5
        Absent(),  // 6
        Dword(0x80000000),  // 7
        Absent(),  // 8
        Dword(48),  // 9
        Sz(L"Yes"),  // 10
        Sz(L"1234567890"),  // 11
        Dword(1),  // 12
        // A missing default value (and, in the prefix, its key) stays missing.
        Absent(),  // 13
        // A dword entry holding the text "1" keeps it as text.
        Sz(L"1"),  // 14
        Binary({0x01, 0x02}),  // 15
        Sz(L"20000"),  // 16
        // Empty text is a value of its own.
        Sz(L""),  // 17
        Sz(L"say \"C:\\x\""),  // 18
        Absent(),  // 19
        // Every type comes back as the type it was, with its bytes.
        MultiSz(twoItems),  // 20
        Dword(0),  // 21
        Dword(1),  // 22
        RawValue{true, REG_QWORD, {1, 2, 3, 4, 5, 6, 7, 8}},  // 23
        Dword(10000),  // 24
        // Expandable text stays unexpanded.
        ExpandSz(L"%VT_BACKUP_DIR%\\Temp"),  // 25
        Sz(L"Open"),  // 26
        Sz(editor),  // 27
        RawValue{true, REG_NONE, {}},  // 28
        Dword(86400),  // 29
        Dword(5),  // 30
        Dword(300000),  // 31
        Binary({}),  // 32
        Dword(1),  // 33
        Dword(0xFFFFFFFF),  // 34
        Absent(),  // 35
        Dword(32),  // 36
        Dword(0),  // 37
        Absent(),  // 38
        Dword(3),  // 39
        Dword(1),  // 40
        Absent(),  // 41
        Dword(0),  // 42
        Dword(0),  // 43
        Dword(2),  // 44
        Sz(L"1"),  // 45
        Binary(mask),  // 46
        Sz(L"2"),  // 47
        Absent(),  // 48
        // Text with a line break, whole.
        Sz(L"line1\r\nline2"),  // 49
        Dword(0),  // 50
        Absent(),  // 51
        Dword(0),  // 52
        Dword(1),  // 53
        Absent(),  // 54
        // The file is ANSI text: what the code page lacks goes as the text's bytes.
        Sz(themeName),  // 55
        Dword(1),  // 56
    };
}

RawValue ReadEntry(const BackupEntry& entry) {
    return ReadRaw(entry.root, TestKeyPath(entry), entry.valueName);
}

bool WriteEntry(const BackupEntry& entry, const RawValue& value) {
    return WriteRaw(entry.root, TestKeyPath(entry), entry.valueName, value);
}

bool KeyExists(LONG root, const std::wstring& path) { return regtest::KeyExists(RootKeyHandle(root), path); }

void DeleteKeyTree(LONG root, const std::wstring& path) { regtest::DeleteTree(RootKeyHandle(root), path); }

RecordedValuesGuard::RecordedValuesGuard() {
    std::set<std::pair<LONG, std::wstring>> missing;
    for (const BackupEntry& entry : kBackupEntries) {
        saved_.push_back(ReadEntry(entry));
        // The key and every key above it that is missing now.
        std::wstring path = TestKeyPath(entry);
        for (size_t pos = path.find(L'\\');; pos = path.find(L'\\', pos + 1)) {
            std::wstring prefix = path.substr(0, pos);
            if (!KeyExists(entry.root, prefix)) missing.insert({entry.root, prefix});
            if (pos == std::wstring::npos) break;
        }
    }
    missingKeys_.assign(missing.begin(), missing.end());
    // Deepest first.
    std::sort(missingKeys_.begin(), missingKeys_.end(),
              [](const auto& a, const auto& b) { return a.second.size() > b.second.size(); });
}

RecordedValuesGuard::~RecordedValuesGuard() {
    for (size_t i = 0; i < kBackupEntryCount; ++i) WriteEntry(kBackupEntries[i], saved_[i]);
    for (const auto& key : missingKeys_)
        if (KeyExists(key.first, key.second)) DeleteKeyTree(key.first, key.second);
}

FreshUserKey::FreshUserKey() {
    DeleteKeyTree(kHkeyUsers, kTestUserKey);
    HKEY key = nullptr;
    created_ = RegCreateKeyExW(HKEY_USERS, kTestUserKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                               KEY_ALL_ACCESS | KEY_WOW64_64KEY, nullptr, &key,
                               nullptr) == ERROR_SUCCESS;
    if (key) RegCloseKey(key);
}

FreshUserKey::~FreshUserKey() { DeleteKeyTree(kHkeyUsers, kTestUserKey); }

TempFolder::TempFolder() {
    static int counter = 0;
    std::wstring base = GetTempFolderPath() + L"\\vt-backup-test-" +
                        std::to_wstring(GetCurrentProcessId()) + L"-";
    do {
        path_ = base + std::to_wstring(++counter);
    } while (!CreateDirectoryW(path_.c_str(), nullptr) && GetLastError() == ERROR_ALREADY_EXISTS);
}

TempFolder::~TempFolder() {
    for (const std::wstring& name : FolderEntries(path_)) {
        std::wstring child = path_ + L"\\" + name;
        DWORD attributes = GetFileAttributesW(child.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            RemoveDirectoryW(child.c_str());
        else
            DeleteFileW(child.c_str());
    }
    RemoveDirectoryW(path_.c_str());
}

std::string ReadFileBytes(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::string();
    std::string bytes;
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof(buffer), &read, nullptr) && read > 0) bytes.append(buffer, read);
    CloseHandle(file);
    return bytes;
}

bool SplitCrLfLines(const std::string& bytes, std::vector<std::string>& lines) {
    lines.clear();
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) return false;
        std::string line = bytes.substr(start, end - start);
        if (line.find_first_of("\r\n") != std::string::npos) return false;
        lines.push_back(line);
        start = end + 2;
    }
    return true;
}
