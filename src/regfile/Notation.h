#pragma once
// What the result files and the preview show as a value: the backup file's notation
// ("dword:00000001", a quoted string, "hex:9E,3E") and a few words for what is no value.
// Pure functions, so every form is checked without a registry.
#include <windows.h>

#include <string>
#include <vector>

#include "registry/RegistryRoutines.h"

namespace notation {
constexpr const wchar_t* kAbsent = L"absent";  // a value or key that is not there
constexpr const wchar_t* kPresent = L"present";  // a key that is there
constexpr const wchar_t* kNotInstalled = L"not installed";  // a service without a key
constexpr const wchar_t* kNotChecked = L"not checked";  // nothing is read for it
}  // namespace notation

// Data as the registry stores it: REG_DWORD "dword:" and eight upper-case digits;
// REG_SZ the text up to its terminating NUL, in double quotes, backslashes and double
// quotes escaped as in the backup; REG_BINARY "hex:" and the bytes; every other type (or
// a dword of another size) "hex(<type>):" and the bytes, as the registry editor writes it.
std::wstring StoredNotation(DWORD type, const std::vector<BYTE>& data);

// What writing the data with the type would store, in the same notation. Dword data
// that is no hexadecimal text stores nothing: empty.
std::wstring WrittenNotation(DWORD type, const RegValue& data);

// A service's start type in the service control tool's words: 0 boot, 1 system, 2 auto
// ("delayed-auto" with a delayed start), 3 demand, 4 disabled; any other number in the
// dword notation.
std::wstring StartTypeWord(DWORD start, bool delayed);

// True when the start type read (a word of StartTypeWord) is what "start= <wanted>"
// sets. A delayed start counts as auto.
bool StartTypeMatches(const std::wstring& held, const std::wstring& wanted);
