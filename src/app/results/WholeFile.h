#pragma once
// Puts a file in place whole: the bytes go to a temporary file beside it, which then
// replaces the file. A reader sees the old file or the new one, never a part.
#include <string>

// True when the file holds the bytes afterwards. On failure the temporary file is
// removed and an existing file stays as it was.
bool WriteWholeFile(const std::wstring& path, const std::string& bytes);
