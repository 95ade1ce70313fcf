#include "settings/Policy.h"

#include <windows.h>

#include <cstring>
#include <vector>

#include "registry/RegistryRoutines.h"

int PolicyBoxes::Count() const {
    int count = 0;
    for (bool one : set) count += one ? 1 : 0;
    return count;
}

bool ParsePolicyValue(unsigned long type, const unsigned char* data, size_t size, int& state) {
    DWORD number = 0;
    if (type != REG_DWORD || size != sizeof(number)) return false;
    std::memcpy(&number, data, sizeof(number));
    if (number > 1) return false;
    state = static_cast<int>(number);
    return true;
}

PolicyBoxes ReadPolicy(const RegistryRoutines& registry, const std::wstring& path) {
    PolicyBoxes policy;
    // Most machines have no policy: one probe spares 52 failing reads.
    if (registry.ProbeKey(kHkeyLocalMachine, path) != ERROR_SUCCESS) return policy;
    std::vector<BYTE> data;
    for (int box = 0; box < kBoxCount; ++box) {
        DWORD type = REG_NONE;
        const std::wstring section = path + L"\\" + kBoxes[box].section;
        if (registry.QueryStoredValue(kHkeyLocalMachine, section, kBoxes[box].caption, type, data) != ERROR_SUCCESS)
            continue;
        int state = 0;
        if (ParsePolicyValue(type, data.data(), data.size(), state)) {
            policy.set[box] = true;
            policy.state[box] = state;
        }
    }
    return policy;
}

const wchar_t* SelectionSourceName(SelectionSource source) {
    switch (source) {
    case SelectionSource::Policy: return L"policy";
    case SelectionSource::SettingsFile: return L"settings.ini";
    case SelectionSource::Initial: break;
    }
    return L"initial";
}

void ApplyPolicy(const PolicyBoxes& policy, int (&boxes)[kBoxCount]) {
    for (int box = 0; box < kBoxCount; ++box)
        if (policy.set[box]) boxes[box] = policy.state[box];
}

SelectionSource SourceOf(const PolicyBoxes& policy, bool settingsGaveABox) {
    if (policy.Count() > 0) return SelectionSource::Policy;
    return settingsGaveABox ? SelectionSource::SettingsFile : SelectionSource::Initial;
}
