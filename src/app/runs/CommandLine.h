#pragma once
// The command line as the system hands it over: the program's name, then the arguments.
#include <string>

// How a start runs, chosen by its arguments. A new switch is a value here and one row in
// the switch table of CommandLine.cpp.
enum class StartMode { Window, Silent, Restore, Check };

// The text after the program's own name, without the blanks and tabs before and after
// it. A name in double quotes ends at its closing quote. An unquoted name ends where the
// longest stretch up to a blank or tab names this program: programPath (its full path, as
// GetModuleFileNameW gives it), with or without ".exe", or the end of that path after a
// backslash; so "C:\Program Files\Velotune\velotune.exe /silent" leaves "/silent". A
// name that matches nothing ends at the first blank or tab.
std::wstring ArgumentsOf(const std::wstring& commandLine, const std::wstring& programPath = L"");

// The mode that the arguments name: the whole text, case ignored, in double quotes or
// not (blanks before the closing quote ignored), is one switch of the table. Anything
// else ("/silent x" too) is Window.
StartMode StartModeOf(const std::wstring& arguments);
