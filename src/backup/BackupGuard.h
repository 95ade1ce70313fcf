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

// Creates every missing folder of the backup folder (ending in a backslash) with the
// program's own descriptor. True when it exists afterwards; false for an empty path.
bool MakeBackupFolder(const std::wstring& folder);

// True when the file may be read back as a backup: it was written by the program (or an
// administrator) and no one else may change it.
bool IsOwnBackupFile(const std::wstring& path);

// Moves VLT_Backup.reg and VLT_Backup_Services.reg aside when they are there but not the
// program's own, so that they no longer count as a backup and a new one is written.
void SetAsideUntrustedBackups(const std::wstring& folder);

// The two writers of the backup files into a folder; true when the file is in place.
struct BackupWriters {
    std::function<bool(const std::wstring& folder)> registry;
    std::function<bool(const std::wstring& folder)> services;
};

// True when VLT_Backup.reg is in place in the folder, written once more (with the
// services file when that is missing) when it is not. An empty folder: false, and
// nothing is written anywhere.
bool BackupInPlace(const std::wstring& folder, const BackupWriters& write);
