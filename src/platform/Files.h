#pragma once
// Small helpers over the system's file, folder and shell functions. Paths are wide
// text throughout, so folders outside the ANSI code page work.
#include <windows.h>

#include <string>

// True when a find-first-file search finds an entry for the path (a file or a
// folder; wildcards match). The search handle is closed at once.
bool FileExists(const std::wstring& path);

// The file-system path of a special shell folder (a CSIDL value), as the shell gives
// it; empty when it cannot be resolved or has no file-system path.
std::wstring GetSpecialFolderPath(int csidl);

// The system's temporary folder without its trailing backslash; empty when the
// system gives none.
std::wstring GetTempFolderPath();

// The folder that holds the running executable, without a trailing backslash.
std::wstring GetProgramFolder();

// Creates every missing folder of the path up to its last backslash (the text after
// it, if any, names a file and is not created). True when the folder exists afterwards.
// The folders made get the given security (the default one without).
bool MakeSureDirectoryPathExists(const std::wstring& path,
                                 const SECURITY_ATTRIBUTES* security = nullptr);

// Conversions between the wide text we work in and the ANSI code page the files use.
std::string ToAnsi(const std::wstring& text);
std::wstring FromAnsi(const std::string& text);
