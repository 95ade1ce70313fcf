#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include "platform/Files.h"
#include "platform/Redirection.h"

namespace {

// The machine type in a PE file's header, or 0 when the file cannot be read.
WORD MachineOf(const std::wstring& path) {
    HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return 0;
    BYTE header[4096] = {};
    DWORD got = 0;
    ReadFile(f, header, sizeof(header), &got, nullptr);
    CloseHandle(f);
    LONG peOffset = *reinterpret_cast<LONG*>(header + 0x3C);
    if (peOffset <= 0 || peOffset + 6 > static_cast<LONG>(got)) return 0;
    return *reinterpret_cast<WORD*>(header + peOffset + 4);
}

std::wstring System32File() {
    wchar_t windows[MAX_PATH];
    GetWindowsDirectoryW(windows, MAX_PATH);
    return std::wstring(windows) + L"\\system32\\kernel32.dll";
}

TEST(Redirection, OffInsideTheScopeAndBackAfterIt) {
    BOOL wow64 = FALSE;
    IsWow64Process(GetCurrentProcess(), &wow64);
    const WORD native = IMAGE_FILE_MACHINE_AMD64;
    if (wow64) {
        // A 32-bit process on 64-bit Windows sees the 32-bit system folder until
        // redirection is off.
        EXPECT_EQ(MachineOf(System32File()), IMAGE_FILE_MACHINE_I386);
        {
            FsRedirectionOff off;
            EXPECT_TRUE(off.active());
            EXPECT_EQ(MachineOf(System32File()), native);
        }
        EXPECT_EQ(MachineOf(System32File()), IMAGE_FILE_MACHINE_I386);
    } else {
        FsRedirectionOff off;  // nothing to switch: harmless
        EXPECT_EQ(MachineOf(System32File()), sizeof(void*) == 8 ? native : IMAGE_FILE_MACHINE_I386);
    }
}

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        base = GetTempFolderPath() + L"\\vt_files_" + std::to_wstring(GetCurrentProcessId());
    }
    void TearDown() override {
        DeleteFileW((base + L"\\a\\b\\file.txt").c_str());
        RemoveDirectoryW((base + L"\\a\\b").c_str());
        RemoveDirectoryW((base + L"\\a").c_str());
        RemoveDirectoryW(base.c_str());
    }
    std::wstring base;
};

TEST_F(FilesTest, MakesEveryFolderUpToTheLastBackslashAndFindsThem) {
    ASSERT_FALSE(FileExists(base));
    EXPECT_TRUE(MakeSureDirectoryPathExists(base + L"\\a\\b\\"));
    EXPECT_TRUE(FileExists(base + L"\\a\\b"));           // a folder counts
    EXPECT_TRUE(MakeSureDirectoryPathExists(base + L"\\a\\b\\"));  // again: already there

    HANDLE f = CreateFileW((base + L"\\a\\b\\file.txt").c_str(), GENERIC_WRITE, 0, nullptr,
                           CREATE_NEW, 0, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    CloseHandle(f);
    EXPECT_TRUE(FileExists(base + L"\\a\\b\\file.txt"));
    EXPECT_TRUE(FileExists(base + L"\\a\\b\\*.txt"));    // wildcards match
    EXPECT_FALSE(FileExists(base + L"\\a\\b\\other.txt"));
    // The text after the last backslash names a file and is not made a folder.
    EXPECT_TRUE(MakeSureDirectoryPathExists(base + L"\\a\\b\\notafolder"));
    EXPECT_FALSE(FileExists(base + L"\\a\\b\\notafolder"));
}

TEST_F(FilesTest, FoldersOutsideTheAnsiCodePageWork) {
    base += L"\\\x0436\x4e2d";  // Cyrillic and CJK
    EXPECT_TRUE(MakeSureDirectoryPathExists(base + L"\\"));
    EXPECT_TRUE(FileExists(base));
    RemoveDirectoryW(base.c_str());
    base.resize(base.rfind(L'\\'));
}

TEST(SpecialFolders, ResolveWithoutTrailingBackslash) {
    std::wstring common = GetSpecialFolderPath(CSIDL_COMMON_APPDATA);
    EXPECT_FALSE(common.empty());
    EXPECT_TRUE(FileExists(common));
    EXPECT_TRUE(GetSpecialFolderPath(0x7FFF).empty());

    std::wstring temp = GetTempFolderPath();
    ASSERT_FALSE(temp.empty());
    EXPECT_NE(temp.back(), L'\\');
    EXPECT_TRUE(FileExists(temp));

    std::wstring program = GetProgramFolder();
    EXPECT_TRUE(FileExists(program + L"\\test_platform.exe"));
}

TEST(AnsiText, RoundTripsThroughTheCodePage) {
    EXPECT_EQ(ToAnsi(L"Corvalen \"x\" && 20,000"), "Corvalen \"x\" && 20,000");
    EXPECT_EQ(FromAnsi("abc"), L"abc");
    EXPECT_EQ(ToAnsi(L""), "");
}

}  // namespace
