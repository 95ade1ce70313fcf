#pragma once
// The program's name, version and the fixed texts of its messages and status label.
#include "version.h"

constexpr int kVersionMajor = VELOTUNE_VERSION_MAJOR;
constexpr int kVersionMinor = VELOTUNE_VERSION_MINOR;
constexpr int kVersionRevision = VELOTUNE_VERSION_PATCH;

// Title of every message box and start of the window caption.
constexpr wchar_t kProgramTitle[] = L"Corvalen - Velotune";

constexpr wchar_t kBackupCreatedText[] = L"Backup has been created.";
constexpr wchar_t kBackupFailedText[] = L"Backup could not be created.";
constexpr wchar_t kNothingChangedText[] = L"Nothing was changed.";
constexpr wchar_t kAnotherRunText[] = L"Another Velotune run is changing this PC.";
constexpr wchar_t kSettingsNotReadText[] = L"Your selection could not be read from";
constexpr wchar_t kSettingsNotReadConsequence[] =
    L"The boxes show their initial states, and your clicks will not be saved there.";
constexpr wchar_t kSettingsNotSavedText[] = L"Your selection could not be saved to";
constexpr wchar_t kNoSelectionText[] =
    L"You haven't selected any tweaks. Select one or more checkboxs above the apply tweaks "
    L"button.";
constexpr wchar_t kRestartQuestionText[] =
    L"The system needs to restart for changes to take effect.\r\nWould you like to restart now?";
constexpr wchar_t kStatusInitialText[] = L"Status:";
constexpr wchar_t kRestoringStatusText[] = L"Status: Restoring Backup...";
// The end of the description panel's text for a box that a policy sets.
constexpr wchar_t kSetByAdministratorText[] = L"Set by your administrator.";
constexpr wchar_t kRestartBatchName[] = L"restart.bat";
