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
using servicetest::StartValueOf;

// A service's key with its start type, written straight into the registry for what the
// backup writer reads (it reads only the registry), and removed afterwards when it was not
// there before. The service manager does not learn of it.
class ServiceKey {
public:
    ServiceKey(const std::wstring& name, DWORD start, bool delayed);
    ~ServiceKey();
    ServiceKey(const ServiceKey&) = delete;
    ServiceKey& operator=(const ServiceKey&) = delete;
    bool written() const { return written_; }

private:
    std::wstring name_;
    bool existed_ = false;
    bool written_ = false;
};

// The file's lines and back (each line ended by CR LF).
std::vector<std::string> LinesOf(const std::string& bytes);
std::string Joined(const std::vector<std::string>& lines);
bool WriteBytes(const std::wstring& path, const std::string& bytes);
// Lets everyone write the file, as a standard user's own file would.
bool GrantEveryoneWrite(const std::wstring& path);
