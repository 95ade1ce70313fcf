#include "app/compare/PcReading.h"

#include <vector>

#include "app/results/Notation.h"

namespace {

const wchar_t kServicesKey[] = L"SYSTEM\\CurrentControlSet\\Services\\";

std::vector<std::wstring> Words(const std::wstring& text) {
    std::vector<std::wstring> words;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find(L' ', pos);
        if (end == std::wstring::npos) end = text.size();
        if (end > pos) words.push_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
    return words;
}

// The service an "sc config <service> start= <type>" names; empty for any other command.
bool ParseServiceCommand(const std::wstring& file, const std::wstring& parameters,
                         std::wstring& service, std::wstring& startType) {
    if (file != L"sc") return false;
    std::vector<std::wstring> words = Words(parameters);
    if (words.size() != 4 || words[0] != L"config" || words[2] != L"start=") return false;
    service = words[1];
    startType = words[3];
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
    std::vector<std::wstring> words = Words(parameters);
    return words.empty() ? std::wstring() : words.back();
}
