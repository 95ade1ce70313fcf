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

// True when the descriptor names as owner Administrators, SYSTEM or `self`, and its
// access list lets no one else write, delete or change the file or its access list.
// A missing access list (everyone may do everything) is not trusted.
bool IsTrustedSecurity(PSECURITY_DESCRIPTOR descriptor, PSID self);

// The same for a file on disk, with the account that runs the program as `self`: the
// program's own files carry it as owner where the system gives new files their
// creator's name. False when the file's security cannot be read.
bool IsTrustedFile(const std::wstring& path);

// Creates every missing folder of the path up to its last backslash, each with the
// program's own descriptor. True when the folder exists afterwards.
bool MakeOwnFolderPath(const std::wstring& path);

// Renames the file aside: path followed by ".untrusted", or by ".2.untrusted" and so on
// when that name is taken. Nothing is replaced and nothing deleted. The new name, or
// empty when the file could not be moved.
std::wstring SetAsideUntrusted(const std::wstring& path);
