// The whole backup file: its lines, its place, and what a failure leaves behind.
#include <gtest/gtest.h>

#include "BackupTestSupport.h"
#include "backup/Backup.h"
#include "backup/BackupFile.h"
#include "backup/BackupLines.h"
#include "platform/Files.h"

namespace {

const std::wstring kName = kBackupFileName;

int g_pumps = 0;
void CountingPump() { ++g_pumps; }

// Every recorded value is put back when a test ends; the user key starts empty.
class BackupOfRegistry : public ::testing::Test {
protected:
    RecordedValuesGuard guard_;
    FreshUserKey userKey_;
    RegistryRoutines registry_;
};

TEST_F(BackupOfRegistry, NothingRecordedExistsGivesTheGoldenFile) {
    ASSERT_TRUE(userKey_.created());
    // A fresh prefix has some of these values; none may be left for this file.
    for (const BackupEntry& entry : kBackupEntries) {
        ASSERT_TRUE(WriteEntry(entry, Absent())) << TestKeyPath(entry);
        ASSERT_FALSE(ReadEntry(entry).present) << TestKeyPath(entry);
    }
    TempFolder folder;
    std::vector<std::wstring> statuses;
    g_pumps = 0;

    SYSTEMTIME before;
    GetLocalTime(&before);
    ASSERT_TRUE(CreateRegistryBackup(
        folder.path(), registry_, kTestUserKey,
        [&](const std::wstring& text) { statuses.push_back(text); }, CountingPump));
    SYSTEMTIME after;
    GetLocalTime(&after);

    std::vector<std::string> lines, golden;
    ASSERT_TRUE(SplitCrLfLines(ReadFileBytes(folder.path() + L"\\" + kName), lines))
        << "every line ends in CR LF";
    ASSERT_TRUE(SplitCrLfLines(ReadFileBytes(BACKUP_FIXTURES L"/absent.reg"), golden));
    ASSERT_EQ(golden.size(), 128u);
    ASSERT_EQ(lines.size(), 128u);

    // The comment line holds the moment of writing, in the user's formats.
    const std::string comment = lines[2];
    EXPECT_TRUE(comment == ToAnsi(CommentLine(before, before)) ||
                comment == ToAnsi(CommentLine(before, after)) ||
                comment == ToAnsi(CommentLine(after, after)))
        << comment;
    lines[2] = golden[2];
    for (size_t i = 0; i < golden.size(); ++i) EXPECT_EQ(lines[i], golden[i]) << "line " << i + 1;

    EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::wstring>{kName});
    EXPECT_EQ(statuses, std::vector<std::wstring>{L"Status: Backuping up to VLT_Backup.reg"});
    // The window is served before and after every line.
    EXPECT_GE(g_pumps, 2 * 128);
}

TEST(Backup, FolderWithOrWithoutBackslashNamesTheSameFile) {
    TempFolder folder;
    RegistryRoutines registry;
    ASSERT_TRUE(CreateRegistryBackup(folder.path(), registry, kTestUserKey, nullptr, nullptr));
    EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::wstring>{kName});

    // A second writing, through the folder with its backslash, replaces the first whole.
    const std::wstring path = folder.path() + L"\\" + kName;
    std::string longer(64 * 1024, 'x');
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, longer.data(), static_cast<DWORD>(longer.size()), &written, nullptr);
    CloseHandle(file);

    ASSERT_TRUE(CreateRegistryBackup(folder.path() + L"\\", registry, kTestUserKey, nullptr, nullptr));
    EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::wstring>{kName});
    std::vector<std::string> lines;
    ASSERT_TRUE(SplitCrLfLines(ReadFileBytes(path), lines));
    EXPECT_EQ(lines.size(), 128u);
}

TEST(Backup, LeftoverTemporaryFileIsReplaced) {
    TempFolder folder;
    const std::wstring temporary = BackupFile::TemporaryPath(folder.path() + L"\\" + kName);
    HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, "cut short", 9, &written, nullptr);
    CloseHandle(file);

    RegistryRoutines registry;
    ASSERT_TRUE(CreateRegistryBackup(folder.path(), registry, kTestUserKey, nullptr, nullptr));
    EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::wstring>{kName});
    std::vector<std::string> lines;
    ASSERT_TRUE(SplitCrLfLines(ReadFileBytes(folder.path() + L"\\" + kName), lines));
    EXPECT_EQ(lines.size(), 128u);
}

// A folder that cannot take the file: failure is returned and nothing is left behind.
struct FailureCase {
    const char* what;
    const wchar_t* folderBelow;  // appended to the test folder
    const wchar_t* blockingFolder;  // a folder made in the test folder first, or null
    const wchar_t* blockingFile;  // a file made in the test folder first, or null
};

TEST(Backup, FolderThatCannotTakeTheFileLeavesNothing) {
    const FailureCase cases[] = {
        {"missing folder", L"\\missing", nullptr, nullptr},
        {"folder that is a file", L"\\plain.txt", nullptr, L"plain.txt"},
        {"temporary file cannot be made", L"", L"VLT_Backup.reg.tmp", nullptr},
        {"finished file cannot be put in place", L"", L"VLT_Backup.reg", nullptr},
    };
    for (const FailureCase& c : cases) {
        TempFolder folder;
        std::vector<std::wstring> before;
        if (c.blockingFolder) {
            ASSERT_TRUE(CreateDirectoryW((folder.path() + L"\\" + c.blockingFolder).c_str(), nullptr));
            before.push_back(c.blockingFolder);
        }
        if (c.blockingFile) {
            HANDLE file = CreateFileW((folder.path() + L"\\" + c.blockingFile).c_str(), GENERIC_WRITE, 0,
                                      nullptr, CREATE_ALWAYS, 0, nullptr);
            ASSERT_NE(file, INVALID_HANDLE_VALUE);
            CloseHandle(file);
            before.push_back(c.blockingFile);
        }
        RegistryRoutines registry;
        EXPECT_FALSE(CreateRegistryBackup(folder.path() + c.folderBelow, registry, kTestUserKey,
                                          nullptr, nullptr))
            << c.what;
        EXPECT_EQ(FolderEntries(folder.path()), before) << c.what;
    }
}

TEST(BackupFileWriter, CutShortLeavesNothing) {
    TempFolder folder;
    const std::wstring path = folder.path() + L"\\" + kName;
    {
        BackupFile file(nullptr);
        ASSERT_TRUE(file.OpenBackupFile(path));
        ASSERT_TRUE(file.WriteBackupLine(kBackupHeaderLine));
        EXPECT_EQ(FolderEntries(folder.path()),
                  std::vector<std::wstring>{kName + L".tmp"});
    }
    EXPECT_TRUE(FolderEntries(folder.path()).empty());
}

}  // namespace
