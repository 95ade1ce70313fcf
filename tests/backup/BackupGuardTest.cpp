// The backup guard: a backup is made sure of only inside a named folder, never in the
// current one, and the writers run only when the file is missing.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "TempFolder.h"
#include "backup/BackupGuard.h"

namespace {
bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

void Touch(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
}

TEST(BackupGuard, MakesSureOfTheBackupOnlyInANamedFolder) {
    TempFolder temp(L"guard");
    const std::wstring folder = temp / L"Corvalen\\Velotune\\";
    const struct {
        const char* what;
        std::wstring folder;
        bool backupThere;
        bool registryWrites;
        bool expected;
        std::vector<std::wstring> calls;
    } cases[] = {
        {"no folder: nothing written, not even in the current folder", L"", false, true, false, {}},
        {"backup there: nothing written", folder, true, true, true, {}},
        {"backup missing: both written", folder, false, true, true, {L"registry", L"services"}},
        {"backup cannot be written: no services file either", folder, false, false, false, {L"registry"}},
    };
    for (const auto& c : cases) {
        if (c.backupThere) {
            ASSERT_TRUE(MakeBackupFolder(folder)) << c.what;
            Touch(folder + L"VLT_Backup.reg");
        } else {
            DeleteFileW((folder + L"VLT_Backup.reg").c_str());
        }
        std::vector<std::wstring> calls;
        BackupWriters write;
        write.registry = [&](const std::wstring& into) {
            calls.push_back(L"registry");
            EXPECT_TRUE(Exists(into)) << c.what << ": the folder is made first";
            if (c.registryWrites) Touch(into + L"VLT_Backup.reg");
            return c.registryWrites;
        };
        write.services = [&](const std::wstring&) {
            calls.push_back(L"services");
            return true;
        };
        EXPECT_EQ(BackupInPlace(c.folder, write), c.expected) << c.what;
        EXPECT_EQ(calls, c.calls) << c.what;
        EXPECT_FALSE(Exists(L"VLT_Backup.reg")) << c.what;
    }
    EXPECT_FALSE(MakeBackupFolder(L""));
}
}  // namespace
