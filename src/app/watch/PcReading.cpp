#include "app/watch/PcReading.h"

#include <vector>

#include "regfile/Notation.h"

namespace {

const wchar_t kServicesKey[] = L"SYSTEM\\CurrentControlSet\\Services\\";

// The service and start type of "sc" with "config <service> start= <type>" (single
// blanks, as the catalogue writes them); false for any other command.
bool ParseServiceCommand(const std::wstring& file, const std::wstring& parameters,
                         std::wstring& service, std::wstring& startType) {
    static const std::wstring kConfig = L"config ";
    static const std::wstring kStart = L" start= ";
    if (file != L"sc" || parameters.compare(0, kConfig.size(), kConfig) != 0) return false;
    const size_t start = parameters.find(kStart, kConfig.size());
    if (start == std::wstring::npos || start == kConfig.size()) return false;
    const size_t type = start + kStart.size();
    if (type >= parameters.size() || parameters.find(L' ', type) != std::wstring::npos ||
        parameters.find(L' ', kConfig.size()) != start)
        return false;
    service = parameters.substr(kConfig.size(), start - kConfig.size());
    startType = parameters.substr(type);
    return true;
}

Reading Unreadable() { return Reading{Reading::State::Unreadable, std::wstring()}; }
Reading Held(std::wstring text) { return Reading{Reading::State::Held, std::move(text)}; }

}  // namespace

Reading ReadValue(const RegistryRoutines& reader, LONG root, const std::wstring& path,
                  const std::wstring& name, std::vector<BYTE>& buffer) {
    DWORD type = REG_NONE;
    LONG status = reader.QueryStoredValue(root, path, name, type, buffer);
    if (status == ERROR_FILE_NOT_FOUND) return Held(notation::kAbsent);
    if (status != ERROR_SUCCESS) return Unreadable();
    return Held(StoredNotation(type, buffer));
}

Reading ReadValue(const RegistryRoutines& reader, LONG root, const std::wstring& path,
                  const std::wstring& name) {
    std::vector<BYTE> buffer;
    return ReadValue(reader, root, path, name, buffer);
}

Reading ReadKey(const RegistryRoutines& reader, LONG root, const std::wstring& path) {
    LONG status = reader.ProbeKey(root, path);
    if (status == ERROR_SUCCESS) return Held(notation::kPresent);
    if (status == ERROR_FILE_NOT_FOUND) return Held(notation::kAbsent);
    return Unreadable();
}

Reading ReadCommandTarget(const RegistryRoutines& reader, const std::wstring& file,
                          const std::wstring& parameters) {
    std::wstring service, startType;
    if (!ParseServiceCommand(file, parameters, service, startType))
        return Reading{Reading::State::NotChecked, std::wstring()};
    // Both values through one opening of the service's key, whose absence says that the
    // service is not installed.
    QueriedValue values[] = {L"Start", L"DelayedAutostart"};
    const LONG status = reader.QueryStoredValues(kHkeyLocalMachine, kServicesKey + service, values, 2);
    if (status == ERROR_FILE_NOT_FOUND) return Reading{Reading::State::NotInstalled, std::wstring()};
    if (status != ERROR_SUCCESS) return Unreadable();

    const QueriedValue& start = values[0];
    if (start.status == ERROR_FILE_NOT_FOUND) return Held(notation::kAbsent);
    if (start.status != ERROR_SUCCESS) return Unreadable();
    if (start.type != REG_DWORD || start.data.size() != sizeof(DWORD))
        return Held(StoredNotation(start.type, start.data));
    DWORD startNumber = 0;
    memcpy(&startNumber, start.data.data(), sizeof(startNumber));

    const QueriedValue& delayedValue = values[1];
    DWORD delayed = 0;
    if (delayedValue.status == ERROR_SUCCESS && delayedValue.type == REG_DWORD &&
        delayedValue.data.size() == sizeof(DWORD))
        memcpy(&delayed, delayedValue.data.data(), sizeof(delayed));
    return Held(StartTypeWord(startNumber, delayed != 0));
}

std::wstring CommandSetting(const std::wstring& file, const std::wstring& parameters) {
    std::wstring service, startType;
    if (ParseServiceCommand(file, parameters, service, startType)) return startType;
    const size_t blank = parameters.find_last_of(L' ');
    return blank == std::wstring::npos ? parameters : parameters.substr(blank + 1);
}
