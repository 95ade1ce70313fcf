// Whole runs against a backup folder that others have been at: a folder everyone may write
// or another user owns, a backup that is a link or cannot be set aside, and two runs at
// once. Wine maps access lists onto Unix owner and mode bits: "everyone may write" is o+w,
// another owner is another Unix user.
#include "Fixture.h"

#include <sddl.h>

#include "FolderEntries.h"
#include "UnixFixture.h"
#include "platform/FileTrust.h"
#include "platform/RunLock.h"

namespace {
const std::wstring kDnsParameters = L"SYSTEM\\CurrentControlSet\\Services\\Dnscache\\Parameters";

bool EveryoneMayWrite(const std::wstring& path) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:(A;OICI;FA;;;WD)", SDDL_REVISION_1, &descriptor,
                                                              nullptr))
        return false;
    const bool ok = SetFileSecurityW(path.c_str(), DACL_SECURITY_INFORMATION, descriptor) != FALSE;
    LocalFree(descriptor);
    return ok;
}

std::wstring ReportFile() { return BackupFolder() + L"\\VLT_LastRestore.csv"; }

class WholeProgramTrust : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        // The General category with "DNS cache for 4 hours" ticked: a run that applies
        // writes MaxCacheTtl, one that changes nothing leaves it absent.
        SaveCategories({0});
        SaveBox(kFirstGeneralBox + 14, 1);
        DeleteValue(HKEY_LOCAL_MACHINE, kDnsParameters, L"MaxCacheTtl");
    }
    void TearDown() override {
        // Whatever a case left, the next test finds the folder as the fixture makes it.
        RemoveUnixLink(BackupFile());  // a link that a failed case left, which no listing shows
        TempFolder::RemoveTree(BackupFolder());
        MakeBackupPresent();
        ProgramFixture::TearDown();
    }
    bool Applied() const { return ReadDword(HKEY_LOCAL_MACHINE, kDnsParameters, L"MaxCacheTtl").has_value(); }
};

// A folder that others may write is taken back before it is used; one that stays another
// user's is not used at all: no backup, nothing applied.
TEST_F(WholeProgramTrust, SilentRunUsesTheBackupFolderOnlyOnceItIsTheProgramsOwn) {
    enum class Folder { EveryoneWrites, ParentEveryoneWrites, OtherOwner };
    const struct {
        const char* what;
        Folder folder;
        DWORD exitCode;
    } cases[] = {
        {"the backup folder everyone may write", Folder::EveryoneWrites, 0},
        {"the program's folder above it everyone may write", Folder::ParentEveryoneWrites, 0},
        {"the backup folder another user's", Folder::OtherOwner, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DeleteValue(HKEY_LOCAL_MACHINE, kDnsParameters, L"MaxCacheTtl");
        TempFolder::RemoveTree(BackupFolder());
        MakeBackupPresent();
        const std::wstring corvalen = BackupFolder().substr(0, BackupFolder().rfind(L'\\'));
        switch (c.folder) {
        case Folder::EveryoneWrites: ASSERT_TRUE(EveryoneMayWrite(BackupFolder())); break;
        case Folder::ParentEveryoneWrites: ASSERT_TRUE(EveryoneMayWrite(corvalen)); break;
        case Folder::OtherOwner: ASSERT_TRUE(GiveToUnixNobody(BackupFolder())); break;
        }
        ASSERT_FALSE(IsOwnFolder(c.folder == Folder::ParentEveryoneWrites ? corvalen : BackupFolder()));

        RunResult run = RunToEnd(sandbox.Exe(), L"/silent");
        ASSERT_TRUE(run.ended);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(Applied(), c.exitCode == 0);
        EXPECT_EQ(IsOwnFolder(corvalen) && IsOwnFolder(BackupFolder()), c.exitCode == 0);
    }
}

// The check writes its result file only into a folder that is the program's own, and makes
// the folder so as every run does.
TEST_F(WholeProgramTrust, CheckMakesTheFolderTheProgramsOwnBeforeItWritesThere) {
    const std::wstring result = BackupFolder() + L"\\VLT_Check.csv";
    ASSERT_TRUE(EveryoneMayWrite(BackupFolder()));
    RunResult run = RunToEnd(sandbox.Exe(), L"/check");
    ASSERT_TRUE(run.ended);
    EXPECT_TRUE(IsOwnFolder(BackupFolder()));
    EXPECT_TRUE(IsTrustedFile(result));

    DeleteFileW(result.c_str());
    ASSERT_TRUE(GiveToUnixNobody(BackupFolder()));
    run = RunToEnd(sandbox.Exe(), L"/check");
    ASSERT_TRUE(run.ended);
    EXPECT_FALSE(PathExists(result));
    EXPECT_FALSE(Applied());
}

// A backup that is not the program's own and cannot be moved aside is no backup: the run
// changes nothing, and the file stays as it was.
TEST_F(WholeProgramTrust, UntrustedBackupThatCannotBeSetAsideIsNoBackup) {
    enum class Stuck { HeldOpen, EveryAsideNameTaken };
    for (Stuck stuck : {Stuck::HeldOpen, Stuck::EveryAsideNameTaken}) {
        SCOPED_TRACE(stuck == Stuck::HeldOpen ? "held open without delete sharing" : "every aside name taken");
        TempFolder::RemoveTree(BackupFolder());
        MakeBackupPresent();
        const std::string planted = ReadFileBytes(BackupFile());
        ASSERT_TRUE(EveryoneMayWrite(BackupFile()));
        HANDLE held = INVALID_HANDLE_VALUE;
        if (stuck == Stuck::HeldOpen) {
            held = CreateFileW(BackupFile().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
            ASSERT_NE(held, INVALID_HANDLE_VALUE);
        } else {
            for (int n = 1; n < 1000; ++n) {
                const std::wstring aside =
                    BackupFile() + (n == 1 ? std::wstring() : L"." + std::to_wstring(n)) + L".untrusted";
                ASSERT_TRUE(WriteFileBytes(aside, "taken"));
            }
        }
        RunResult run = RunToEnd(sandbox.Exe(), L"/silent");
        if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
        ASSERT_TRUE(run.ended);
        EXPECT_EQ(run.exitCode, 2u);
        EXPECT_FALSE(Applied());
        EXPECT_EQ(ReadFileBytes(BackupFile()), planted);
        EXPECT_FALSE(IsTrustedFile(BackupFile()));
    }
}

// A backup that is a link to a file elsewhere is not the program's own, however good the
// file it leads to: the restore refuses it and says so where its rows would be.
TEST_F(WholeProgramTrust, BackupThatIsALinkIsRefused) {
    TempFolder elsewhere(L"linked");
    const std::wstring target = elsewhere / L"VLT_Backup.reg";
    // A real backup, written where MaxCacheTtl was missing (a restore would delete it),
    // then moved elsewhere and linked to from the backup's place.
    TempFolder::RemoveTree(BackupFolder());
    RunResult first = RunToEnd(sandbox.Exe(), L"/silent");
    ASSERT_TRUE(first.ended);
    ASSERT_EQ(first.exitCode, 0u);
    ASSERT_TRUE(Applied());
    ASSERT_TRUE(MoveFileW(BackupFile().c_str(), target.c_str()));
    ASSERT_TRUE(IsTrustedFile(target));
    ASSERT_TRUE(MakeUnixSymlink(target, BackupFile()));

    RunResult run = RunToEnd(sandbox.Exe(), L"/restore");
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 2u);
    EXPECT_TRUE(Applied()) << "nothing was restored";
    const std::vector<std::string> lines = ResultFileLines(ReportFile());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find("is not the program's own file"), std::string::npos) << lines[1];
    // The link goes before its target does: a dangling link is no entry a folder listing shows.
    EXPECT_TRUE(RemoveUnixLink(BackupFile()));
}

