// The whole backup file: its lines, its place, and what a failure leaves behind.
#include <gtest/gtest.h>

#include "BackupTestSupport.h"
#include "ForeseeableName.h"
#include "backup/Backup.h"
#include "backup/BackupFile.h"
#include "regfile/LineWriter.h"
#include "platform/Files.h"

namespace {

const std::wstring kName = kBackupFileName;

int g_pumps = 0;

bool WriteSomeFile(const std::wstring& path, const std::string& bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const BOOL ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    return ok && written == bytes.size();
}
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
        // A default entry's key too: the file records it as missing.
        if (entry.form == BackupForm::Default) DeleteKeyTree(entry.root, TestKeyPath(entry));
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
    std::vector<std::string> lines;
    ASSERT_TRUE(SplitCrLfLines(ReadFileBytes(folder.path() + L"\\" + kName), lines));
    EXPECT_EQ(lines.size(), 128u);
    DeleteFileW((folder.path() + L"\\" + kName).c_str());

    ASSERT_TRUE(CreateRegistryBackup(folder.path() + L"\\", registry, kTestUserKey, nullptr, nullptr));
    EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::wstring>{kName});
    ASSERT_TRUE(SplitCrLfLines(ReadFileBytes(folder.path() + L"\\" + kName), lines));
    EXPECT_EQ(lines.size(), 128u);
}

// Two first starts at once: the backup that one of them put in place while the other
// was still writing is the one from before any change, and it stays. The file appears
// from the event pump, between the writer's start and its move.
TEST(Backup, BackupThatAppearsMeanwhileIsKeptAndCountsAsInPlace) {
    TempFolder folder;
    const std::wstring path = folder.path() + L"\\" + kName;
    const std::string first = "Windows Registry Editor Version 5.00\r\n\r\n;the first writer's\r\n";
    static std::wstring s_path;
    static std::string s_first;
    static int s_pumps;
    s_path = path;
    s_first = first;
    s_pumps = 0;
    EventPump otherWriter = [] {
        // The other writer is another start's own, through the same path.
        if (++s_pumps == 20) PutFileInPlace(s_path, s_first, false);
    };
    RegistryRoutines registry;
    EXPECT_TRUE(CreateRegistryBackup(folder.path(), registry, kTestUserKey, nullptr, otherWriter));
    ASSERT_GT(s_pumps, 20);
    EXPECT_EQ(ReadFileBytes(path), first);
    EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::wstring>{kName});
}

TEST(Backup, LeftoverTemporaryFileIsNoObstacle) {
    // Temporary files of starts that were cut short, or planted under a name that can be
    // foreseen (after the process id): left as they are, never written into or taken over.
    TempFolder folder;
    const std::wstring path = folder.path() + L"\\" + kName;
    for (const std::wstring& temporary : {path + L".tmp", ForeseeableTemporaryName(path)})
        ASSERT_TRUE(WriteSomeFile(temporary, "cut short"));

    RegistryRoutines registry;
    ASSERT_TRUE(CreateRegistryBackup(folder.path(), registry, kTestUserKey, nullptr, nullptr));
    EXPECT_EQ(FolderEntries(folder.path()),
              (std::vector<std::wstring>{kName, ForeseeableTemporaryName(kName), kName + L".tmp"}));
    EXPECT_EQ(ReadFileBytes(ForeseeableTemporaryName(path)), "cut short");
    std::vector<std::string> lines;
    ASSERT_TRUE(SplitCrLfLines(ReadFileBytes(path), lines));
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
    }
    EXPECT_TRUE(FolderEntries(folder.path()).empty());
}

}  // namespace
