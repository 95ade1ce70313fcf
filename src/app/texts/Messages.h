#pragma once
// The message and status texts that are put together from parts: the fixed parts are in
// AppInfo.h, the paths, counts and system messages come from the caller.
#include <string>

#include "app/Boxes.h"
#include "tweaks/Tweaks.h"

// " v" and the program's version (major.minor.revision): appended to the caption at start-up.
std::wstring VersionSuffix();
// The notice after start-up tried to write the backup.
std::wstring BackupNoticeText(bool created, const std::wstring& backupPath);
// "Apply Tweaks" found no backup and could not write one.
std::wstring NothingChangedText(const std::wstring& backupPath);
// settings.ini exists but could not be read at start-up, and why.
std::wstring SettingsNotReadText(const std::wstring& settingsPath, unsigned long error);
// A box could not be saved, and why.
std::wstring SettingsNotSavedText(const std::wstring& settingsPath, unsigned long error);
// The notice after an apply in which the system refused changes.
std::wstring RefusedNoticeText(const ApplyResult& count);
// The status label's text while a category is applied.
const wchar_t* ApplyingStatusText(Category category);
