#pragma once
// Whether a file is the program's own: the backup folder under the shared application
// data lies where, on Windows, any user may create files, so a file found there is used
// only when no one but administrators could have written it.
#include <windows.h>

#include <string>

// The descriptor of the program's own folders: administrators and SYSTEM write, everyone
// else reads; nothing inherited from the folder above, everything below inherits it.
constexpr const wchar_t* kOwnFolderSddl =
    L"D:P(A;OICI;FA;;;BA)(A;OICI;FA;;;SY)(A;OICI;FRFX;;;WD)";
// The same for the files the program writes into them.
constexpr const wchar_t* kOwnFileSddl = L"D:P(A;;FA;;;BA)(A;;FA;;;SY)(A;;FRFX;;;WD)";

// True when the descriptor names as owner Administrators, SYSTEM or `self`, and its
// access list lets no one else write, delete or change the file or its access list.
// A missing access list (everyone may do everything) is not trusted.
bool IsTrustedSecurity(PSECURITY_DESCRIPTOR descriptor, PSID self);

// A volume that keeps no access lists (FAT) has nothing to check: anyone could have
// written any file on it, the program included, so its files count as the program's own.
// flags are GetVolumeInformationW's file-system flags.
bool VolumeHasNothingToCheck(DWORD fileSystemFlags);

// What was found at a path that is to be read only when it is the program's own.
enum class OwnFileCheck {
    Own,         // a file, no link, the program's own (or on a volume without access lists)
    NotOwn,      // a link or junction, a file someone else owns or may change
    Missing,     // nothing there
    Unreadable,  // there, but it cannot be opened (a folder, a file held open, no right)
};

// Opens the file once, without following a link, decides on that handle whether it is
// the program's own and, when it is and bytes is given, reads it whole (at most
// maxBytes; more is Unreadable) from the same handle, so that what is read is what was
// checked. The file stays open, shared for reading only, while this runs.
OwnFileCheck ReadOwnFile(const std::wstring& path, std::string* bytes, size_t maxBytes = 1 << 20);

// True when a file stands at path and ReadOwnFile finds it the program's own. The
// account that runs the program counts as trusted: the program's own files carry it as
// owner where the system gives new files their creator's name.
bool IsTrustedFile(const std::wstring& path);

// Whether the folder is the program's own: no link or junction, owner and access list as
// for a file (or a volume without access lists). False when it is missing.
bool IsOwnFolder(const std::wstring& folder);

// Makes every folder of the path from below base up to the path's last backslash the
// program's own: a missing one is created with the program's descriptor, an existing one
// that is not the program's own gets owner Administrators and the program's protected
// access list. base itself (the shared application data) is not touched. False when a
// folder is missing afterwards, is a link or junction, or is still not the program's own.
bool MakeOwnFolders(const std::wstring& base, const std::wstring& path);

// Renames the file aside: path followed by ".untrusted", or by ".2.untrusted" and so on
// when that name is taken. Nothing is replaced and nothing deleted. The new name, or
// empty when the file could not be moved.
std::wstring SetAsideUntrusted(const std::wstring& path);
