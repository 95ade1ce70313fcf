#include "app/restore/RestoreWork.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <utility>

#include "regfile/Notation.h"

#include "regfile/BackupEntries.h"
#include "regfile/LineWriter.h"
#include "backup/ServicesBackup.h"

namespace {


void Pump(EventPump pump) {
    if (pump) pump();
}

const wchar_t* CategoryOf(BackupSection section) {
    switch (section) {
    case BackupSection::General: return L"General";
    case BackupSection::Network: return L"Network";
    case BackupSection::Visual: return L"Visual";
    }
    return L"";
}

// The result of a row that was written: whether it changed what the PC held.
const wchar_t* Written(const ResultRow& row) {
    return row.before == row.after ? result_word::kUnchanged : result_word::kChanged;
}

void Count(RestoreOutcome& outcome, ResultRow row) {
    if (row.result == result_word::kChanged || row.result == result_word::kUnchanged) ++outcome.restored;
    else if (row.result.compare(0, wcslen(result_word::kRefused), result_word::kRefused) == 0) ++outcome.refused;
    outcome.rows.push_back(std::move(row));
}

// True when the user's key is loaded under HKEY_USERS now.
bool UserKeyLoaded(const RegistryRoutines& registry, const std::wstring& userKey) {
    return registry.ProbeKey(kHkeyUsers, userKey) == ERROR_SUCCESS;
}

// Writes one recorded value where the registry object points; the system's answer.
bool WriteRecorded(RegistryRoutines& registry, const BackupEntry& entry, const RecordedValue& value) {
    const std::wstring name = entry.form == BackupForm::Default ? std::wstring() : entry.valueName;
    if (value.kind == RecordedValue::Kind::Absent) {
        const LONG result = registry.DeleteValue(name);
        return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND;
    }
    if (!registry.CreateKey()) return false;
    switch (value.kind) {
    case RecordedValue::Kind::Dword:
        return registry.SetDwordValue(name, value.number);
    case RecordedValue::Kind::Bytes: return registry.SetRegistryValue(name, value.bytes, REG_BINARY);
    case RecordedValue::Kind::Text: return registry.SetRegistryValue(name, value.text, REG_SZ);
    case RecordedValue::Kind::Typed: return registry.SetStoredValue(name, value.type, value.bytes);
    case RecordedValue::Kind::Absent: break;
    }
    return false;
}

// Removes the keys that the backup records as missing and that hold nothing now but what
// the program itself writes there (the entries' own values): a key someone filled since,
// or that has keys below it, stays. The deepest first, so that a key whose only subkey
// was one of them can go too.
void RemoveKeysRecordedMissing(const RecordedValues& recorded, RegistryRoutines& registry) {
    std::vector<std::pair<LONG, std::wstring>> keys;
    for (const RecordedValue& value : recorded.values) {
        const BackupEntry& entry = kBackupEntries[value.entry];
        if (!value.keyMissing || entry.root == kHkeyUsers) continue;
        keys.emplace_back(entry.root, entry.path);
    }
    std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.second.size() > b.second.size(); });
    for (const auto& key : keys) {
        if (registry.ProbeKey(key.first, key.second) != ERROR_SUCCESS) continue;
        if (!registry.EnumRegistryKeys(key.first, key.second).empty()) continue;
        std::vector<std::wstring> names;
        if (registry.ListValueNames(key.first, key.second, names) != ERROR_SUCCESS) continue;
        bool ownValuesOnly = true;
        for (const std::wstring& name : names) {
            bool known = false;
            for (const BackupEntry& entry : kBackupEntries)
                known = known || (entry.root == key.first && key.second == entry.path && name == entry.valueName);
            ownValuesOnly = ownValuesOnly && known;
        }
        if (!ownValuesOnly) continue;
        const size_t slash = key.second.rfind(L'\\');
        registry.hkey = key.first;
        registry.KeyRoot = slash == std::wstring::npos ? std::wstring() : key.second.substr(0, slash);
        registry.DeleteKey(slash == std::wstring::npos ? key.second : key.second.substr(slash + 1));
    }
}

