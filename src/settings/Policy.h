#pragma once
// The boxes an administrator sets through Group Policy: the key
// HKLM\SOFTWARE\Policies\Corvalen\Velotune in the 64-bit view, one subkey per settings.ini
// section, one REG_DWORD per box
// named as the box's settings.ini key. A box the policy sets overrides settings.ini; a box
// it does not name keeps what settings.ini (or the initial state) gives.
#include <string>

#include "settings/Settings.h"

class RegistryRoutines;

// Below HKEY_LOCAL_MACHINE.
constexpr const wchar_t* kPolicyKeyPath = L"SOFTWARE\\Policies\\Corvalen\\Velotune";

struct PolicyBoxes {
    bool set[kBoxCount] = {};   // the policy names the box with a usable value
    int state[kBoxCount] = {};  // its state where set: 1 ticked, 0 unticked
    int Count() const;
};

// Converts one stored value to a box state: a REG_DWORD of 1 ticks, of 0 unticks; any
// other type, size or number gives false and the box is left to settings.ini.
bool ParsePolicyValue(unsigned long type, const unsigned char* data, size_t size, int& state);

// Reads every box's value under path (below HKEY_LOCAL_MACHINE). A missing or unreadable
// key sets nothing.
PolicyBoxes ReadPolicy(const RegistryRoutines& registry, const std::wstring& path = kPolicyKeyPath);

// Where a run's selection came from.
enum class SelectionSource { Initial, SettingsFile, Policy };

// "policy", "settings.ini" or "initial", as the summary and the event log name it.
const wchar_t* SelectionSourceName(SelectionSource source);

// Puts the policy's boxes over the boxes as settings.ini (or the initial state) gave them.
void ApplyPolicy(const PolicyBoxes& policy, int (&boxes)[kBoxCount]);

// The policy when it sets at least one box, else settings.ini when it gave at least one,
// else the initial state.
SelectionSource SourceOf(const PolicyBoxes& policy, bool settingsGaveABox);
