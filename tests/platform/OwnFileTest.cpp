// Whose file or folder something in the backup folder is, decided on the handle that is
// read, and making the program's folders its own. Wine maps access lists onto Unix owner
// and mode bits: "everyone may write" is o+w, another owner is another Unix user.
#include <gtest/gtest.h>
#include <windows.h>
#include <sddl.h>

#include <string>
#include <vector>

#include "FolderEntries.h"
#include "TempFolder.h"
#include "UnixFixture.h"
#include "platform/FileTrust.h"
#include "platform/RunLock.h"

namespace {

bool SetDacl(const std::wstring& path, const wchar_t* sddl) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, &descriptor, nullptr))
        return false;
    const bool ok = SetFileSecurityW(path.c_str(), DACL_SECURITY_INFORMATION, descriptor) != FALSE;
    LocalFree(descriptor);
    return ok;
}

bool EveryoneMayWrite(const std::wstring& path) { return SetDacl(path, L"D:(A;OICI;FA;;;WD)"); }

const char* Name(OwnFileCheck check) {
    switch (check) {
    case OwnFileCheck::Own: return "Own";
    case OwnFileCheck::NotOwn: return "NotOwn";
    case OwnFileCheck::Missing: return "Missing";
    case OwnFileCheck::Unreadable: return "Unreadable";
    }
    return "?";
}

enum class Planted { OwnFile, EveryoneWrites, OtherOwner, LinkToOwnFileElsewhere, Nothing, Folder, HeldOpen, TooLarge };

TEST(ReadOwnFile, ReadsOnlyWhatItFoundToBeTheProgramsOwn) {
    const struct {
        const char* what;
        Planted planted;
        OwnFileCheck check;
        bool ownWithoutReading = false;  // IsTrustedFile, which reads nothing
    } cases[] = {
        {"the program's own file", Planted::OwnFile, OwnFileCheck::Own, true},
        {"a file everyone may write", Planted::EveryoneWrites, OwnFileCheck::NotOwn},
        {"a file of another owner", Planted::OtherOwner, OwnFileCheck::NotOwn},
        // The link's target passes every check: only the link itself shows.
        {"a link to a file of the program's elsewhere", Planted::LinkToOwnFileElsewhere, OwnFileCheck::NotOwn},
        {"nothing", Planted::Nothing, OwnFileCheck::Missing},
        {"a folder", Planted::Folder, OwnFileCheck::Unreadable},
        {"a file another writer holds open", Planted::HeldOpen, OwnFileCheck::Unreadable},
        {"a file far larger than a backup", Planted::TooLarge, OwnFileCheck::Unreadable, true},
    };
    for (const auto& c : cases) {
        TempFolder folder(L"ownfile");
        TempFolder elsewhere(L"elsewhere");
        const std::wstring path = folder / L"VLT_Backup.reg";
        HANDLE held = INVALID_HANDLE_VALUE;
        switch (c.planted) {
        case Planted::OwnFile: ASSERT_TRUE(WriteFileBytes(path, "backup")); break;
        case Planted::EveryoneWrites:
            ASSERT_TRUE(WriteFileBytes(path, "backup"));
            ASSERT_TRUE(EveryoneMayWrite(path));
            break;
        case Planted::OtherOwner:
            ASSERT_TRUE(WriteFileBytes(path, "backup"));
            ASSERT_TRUE(GiveToUnixNobody(path));
            break;
        case Planted::LinkToOwnFileElsewhere:
            ASSERT_TRUE(WriteFileBytes(elsewhere / L"planted.reg", "backup"));
            ASSERT_EQ(ReadOwnFile(elsewhere / L"planted.reg", nullptr), OwnFileCheck::Own);
            RemoveUnixLink(path);  // one an earlier run left: no listing shows a dangling link
            ASSERT_TRUE(MakeUnixSymlink(elsewhere / L"planted.reg", path));
            break;
        case Planted::Nothing: break;
        case Planted::Folder: ASSERT_TRUE(CreateDirectoryW(path.c_str(), nullptr)); break;
        case Planted::HeldOpen:
            ASSERT_TRUE(WriteFileBytes(path, "backup"));
            held = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
            ASSERT_NE(held, INVALID_HANDLE_VALUE);
            break;
        case Planted::TooLarge: ASSERT_TRUE(WriteFileBytes(path, std::string(2000, 'x'))); break;
        }
        std::string bytes = "left from before";
        EXPECT_STREQ(Name(ReadOwnFile(path, &bytes, 1000)), Name(c.check)) << c.what;
        EXPECT_EQ(bytes, c.check == OwnFileCheck::Own ? "backup" : "") << c.what;
        EXPECT_EQ(IsTrustedFile(path), c.ownWithoutReading) << c.what;
        if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
        if (c.planted == Planted::LinkToOwnFileElsewhere) {
            EXPECT_TRUE(RemoveUnixLink(path));
        }
    }
}

