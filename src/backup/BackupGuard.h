#pragma once
// The one place that keeps the backup folder and its two files the program's own: every
// start mode makes and checks them here. The folder lies where, on Windows, any user may
// create files, so it is made with the program's own descriptor, and a file found there
// counts as a backup only when no one but administrators could have written it.
//
// A folder path is never empty here: an empty path would mean the current folder,
// wherever the program happens to be started, and no backup is ever written there.
#include <functional>
#include <string>

// The backup folder below the shared application-data folder (or "C:" when the system
// gives none), ending in a backslash.
std::wstring BackupFolderFor(const std::wstring& commonAppDataFolder);

// Makes the backup folder (ending in a backslash) and the program's folder above it
// ("Corvalen", when the folder is the one BackupFolderFor gives) the program's own:
// created with the program's descriptor when missing, taken back (owner Administrators,
// the program's protected access list) when another user owns them or others may write
// there. Nothing above them is touched. False for an empty path, and when that cannot be
// done (a link or junction in their place, an owner that stays another's): then nothing is
// to be read from the folder or written to it.
bool MakeBackupFolder(const std::wstring& folder);

// Moves VLT_Backup.reg and VLT_Backup_Services.reg aside when they are there but not the
// program's own, so that they no longer count as a backup and a new one is written. False
// when such a file cannot be moved (held open, every aside name taken): it stays, and no
// backup counts as in place.
bool SetAsideUntrustedBackups(const std::wstring& folder);

// The two writers of the backup files into a folder; true when the file is in place.
struct BackupWriters {
    std::function<bool(const std::wstring& folder)> registry;
    std::function<bool(const std::wstring& folder)> services;
};

// True when VLT_Backup.reg is in place in the folder, written once more (with the
// services file when that is missing) when it is not. The folder is made the program's
// own and untrusted files set aside first; when either fails, false. An empty folder:
// false, and nothing is written anywhere.
bool BackupInPlace(const std::wstring& folder, const BackupWriters& write);
