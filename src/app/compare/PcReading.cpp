#include "app/compare/PcReading.h"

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
                  const std::wstring& name) {
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
    LONG status = reader.QueryStoredValue(root, path, name, type, data);
    if (status == ERROR_FILE_NOT_FOUND) return Held(notation::kAbsent);
    if (status != ERROR_SUCCESS) return Unreadable();
    return Held(StoredNotation(type, data));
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
    const std::wstring key = kServicesKey + service;
    LONG status = reader.ProbeKey(kHkeyLocalMachine, key);
    if (status == ERROR_FILE_NOT_FOUND) return Reading{Reading::State::NotInstalled, std::wstring()};
    if (status != ERROR_SUCCESS) return Unreadable();

    DWORD type = REG_NONE;
    std::vector<BYTE> data;
    status = reader.QueryStoredValue(kHkeyLocalMachine, key, L"Start", type, data);
    if (status == ERROR_FILE_NOT_FOUND) return Held(notation::kAbsent);
    if (status != ERROR_SUCCESS) return Unreadable();
    if (type != REG_DWORD || data.size() != sizeof(DWORD)) return Held(StoredNotation(type, data));
    DWORD start = 0;
    memcpy(&start, data.data(), sizeof(start));

    DWORD delayed = 0;
    std::vector<BYTE> delayedData;
    if (reader.QueryStoredValue(kHkeyLocalMachine, key, L"DelayedAutostart", type, delayedData) ==
            ERROR_SUCCESS &&
        type == REG_DWORD && delayedData.size() == sizeof(DWORD))
        memcpy(&delayed, delayedData.data(), sizeof(delayed));
    return Held(StartTypeWord(start, delayed != 0));
}

std::wstring CommandSetting(const std::wstring& file, const std::wstring& parameters) {
    std::wstring service, startType;
    if (ParseServiceCommand(file, parameters, service, startType)) return startType;
    const size_t blank = parameters.find_last_of(L' ');
    return blank == std::wstring::npos ? parameters : parameters.substr(blank + 1);
}
