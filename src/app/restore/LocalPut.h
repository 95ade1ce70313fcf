#pragma once
// Stands in for the shared whole-file writer until it lands; same name and meaning.
#include <string>

enum class PutOutcome { InPlace, AlreadyThere, Failed };
PutOutcome PutFileInPlace(const std::wstring& path, const std::string& bytes, bool replaceExisting,
                          unsigned long* error = nullptr);
