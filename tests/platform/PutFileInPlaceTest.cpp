// Writing a file whole: what stands at the path afterwards, and that no temporary file
// is ever left beside it.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "FolderEntries.h"
#include "TempFolder.h"
#include "platform/Files.h"

namespace {

enum class Before { Nothing, File, Folder, ReadOnlyFile, TemporaryNameTaken, NoFolder };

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
        {"temporary name taken by a folder", Before::TemporaryNameTaken, false, PutOutcome::Failed,
         nullptr, 0},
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
        case Before::TemporaryNameTaken:
            ASSERT_TRUE(CreateDirectoryW(TemporaryPathFor(path).c_str(), nullptr));
            expected = {TemporaryPathFor(L"result.csv")};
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

TEST(PutFileInPlace, TemporaryFileLiesBesideTheTargetAndIsThisProcesssOwn) {
    const std::wstring temporary = TemporaryPathFor(L"C:\\x\\VLT_Backup.reg");
    EXPECT_EQ(temporary.rfind(L"C:\\x\\VLT_Backup.reg.", 0), 0u) << temporary;
    EXPECT_EQ(temporary.substr(temporary.size() - 4), L".tmp");
    EXPECT_NE(temporary, L"C:\\x\\VLT_Backup.reg.tmp");
}

TEST(SystemMessage, TheSystemsTextWithoutLineBreak) {
    const std::wstring text = SystemMessage(ERROR_ACCESS_DENIED);
    ASSERT_FALSE(text.empty());
    EXPECT_NE(text.back(), L'\n');
    EXPECT_NE(text.find(L"ccess"), std::wstring::npos) << text;
    EXPECT_EQ(SystemMessage(0x2FFFFFFF), L"Error 805306367.");
}

}  // namespace
