// Writing a file whole: what stands at the path afterwards, and that no temporary file
// is ever left beside it.
#include <gtest/gtest.h>
#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include <algorithm>
#include <vector>

#include "FolderEntries.h"
#include "ForeseeableName.h"
#include "TempFolder.h"
#include "platform/FileTrust.h"
#include "platform/Files.h"

namespace {

enum class Before { Nothing, File, Folder, ReadOnlyFile, ForeseeableNamesTaken, NoFolder };

struct PutCase {
    const char* what;
    Before before;
    bool replace;
    PutOutcome outcome;
    const char* contentAfter;  // of the target file; nullptr: no file there
    DWORD error;               // on Failed
};

TEST(PutFileInPlace, OutcomeAndWhatStandsThereAfterwards) {
    const PutCase cases[] = {
        {"new file", Before::Nothing, false, PutOutcome::InPlace, "new", 0},
        {"new file, replacing allowed", Before::Nothing, true, PutOutcome::InPlace, "new", 0},
        {"existing file is kept", Before::File, false, PutOutcome::AlreadyThere, "old", 0},
        {"existing file is replaced", Before::File, true, PutOutcome::InPlace, "new", 0},
        {"read-only file is kept", Before::ReadOnlyFile, false, PutOutcome::AlreadyThere, "old", 0},
        {"a folder is no file", Before::Folder, false, PutOutcome::Failed, nullptr, 0},
        {"a folder is not replaced", Before::Folder, true, PutOutcome::Failed, nullptr, 0},
        // A planted temporary file would make the result someone else's file: never reused.
        {"foreseeable temporary names taken", Before::ForeseeableNamesTaken, false, PutOutcome::InPlace, "new",
         0},
        {"missing folder", Before::NoFolder, false, PutOutcome::Failed, nullptr, ERROR_PATH_NOT_FOUND},
    };
    for (const PutCase& c : cases) {
        TempFolder folder(L"put");
        std::wstring path = folder / L"result.csv";
        std::vector<std::wstring> expected{L"result.csv"};
        switch (c.before) {
        case Before::Nothing: break;
        case Before::File: ASSERT_TRUE(WriteFileBytes(path, "old")); break;
        case Before::ReadOnlyFile:
            ASSERT_TRUE(WriteFileBytes(path, "old"));
            SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
            break;
        case Before::Folder: ASSERT_TRUE(CreateDirectoryW(path.c_str(), nullptr)); break;
        case Before::ForeseeableNamesTaken:
            ASSERT_TRUE(WriteFileBytes(ForeseeableTemporaryName(path), "planted"));
            ASSERT_TRUE(CreateDirectoryW((path + L".tmp").c_str(), nullptr));
            expected = {L"result.csv", L"result.csv.tmp", ForeseeableTemporaryName(L"result.csv")};
            std::sort(expected.begin(), expected.end());
            break;
        case Before::NoFolder:
            path = folder / L"missing\\result.csv";
            expected = {};
            break;
        }

        unsigned long error = 0;
        EXPECT_EQ(PutFileInPlace(path, "new", c.replace, &error), c.outcome) << c.what;
        if (c.contentAfter) {
            EXPECT_EQ(ReadFileBytes(path), c.contentAfter) << c.what;
        }
        if (c.outcome == PutOutcome::Failed) {
            EXPECT_NE(error, 0u) << c.what;
            if (c.error) {
                EXPECT_EQ(error, c.error) << c.what;
            }
        }
        // Only what the case put there, or the one file: no temporary file.
        EXPECT_EQ(FolderEntries(folder.path()), expected) << c.what;
        if (c.before == Before::ForeseeableNamesTaken) {
            EXPECT_EQ(ReadFileBytes(ForeseeableTemporaryName(path)), "planted");
        }
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

TEST(PutFileInPlace, EmptyAndLargeContentArriveWhole) {
    TempFolder folder(L"putsize");
    for (const std::string& bytes : {std::string(), std::string(1 << 20, 'x') + "end"}) {
        const std::wstring path = folder / L"whole.bin";
        ASSERT_EQ(PutFileInPlace(path, bytes, true), PutOutcome::InPlace);
        EXPECT_EQ(ReadFileBytes(path), bytes);
    }
}

TEST(PutFileInPlace, TemporaryNamesLieBesideTheTargetAndCannotBeForeseen) {
    const std::wstring path = L"C:\\x\\VLT_Backup.reg";
    const std::wstring first = NewTemporaryPathFor(path);
    const std::wstring second = NewTemporaryPathFor(path);
    for (const std::wstring& temporary : {first, second}) {
        ASSERT_EQ(temporary.size(), path.size() + 1 + 16 + 4) << temporary;
        EXPECT_EQ(temporary.rfind(path + L".", 0), 0u) << temporary;
        EXPECT_EQ(temporary.substr(temporary.size() - 4), L".tmp");
        EXPECT_EQ(temporary.find_first_not_of(L"0123456789abcdef", path.size() + 1), temporary.size() - 4)
            << temporary;
        EXPECT_NE(temporary, ForeseeableTemporaryName(path));
    }
    EXPECT_NE(first, second);
}

// What the program writes is its own, whatever the folder would give a new file.
TEST(PutFileInPlace, FileCarriesTheProgramsDescriptor) {
    TempFolder folder(L"putown");
    // A folder whose new files everyone may write, as the shared application data gives.
    PSECURITY_DESCRIPTOR open = nullptr;
    ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:(A;OICI;FA;;;WD)", SDDL_REVISION_1, &open,
                                                                     nullptr));
    ASSERT_TRUE(SetFileSecurityW(folder.path().c_str(), DACL_SECURITY_INFORMATION, open));
    LocalFree(open);
    const std::wstring path = folder / L"VLT_Check.csv";
    ASSERT_EQ(PutFileInPlace(path, "x", true), PutOutcome::InPlace);
    EXPECT_TRUE(IsTrustedFile(path));
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    ASSERT_EQ(GetNamedSecurityInfoW(const_cast<wchar_t*>(path.c_str()), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION,
                                    nullptr, nullptr, nullptr, nullptr, &descriptor),
              static_cast<DWORD>(ERROR_SUCCESS));
    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    PACL dacl = nullptr;
    ASSERT_TRUE(GetSecurityDescriptorDacl(descriptor, &present, &dacl, &defaulted));
    ASSERT_TRUE(present && dacl);
    BYTE everyone[SECURITY_MAX_SID_SIZE];
    DWORD size = sizeof everyone;
    ASSERT_TRUE(CreateWellKnownSid(WinWorldSid, nullptr, everyone, &size));
    for (DWORD i = 0; i < dacl->AceCount; ++i) {
        void* ace = nullptr;
        ASSERT_TRUE(GetAce(dacl, i, &ace));
        const ACCESS_ALLOWED_ACE* allowed = static_cast<const ACCESS_ALLOWED_ACE*>(ace);
        if (EqualSid(const_cast<DWORD*>(&allowed->SidStart), everyone)) {
            EXPECT_EQ(allowed->Mask & (FILE_WRITE_DATA | FILE_APPEND_DATA), 0u);
        }
    }
    LocalFree(descriptor);
}

TEST(SystemMessage, TheSystemsTextWithoutLineBreak) {
    const std::wstring text = SystemMessage(ERROR_ACCESS_DENIED);
    ASSERT_FALSE(text.empty());
    EXPECT_NE(text.back(), L'\n');
    EXPECT_NE(text.find(L"ccess"), std::wstring::npos) << text;
    EXPECT_EQ(SystemMessage(0x2FFFFFFF), L"Error 805306367.");
}

}  // namespace
