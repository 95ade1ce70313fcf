#pragma once
// What the restore tests share: a seeded registry written to a backup by the real
// writers, services made for the test in the prefix's service manager, file edits.
#include <windows.h>

#include <string>
#include <vector>

#include "BackupTestSupport.h"
#include "ServiceTestUtil.h"

// The values the round trips start from, one per entry: what the registry holds when
// the backup is written, and what a restore must give back.
struct SeededValue {
    RawValue before;
    RawValue restored;
};
std::vector<SeededValue> SeededValues();
// Writes them all; false at the first that cannot be written.
bool SeedValues(const std::vector<SeededValue>& values);

using servicetest::ServiceKeyPath;
using servicetest::SetStartType;
using servicetest::StartTypeOf;
using servicetest::TestService;

// The file's lines and back (each line ended by CR LF).
std::vector<std::string> LinesOf(const std::string& bytes);
std::string Joined(const std::vector<std::string>& lines);
bool WriteBytes(const std::wstring& path, const std::string& bytes);
// Lets everyone write the file, as a standard user's own file would.
bool GrantEveryoneWrite(const std::wstring& path);