// The service manager's handles, closed when the call that opened them ends.
class ServiceHandle {
public:
    explicit ServiceHandle(SC_HANDLE handle) : handle_(handle) {}
    ~ServiceHandle() {
        if (handle_) CloseServiceHandle(handle_);
    }
    ServiceHandle(const ServiceHandle&) = delete;
    ServiceHandle& operator=(const ServiceHandle&) = delete;
    SC_HANDLE get() const { return handle_; }

private:
    SC_HANDLE handle_;
};

// Delayed automatic start (Windows Vista and later); the headers for XP lack it.
constexpr DWORD kConfigDelayedAutoStart = 3;
struct DelayedAutoStartInfo {
    BOOL delayed;
};

bool QueryStart(SC_HANDLE service, DWORD& start) {
    DWORD needed = 0;
    QueryServiceConfigW(service, nullptr, 0, &needed);
    std::vector<BYTE> buffer(needed ? needed : 1);
    if (!QueryServiceConfigW(service, reinterpret_cast<QUERY_SERVICE_CONFIGW*>(buffer.data()),
                             static_cast<DWORD>(buffer.size()), &needed))
        return false;
    start = reinterpret_cast<QUERY_SERVICE_CONFIGW*>(buffer.data())->dwStartType;
    return true;
}

// Points the registry object at the service's key.
void PointAtService(RegistryRoutines& registry, const std::wstring& name) {
    registry.hkey = kHkeyLocalMachine;
    registry.KeyRoot = kServicesKeyParent;
    registry.Subkey = name;
}

// A service manager without delayed start (Windows XP, Wine) keeps the flag only in the
// service's key, where an import of the backup would put it too.
bool QueryDelayed(SC_HANDLE service, RegistryRoutines& registry, const std::wstring& name) {
    DelayedAutoStartInfo info = {};
    DWORD needed = 0;
    if (QueryServiceConfig2W(service, kConfigDelayedAutoStart, reinterpret_cast<BYTE*>(&info),
                             sizeof info, &needed))
        return info.delayed != FALSE;
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
    if (registry.QueryStoredValue(kHkeyLocalMachine, std::wstring(kServicesKeyParent) + L"\\" + name,
                                  kServiceDelayedName, type, data) != ERROR_SUCCESS)
        return false;
    DWORD value = 0;
    if (type != REG_DWORD || data.size() != sizeof value) return false;
    memcpy(&value, data.data(), sizeof value);
    return value != 0;
}

bool SetDelayed(SC_HANDLE service, RegistryRoutines& registry, const RecordedService& recorded) {
    DelayedAutoStartInfo info = {recorded.delayed != 0 ? TRUE : FALSE};
    if (ChangeServiceConfig2W(service, kConfigDelayedAutoStart, &info)) return true;
    if (GetLastError() != ERROR_INVALID_LEVEL) return false;
    PointAtService(registry, recorded.name);
    return registry.SetDwordValue(kServiceDelayedName, recorded.delayed);
}

ResultRow RestoreService(SC_HANDLE manager, RegistryRoutines& registry, const RecordedService& recorded) {
    ResultRow row{L"Services", recorded.name,
                  L"HKEY_LOCAL_MACHINE\\" + std::wstring(kServicesKeyParent) + L"\\" + recorded.name +
                      L"\\" + kServiceStartName,
                  L"", L"", L""};
    if (!recorded.installed) {
        // Nothing recorded: the service did not exist when the backup was written.
        row.before = row.after = notation::kNotInstalled;
        row.result = result_word::kNotInstalled;
        return row;
    }
    row.after = StartTypeWord(recorded.start, recorded.hasDelayed && recorded.delayed != 0);
    row.result = result_word::kRefused;
    if (!manager) return row;
    ServiceHandle service(OpenServiceW(manager, recorded.name.c_str(),
                                       SERVICE_QUERY_CONFIG | SERVICE_CHANGE_CONFIG));
    if (!service.get()) {
        row.before = notation::kNotInstalled;
        return row;
    }
    DWORD start = 0;
    row.before = QueryStart(service.get(), start)
                     ? StartTypeWord(start, QueryDelayed(service.get(), registry, recorded.name))
                     : result_word::kUnreadable;
    if (!ChangeServiceConfigW(service.get(), SERVICE_NO_CHANGE, recorded.start, SERVICE_NO_CHANGE,
                              nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr))
        return row;
    if (recorded.hasDelayed && !SetDelayed(service.get(), registry, recorded)) return row;
    row.result = Written(row);
    return row;
}

}  // namespace

