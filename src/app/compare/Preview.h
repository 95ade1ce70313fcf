#pragma once
// What the "Preview Changes" dialog shows, as pure functions of the check's rows.
#include <string>
#include <vector>

#include "app/ResultRow.h"

// A row that an apply would change: a value or key that differs, a service whose start
// type differs, or a command whose setting cannot be read (it will run all the same).
bool WouldChange(const ResultRow& row);

// The rows the list shows: those that would change, or all of them.
std::vector<ResultRow> PreviewRows(const std::vector<ResultRow>& rows, bool showUnchanged);

// "12 values would change, 3 commands would run" (values counting keys too), followed by
// "; 14 could not be read" when some could not.
std::wstring PreviewSummary(const std::vector<ResultRow>& rows);

// The rows as the clipboard gets them (the list's five columns): a header line, then one
// line per row, the columns
// separated by tabs, CR LF after each line. Tabs and line breaks in the data become blanks.
std::wstring PreviewClipboardText(const std::vector<ResultRow>& rows);
