#pragma once
// The command line as the system hands it over: the program's name, then the arguments.
#include <string>

// The text after the program's own name and the one blank that separates them. The
// name ends at its closing quote when it starts with one, else at the first blank.
std::wstring ArgumentsOf(const std::wstring& commandLine);

// Silent mode: the arguments, lower-cased, are exactly "/silent".
bool IsSilentSwitch(const std::wstring& arguments);

// Check mode: the arguments, lower-cased, are exactly "/check".
bool IsCheckSwitch(const std::wstring& arguments);
