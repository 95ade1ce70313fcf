#pragma once
// The noted targets as rows of a result file: the wording of the columns, and what a
// check and an apply say about each target.
#include <string>
#include <vector>

#include "app/ResultRow.h"
#include "app/watch/Watch.h"

// "General", "Network", "Services", "Visual": the settings file's section names.
const wchar_t* ResultCategoryName(Category category);
// The box's caption as the page shows it (one ampersand for two); the category's caption
// for a value written whatever the boxes say; the mask group's captions joined by " / ".
std::wstring TweakName(Category category, int box);
// "HKEY_LOCAL_MACHINE\path\name" for a value, the key's path for a key, the command line
// for a command.
std::wstring TargetText(const Target& target);

// A check (and the preview): Before is what the PC holds, After what an apply would write;
// Result "matches", "differs", "not installed", "not checked" or "unreadable".
// The targets are used up: their texts move into the rows.
std::vector<ResultRow> CheckRows(std::vector<Target> targets);

// An apply that has run: After is read now (a command's After is the setting it asked
// for, since the tool runs on after the program); Result "changed" or "unchanged" when
// the PC holds what was written, "refused" when it does not, "started" or "not started"
// for a command.
std::vector<ResultRow> ApplyRows(std::vector<Target> targets, const RegistryRoutines& reader);

// A check's exit code: 1 when any row differs; else 2 when any could not be read; else 0.
int CheckExitCode(const std::vector<ResultRow>& rows);

// True for the row of a command (its target is no registry path).
bool IsCommandRow(const ResultRow& row);
