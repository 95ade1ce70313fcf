#pragma once
// Small helpers over the system's file, folder and shell functions. Paths are wide
// text throughout, so folders outside the ANSI code page work.
#include <windows.h>

#include <string>

// True when a find-first-file search finds an entry for the path (a file or a
// folder; wildcards match). The search handle is closed at once.
bool FileExists(const std::wstring& path);

// True when a file, not a folder, stands at path.
bool IsFile(const std::wstring& path);

// The file-system path of a special shell folder (a CSIDL value), as the shell gives
// it; empty when it cannot be resolved or has no file-system path.
std::wstring GetSpecialFolderPath(int csidl);

// The system's temporary folder without its trailing backslash; empty when the
// system gives none.
std::wstring GetTempFolderPath();

// The running executable's full path, as GetModuleFileNameW gives it.
std::wstring GetProgramPath();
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

// Writing a file whole: the bytes go to a temporary file in the same folder, which is
// flushed and then moved into place, so a reader never sees a file cut short. The
// temporary file is always a new one, under a name no one could foresee, with the
// program's own descriptor (kOwnFileSddl).
enum class PutOutcome {
    InPlace,       // the file at path now holds exactly the bytes
    AlreadyThere,  // replaceExisting was false and a file stood at path: it is kept as it is
    Failed,        // nothing was put in place (the error code says why)
};

// Puts bytes into the file at path. With replaceExisting an existing file is replaced;
// without it the file is never replaced, not even by a writer that comes in between, and
// a file found there counts as AlreadyThere (a folder of that name is Failed). Whatever
// the outcome, no temporary file is left behind. On Failed, *error (when given) gets the
// system's error code.
PutOutcome PutFileInPlace(const std::wstring& path, const std::string& bytes, bool replaceExisting,
                          unsigned long* error = nullptr);

// A fresh temporary name beside path, as PutFileInPlace draws them: path, a dot, sixteen
// random hexadecimal digits and ".tmp". Empty when the system gives no random bytes.
std::wstring NewTemporaryPathFor(const std::wstring& path);

// The system's message for an error code, without its closing line break.
std::wstring SystemMessage(unsigned long error);