// What was checked is what is read: while the check runs nobody can put another file
// under the name.
TEST(ReadOwnFile, TheFileCannotBeReplacedWhileItIsRead) {
    TempFolder folder(L"ownhold");
    const std::wstring path = folder / L"VLT_Backup.reg";
    ASSERT_TRUE(WriteFileBytes(path, "backup"));
    HANDLE reader = CreateFileW(path.c_str(), GENERIC_READ | READ_CONTROL, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(WriteFileBytes(folder / L"other.reg", "other"));
    EXPECT_FALSE(MoveFileExW((folder / L"other.reg").c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_FALSE(MoveFileExW(path.c_str(), (folder / L"moved.reg").c_str(), 0));
    CloseHandle(reader);
}

TEST(ReadOwnFile, AVolumeWithoutAccessListsHasNothingToCheck) {
    const struct {
        const char* what;
        DWORD flags;
        bool nothingToCheck;
    } cases[] = {
        {"NTFS", FILE_CASE_SENSITIVE_SEARCH | FILE_CASE_PRESERVED_NAMES | FILE_UNICODE_ON_DISK |
                     FILE_PERSISTENT_ACLS | FILE_FILE_COMPRESSION | FILE_NAMED_STREAMS,
         false},
        {"FAT32", FILE_CASE_PRESERVED_NAMES | FILE_UNICODE_ON_DISK, true},
        {"FAT", FILE_CASE_PRESERVED_NAMES, true},
        {"no flags", 0, true},
        {"access lists alone", FILE_PERSISTENT_ACLS, false},
    };
    for (const auto& c : cases) EXPECT_EQ(VolumeHasNothingToCheck(c.flags), c.nothingToCheck) << c.what;

    // The prefix's drive keeps access lists: every other case here is a real check.
    DWORD flags = 0;
    ASSERT_TRUE(GetVolumeInformationW(L"C:\\", nullptr, 0, nullptr, nullptr, &flags, nullptr, 0));
    EXPECT_FALSE(VolumeHasNothingToCheck(flags));
}

enum class Before { Missing, Own, EveryoneWrites, ParentEveryoneWrites, OtherOwner, Link, File };

TEST(MakeOwnFolders, EveryFolderBelowTheBaseEndsTheProgramsOwnOrTheCallFails) {
    const struct {
        const char* what;
        Before before;
        bool made;
    } cases[] = {
        {"missing folders are created", Before::Missing, true},
        {"own folders stay", Before::Own, true},
        {"a folder everyone may write is taken back", Before::EveryoneWrites, true},
        {"so is the folder above it", Before::ParentEveryoneWrites, true},
        // Wine keeps the Unix owner whatever owner is set: the folder stays another's.
        {"a folder of another owner that stays so", Before::OtherOwner, false},
        {"a link to a folder elsewhere", Before::Link, false},
        {"a file in a folder's place", Before::File, false},
    };
    for (const auto& c : cases) {
        TempFolder base(L"ownfolders");
        TempFolder elsewhere(L"elsewhere");
        const std::wstring top = base / L"Corvalen";
        const std::wstring folder = top + L"\\Velotune";
        if (c.before != Before::Missing) {
            ASSERT_TRUE(CreateDirectoryW(top.c_str(), nullptr));
        }
        switch (c.before) {
        case Before::Missing: break;
        case Before::Own: ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr)); break;
        case Before::EveryoneWrites:
            ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
            ASSERT_TRUE(EveryoneMayWrite(folder));
            ASSERT_FALSE(IsOwnFolder(folder));
            break;
        case Before::ParentEveryoneWrites:
            ASSERT_TRUE(EveryoneMayWrite(top));
            ASSERT_FALSE(IsOwnFolder(top));
            break;
        case Before::OtherOwner:
            ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
            ASSERT_TRUE(GiveToUnixNobody(folder));
            break;
        case Before::Link:
            RemoveUnixLink(folder);  // one an earlier run left: no listing shows a dangling link
            ASSERT_TRUE(MakeUnixSymlink(elsewhere.path(), folder));
            break;
        case Before::File: ASSERT_TRUE(WriteFileBytes(folder, "x")); break;
        }
        EXPECT_EQ(MakeOwnFolders(base.path(), folder + L"\\"), c.made) << c.what;
        if (c.made) {
            EXPECT_TRUE(IsOwnFolder(top)) << c.what;
            EXPECT_TRUE(IsOwnFolder(folder)) << c.what;
        }
        EXPECT_FALSE(IsOwnFolder(elsewhere.path() + L"\\missing")) << c.what;
        if (c.before == Before::Link) {
            EXPECT_FALSE(IsOwnFolder(folder));
            EXPECT_TRUE(IsOwnFolder(elsewhere.path())) << "the link's target is judged as itself";
        }
        if (c.before == Before::Link) {
            EXPECT_TRUE(RemoveUnixLink(folder));
        }
    }
}

TEST(MakeOwnFolders, OnlyBelowTheBase) {
    TempFolder base(L"ownbase");
    EXPECT_FALSE(MakeOwnFolders(base / L"a", base / L"b\\c\\"));
    EXPECT_FALSE(MakeOwnFolders(base / L"a", base / L"a\\"));  // the base itself is not ours
    EXPECT_TRUE(FolderEntries(base.path()).empty());
    EXPECT_TRUE(MakeOwnFolders(base.path() + L"\\", base / L"a\\b\\file.txt"));
    EXPECT_EQ(FolderEntries(base.path()), std::vector<std::wstring>{L"a"});
    EXPECT_EQ(FolderEntries(base / L"a"), std::vector<std::wstring>{L"b"});
}

struct LockAttempt {
    DWORD waitMs;
    bool abandonAfter = false;  // end the thread holding the lock without letting go
    bool taken = false;
    DWORD tookMs = 0;
};

DWORD WINAPI TryLock(void* parameter) {
    LockAttempt& attempt = *static_cast<LockAttempt*>(parameter);
    const DWORD start = GetTickCount();
    RunLock* lock = new RunLock;
    attempt.taken = lock->Take(attempt.waitMs, nullptr);
    attempt.tookMs = GetTickCount() - start;
    if (attempt.abandonAfter) return 0;  // the handle and the ownership die with the thread
    delete lock;
    return 0;
}

bool InOtherThread(LockAttempt& attempt) {
    HANDLE thread = CreateThread(nullptr, 0, TryLock, &attempt, 0, nullptr);
    if (!thread) return false;
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    return true;
}

TEST(RunLock, OneHolderAtATimeTheOthersWaitThenGiveUp) {
    RunLock mine;
    ASSERT_TRUE(mine.Take(0, nullptr));
    LockAttempt waiting{300};
    ASSERT_TRUE(InOtherThread(waiting));
    EXPECT_FALSE(waiting.taken);
    EXPECT_GE(waiting.tookMs, 250u);

    // Another waiter gets it as soon as it is let go.
    mine.Release();
    LockAttempt after{0};
    ASSERT_TRUE(InOtherThread(after));
    EXPECT_TRUE(after.taken);

    // A run that ended while holding it does not block the next.
    LockAttempt dying{0};
    dying.abandonAfter = true;
    ASSERT_TRUE(InOtherThread(dying));
    ASSERT_TRUE(dying.taken);
    RunLock next;
    EXPECT_TRUE(next.Take(0, nullptr));
}

TEST(RunLock, TheWaitPumpsEvents) {
    static int pumps = 0;
    pumps = 0;
    RunLock mine;
    ASSERT_TRUE(mine.Take(0, nullptr));
    // This thread holds it; the pump runs while another thread waits in vain.
    struct Waiter {
        static DWORD WINAPI Run(void* result) {
            RunLock lock;
            *static_cast<bool*>(result) = lock.Take(400, [] { ++pumps; });
            return 0;
        }
    };
    bool taken = true;
    HANDLE thread = CreateThread(nullptr, 0, Waiter::Run, &taken, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    EXPECT_FALSE(taken);
    EXPECT_GE(pumps, 3);
}

}  // namespace