// A refused restore always leaves its reason, in place of the last restore's rows, when
// the folder is there; without the folder it makes none.
TEST_F(WholeProgramTrust, RefusedRestoreReplacesTheLastResultFile) {
    DeleteFileW(BackupFile().c_str());
    ASSERT_TRUE(WriteFileBytes(ReportFile(), "\xEF\xBB\xBF" "Category,Tweak,Target,Before,After,Result\r\n"
                                             "General,x,y,a,b,changed\r\n"));
    RunResult run = RunToEnd(sandbox.Exe(), L"/restore");
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 2u);
    const std::vector<std::string> lines = ResultFileLines(ReportFile());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find("refused: There is no backup to restore"), std::string::npos) << lines[1];

    TempFolder::RemoveTree(BackupFolder());
    ASSERT_FALSE(PathExists(BackupFolder())) << testing::PrintToString(FolderEntries(BackupFolder())) << " "
                                             << GetLastError();
    run = RunToEnd(sandbox.Exe(), L"/restore");
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 2u);
    EXPECT_FALSE(PathExists(BackupFolder()));
}

// One changing run at a time: a second waits for the first, for a minute at most, then
// ends with 2 and changes nothing. The check does not wait.
TEST_F(WholeProgramTrust, ASecondChangingRunWaitsForTheFirst) {
    HANDLE other = CreateMutexW(nullptr, TRUE, kRunLockName);
    ASSERT_NE(other, nullptr);
    ASSERT_NE(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));

    RunResult check = RunToEnd(sandbox.Exe(), L"/check");
    ASSERT_TRUE(check.ended);
    EXPECT_LT(check.milliseconds, 20000u);

    // Let go after a few seconds: the waiting run then does its work.
    {
        Program waiting(sandbox.Exe(), L"/silent");
        ASSERT_TRUE(waiting.started());
        DWORD code = 99;
        EXPECT_FALSE(waiting.WaitForExit(4000, &code)) << "it waits while the other run changes the PC";
        EXPECT_FALSE(Applied());
        ReleaseMutex(other);
        ASSERT_TRUE(waiting.WaitForExit(30000, &code));
        EXPECT_EQ(code, 0u);
        EXPECT_TRUE(Applied());
    }

    // Held for longer than a minute: the run gives up and changes nothing.
    DeleteValue(HKEY_LOCAL_MACHINE, kDnsParameters, L"MaxCacheTtl");
    ASSERT_EQ(WaitForSingleObject(other, 0), WAIT_OBJECT_0);
    Program giving(sandbox.Exe(), L"/silent");
    ASSERT_TRUE(giving.started());
    DWORD code = 99;
    const DWORD start = GetTickCount();
    ASSERT_TRUE(giving.WaitForExit(90000, &code));
    EXPECT_GE(GetTickCount() - start, 55000u);
    EXPECT_EQ(code, 2u);
    EXPECT_FALSE(Applied());
    ReleaseMutex(other);
    CloseHandle(other);
}

}  // namespace
