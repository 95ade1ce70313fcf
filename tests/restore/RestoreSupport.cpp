#include "RestoreSupport.h"

#include <sddl.h>

#include "regfile/BackupEntries.h"
#include "platform/Files.h"

std::vector<SeededValue> SeededValues() {
    const std::vector<BYTE> mask = {0x9E, 0x3E, 0x07, 0x80, 0x12, 0x00, 0x00, 0x00};
    const std::wstring editor = L"\"C:\\Program Files\\Editor\\edit.exe\" \"%1\"";
    std::vector<SeededValue> values(kBackupEntryCount);
    for (size_t i = 0; i < values.size(); ++i) {
        // Every third value absent, the rest a dword or a text by the entry's form.
        const BackupForm form = kBackupEntries[i].form;
        if (i % 3 == 0 && form != BackupForm::Default) continue;
        if (form == BackupForm::Dword) values[i] = {Dword(static_cast<DWORD>(i * 4099)), Dword(static_cast<DWORD>(i * 4099))};
        else values[i] = {Sz(L"v" + std::to_wstring(i)), Sz(L"v" + std::to_wstring(i))};
    }
    values[4] = {Dword(0xFFFFFFFF), Dword(0xFFFFFFFF)};
    // A dword entry that holds text: the text comes back, as text.
    values[13] = {Sz(L"1"), Sz(L"1")};
    values[14] = {Sz(L"on"), Sz(L"on")};
    // A string entry that holds a REG_DWORD stays a number.
    values[15] = {Dword(5), Dword(5)};
    // A missing default value stays missing.
    values[12] = {Absent(), Absent()};
    // Quotes and backslashes.
    values[17] = {Sz(L"say \"C:\\x\""), Sz(L"say \"C:\\x\"")};
    values[26] = {Sz(editor), Sz(editor)};
    values[45] = {Binary(mask), Binary(mask)};
    return values;
}

bool SeedValues(const std::vector<SeededValue>& values) {
    for (size_t i = 0; i < values.size(); ++i)
        if (!WriteEntry(kBackupEntries[i], values[i].before)) return false;
    return true;
}

ServiceKey::ServiceKey(const std::wstring& name, DWORD start, bool delayed) : name_(name) {
    existed_ = KeyExists(kHkeyLocalMachine, ServiceKeyPath(name));
    written_ = WriteRaw(kHkeyLocalMachine, ServiceKeyPath(name), L"Start", Dword(start)) &&
               WriteRaw(kHkeyLocalMachine, ServiceKeyPath(name), L"DelayedAutostart", delayed ? Dword(1) : Absent());
}

ServiceKey::~ServiceKey() {
    if (!existed_) DeleteKeyTree(kHkeyLocalMachine, ServiceKeyPath(name_));
}

std::vector<std::string> LinesOf(const std::string& bytes) {
    std::vector<std::string> lines;
    SplitCrLfLines(bytes, lines);
    return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    return bytes;
}

bool WriteBytes(const std::wstring& path, const std::string& bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                    written == bytes.size();
    CloseHandle(file);
    return ok;
}

bool GrantEveryoneWrite(const std::wstring& path) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:(A;;FA;;;WD)", SDDL_REVISION_1, &descriptor,
                                                              nullptr))
        return false;
    const bool ok = SetFileSecurityW(path.c_str(), DACL_SECURITY_INFORMATION, descriptor) != FALSE;
    LocalFree(descriptor);
    return ok;
}