std::wstring ShowStored(RegistryRoutines& registry, LONG root, const std::wstring& path,
                       const std::wstring& name) {
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
    const LONG status = registry.QueryStoredValue(root, path, name, type, data);
    if (status == ERROR_FILE_NOT_FOUND) return notation::kAbsent;
    if (status != ERROR_SUCCESS) return result_word::kUnreadable;
    return StoredNotation(type, data);
}

std::wstring ShowRecorded(const RecordedValue& value) {
    switch (value.kind) {
    case RecordedValue::Kind::Dword: {
        const BYTE* bytes = reinterpret_cast<const BYTE*>(&value.number);
        return StoredNotation(REG_DWORD, std::vector<BYTE>(bytes, bytes + sizeof value.number));
    }
    case RecordedValue::Kind::Text: {
        const BYTE* bytes = reinterpret_cast<const BYTE*>(value.text.c_str());
        return StoredNotation(REG_SZ, std::vector<BYTE>(bytes, bytes + (value.text.size() + 1) * sizeof(wchar_t)));
    }
    case RecordedValue::Kind::Bytes: return StoredNotation(REG_BINARY, value.bytes);
    case RecordedValue::Kind::Typed: return StoredNotation(value.type, value.bytes);
    case RecordedValue::Kind::Absent: break;
    }
    return notation::kAbsent;
}

void RestoreValues(const RecordedValues& recorded, RegistryRoutines& registry, EventPump pump,
                   RestoreOutcome& outcome) {
    // The user's values go back to the user they were taken from, never to whoever is
    // logged on now; that user's key is loaded only while the user is logged on.
    const bool userLoaded = !recorded.userKey.empty() && UserKeyLoaded(registry, recorded.userKey);
    for (const RecordedValue& value : recorded.values) {
        const BackupEntry& entry = kBackupEntries[value.entry];
        const bool perUser = entry.root == kHkeyUsers;
        const std::wstring path = perUser ? recorded.userKey + entry.path : std::wstring(entry.path);
        const std::wstring name = entry.form == BackupForm::Default ? std::wstring() : entry.valueName;
        ResultRow row{CategoryOf(entry.section),
                      entry.form == BackupForm::Default ? L"(Default)" : entry.valueName,
                      std::wstring(RootName(entry.root)) + L"\\" + path + L"\\" + name, L"",
                      ShowRecorded(value), L""};
        if (perUser && recorded.userKey.empty()) {
            // The backup found no user: its lines for the user's key record nothing.
            row.before = result_word::kNotChecked;
            row.result = result_word::kNotChecked;
            Count(outcome, std::move(row));
            continue;
        }
        if (perUser && !userLoaded) {
            // Nowhere to put them back: that user is not logged on.
            row.before = result_word::kNotChecked;
            row.result = std::wstring(result_word::kRefused) + L": the user " + recorded.userKey +
                         L" whose values these are is not logged on";
            Count(outcome, std::move(row));
            continue;
        }
        const size_t slash = path.rfind(L'\\');
        registry.hkey = entry.root;
        registry.KeyRoot = slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
        registry.Subkey = slash == std::wstring::npos ? path : path.substr(slash + 1);
        row.before = ShowStored(registry, entry.root, path, name);
        row.result = WriteRecorded(registry, entry, value) ? Written(row) : result_word::kRefused;
        Count(outcome, std::move(row));
        Pump(pump);
    }
    RemoveKeysRecordedMissing(recorded, registry);
}

void RestoreServices(const RecordedServices& recorded, RegistryRoutines& registry, EventPump pump,
                     RestoreOutcome& outcome) {
    ServiceHandle manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT));
    for (const RecordedService& service : recorded.services) {
        Count(outcome, RestoreService(manager.get(), registry, service));
        Pump(pump);
    }
}
