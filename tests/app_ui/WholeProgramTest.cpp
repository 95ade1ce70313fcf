// Whole runs of the program: silent mode, what it leaves in the registry, its exit code.
#include "Fixture.h"

#include <shlwapi.h>

#include <memory>

#include "RegTestUtil.h"

namespace {
const std::wstring kDnsParameters = L"SYSTEM\\CurrentControlSet\\Services\\Dnscache\\Parameters";

std::string ToAnsiText(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) out += static_cast<char>(c);  // the captions are plain ASCII
    return out;
}

using WholeProgram = ProgramFixture;

TEST_F(WholeProgram, SilentAppliesExactlyTheSavedSelection) {
    SaveCategories({0});
    SaveBox(kFirstGeneralBox + 14, 1);  // DNS cache for 4 hours
    SaveBox(kFirstGeneralBox + 8, 1);   // desktop in a separate process
    DeleteValue(HKEY_LOCAL_MACHINE, kDnsParameters, L"MaxCacheTtl");

    RunResult run = RunToEnd(sandbox.Exe(), L"/silent");
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_FALSE(run.showedSomething);
    // It ends by its own timer, two seconds after start-up.
    EXPECT_GE(run.milliseconds, 2000u);

    EXPECT_EQ(ReadDword(HKEY_LOCAL_MACHINE, kDnsParameters, L"MaxCacheTtl"), 0x3600u);
    EXPECT_EQ(ReadDword(HKEY_USERS, AdvancedKey(), L"SeparateProcess"), 1u);
    // The Visual category was not ticked: nothing of it below the user's key.
    EXPECT_FALSE(ReadString(HKEY_USERS, DesktopKey(), L"DragFullWindows").has_value());
    // Nothing was saved by the run.
    EXPECT_EQ(ReadIniFile(sandbox.Settings()).size(), 2u);
}

TEST_F(WholeProgram, SilentWithoutSettingsAppliesEveryCategoryUntickedAndShowsNothing) {
    DeleteFileW(BackupFile().c_str());
    RunResult run = RunToEnd(sandbox.Exe(), L"/silent");
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_FALSE(run.showedSomething);
    // The backup was written without a word.
    EXPECT_TRUE(PathExists(BackupFile()));

    EXPECT_EQ(ReadDword(HKEY_LOCAL_MACHINE, kDnsParameters, L"MaxCacheTtl"), 86400u);
    EXPECT_EQ(ReadDword(HKEY_USERS, AdvancedKey(), L"SeparateProcess"), 0u);
    EXPECT_EQ(ReadString(HKEY_USERS, DesktopKey(), L"DragFullWindows"), L"1");
    EXPECT_EQ(ReadBinary(HKEY_USERS, DesktopKey(), L"UserPreferencesMask"),
              (std::vector<BYTE>{0x9E, 0x3E, 0x07, 0x80}));
    EXPECT_EQ(ReadDword(HKEY_USERS, DwmKey(), L"CompositionPolicy"), 0u);
    EXPECT_FALSE(PathExists(sandbox.Settings()));
}

TEST_F(WholeProgram, SwitchInCapitalsIsSilent) {
    SaveCategories({});
    RunResult run = RunToEnd(sandbox.Exe(), L"/SILENT");
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_FALSE(run.showedSomething);
}

TEST_F(WholeProgram, SwitchWithAFurtherArgumentOpensTheWindow) {
    SaveCategories({});
    Program program(sandbox.Exe(), L"/silent x");
    HWND main = program.WaitForMainWindow();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(WindowText(main), L"Corvalen - Velotune v1.0.3");
    Sleep(2500);  // longer than the silent run would live
    EXPECT_TRUE(program.Running());
    PostMessageW(main, WM_CLOSE, 0, 0);
    DWORD code = 99;
    ASSERT_TRUE(program.WaitForExit(10000, &code));
    EXPECT_EQ(code, 0u);
}

// A copy of the program in a folder of its own, for starts that need a special place.
struct PlacedCopy {
    explicit PlacedCopy(const std::wstring& folderPath) : folder(folderPath) {
        CreateDirectoryW(folder.c_str(), nullptr);
        CopyFileW(VelotuneExe().c_str(), Exe().c_str(), FALSE);
    }
    ~PlacedCopy() { TempFolder::RemoveTree(folder); }
    std::wstring Exe() const { return folder + L"\\velotune.exe"; }
    std::wstring Settings() const { return folder + L"\\settings.ini"; }
    std::wstring folder;
};

// Silent starts that must change nothing, and the argument forms that must be silent:
// the exit code, whether the registry changed, and whether a backup is in place after.
TEST_F(WholeProgram, SilentStartsChangeNothingWithoutBackupOrReadableSettings) {
    // A settings.ini path of 260 characters or more needs the program in a folder that deep,
    // and Wine's CreateProcess cannot start a program from there (StartupTest covers it).
    enum class Setup { Plain, BackupFolderUnusable, SettingsFolder, SettingsLocked, Unquoted };
    const struct {
        const char* what;
        Setup setup;
        const wchar_t* arguments;
        DWORD exitCode;
        bool registryChanged;
        bool backupInPlace;
    } cases[] = {
        {"backup folder unusable", Setup::BackupFolderUnusable, L"/silent", 2, false, false},
        {"settings.ini a folder", Setup::SettingsFolder, L"/silent", 2, false, true},
        {"settings.ini locked without sharing", Setup::SettingsLocked, L"/silent", 2, false, true},
        {"trailing blank", Setup::Plain, L"/silent ", 0, true, true},
        {"trailing tab", Setup::Plain, L"/silent\t", 0, true, true},
        {"quoted switch", Setup::Plain, L"\"/silent\"", 0, true, true},
        {"unquoted program path with blanks", Setup::Unquoted, L"/silent", 0, true, true},
    };
    // The General category with "DNS cache for 4 hours" ticked: a run that applies writes
    // MaxCacheTtl, one that changes nothing leaves it absent.
    const std::string selection = "[Main]\r\nGeneral Tweaks=1\r\nNetworking Tweaks=0\r\nServices Tweaks=0\r\n"
                                  "Visual Tweaks=0\r\n[General]\r\n" +
                                  ToAnsiText(kBoxes[kFirstGeneralBox + 14].caption) + "=1\r\n";
    TempFolder places(L"places");
    for (const auto& c : cases) {
        DeleteValue(HKEY_LOCAL_MACHINE, kDnsParameters, L"MaxCacheTtl");
        DeleteFileW(BackupFile().c_str());
        std::wstring exe = sandbox.Exe();
        std::wstring settings = sandbox.Settings();
        std::unique_ptr<PlacedCopy> copy;
        if (c.setup == Setup::Unquoted) {
            copy.reset(new PlacedCopy(places / L"Velotune with blanks"));
        }
        if (copy) {
            exe = copy->Exe();
            settings = copy->Settings();
        }
        HANDLE lock = INVALID_HANDLE_VALUE;
        if (c.setup == Setup::SettingsFolder) {
            ASSERT_TRUE(CreateDirectoryW(settings.c_str(), nullptr));
        } else {
            ASSERT_TRUE(WriteFileBytes(settings, selection)) << c.what;
        }
        if (c.setup == Setup::SettingsLocked) {
            lock = CreateFileW(settings.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
            ASSERT_NE(lock, INVALID_HANDLE_VALUE);
        }
        if (c.setup == Setup::BackupFolderUnusable) {
            // A file where the backup folder should be: the folder cannot be made.
            TempFolder::RemoveTree(BackupFolder());
            ASSERT_TRUE(WriteFileBytes(BackupFolder(), "in the way"));
        }

        RunResult run = RunToEnd(exe, c.arguments, c.setup != Setup::Unquoted);
        if (lock != INVALID_HANDLE_VALUE) CloseHandle(lock);
        if (c.setup == Setup::SettingsFolder) RemoveDirectoryW(settings.c_str());
        if (c.setup == Setup::BackupFolderUnusable) DeleteFileW(BackupFolder().c_str());

        EXPECT_TRUE(run.ended) << c.what;
        EXPECT_EQ(run.exitCode, c.exitCode) << c.what;
        EXPECT_FALSE(run.showedSomething) << c.what;
        EXPECT_EQ(ReadDword(HKEY_LOCAL_MACHINE, kDnsParameters, L"MaxCacheTtl").has_value(), c.registryChanged)
            << c.what;
        if (c.registryChanged) {
            EXPECT_EQ(ReadDword(HKEY_LOCAL_MACHINE, kDnsParameters, L"MaxCacheTtl"), 0x3600u) << c.what;
        }
        const DWORD backup = GetFileAttributesW(BackupFile().c_str());
        EXPECT_EQ(backup != INVALID_FILE_ATTRIBUTES && !(backup & FILE_ATTRIBUTE_DIRECTORY), c.backupInPlace)
            << c.what;
        DeleteFileW(settings.c_str());
    }
    MakeBackupPresent();
}

TEST_F(WholeProgram, SilentExitCodeTellsOfRefusedChanges) {
    SaveCategories({3});
    ReadOnlyKey locked(HKEY_USERS, DesktopKey());
    ASSERT_TRUE(locked.active());
    RunResult run = RunToEnd(sandbox.Exe(), L"/silent");
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 1u);
    EXPECT_FALSE(run.showedSomething);
    // The rest of the category was still applied.
    EXPECT_EQ(ReadDword(HKEY_USERS, DwmKey(), L"CompositionPolicy"), 0u);
}
// The check as an administrator's script runs it: 1 before and 0 after a silent run of the
// same selection, 2 with nobody's user key; it shows nothing and writes nothing but its
// result file.
TEST_F(WholeProgram, CheckSaysWhetherASilentRunWouldChangeAnything) {
    const std::wstring memory = L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management";
    const std::wstring result = BackupFolder() + L"\\VLT_Check.csv";
    DeleteFileW(result.c_str());
    ASSERT_TRUE(regtest::WriteDword(HKEY_LOCAL_MACHINE, memory, L"WriteWatch", 1));  // unticked deletes it
    // No settings.ini and no backup: the check must make neither.
    DeleteFileW(BackupFile().c_str());

    RunResult before = RunToEnd(sandbox.Exe(), L"/check");
    ASSERT_TRUE(before.ended);
    EXPECT_EQ(before.exitCode, 1u);
    EXPECT_FALSE(before.showedSomething);
    EXPECT_LT(before.milliseconds, 2000u) << "no two-second timer: the check ends when it is done";
    EXPECT_FALSE(PathExists(sandbox.Settings()));
    EXPECT_FALSE(PathExists(BackupFile()));
    EXPECT_EQ(ReadDword(HKEY_LOCAL_MACHINE, memory, L"WriteWatch"), 1u) << "the check wrote a value";
    const std::string bytes = ReadFileBytes(result);
    const std::string head = "\xEF\xBB\xBF" "Category,Tweak,Target,Before,After,Result\r\n";
    ASSERT_EQ(bytes.compare(0, head.size(), head), 0);
    EXPECT_NE(bytes.find("\\Memory Management\\WriteWatch,dword:00000001,absent,differs\r\n"),
              std::string::npos);

    MakeBackupPresent();
    RunResult apply = RunToEnd(sandbox.Exe(), L"/silent");
    ASSERT_TRUE(apply.ended);
    EXPECT_EQ(apply.exitCode, 0u);
    const std::string lastApply = ReadFileBytes(BackupFolder() + L"\\VLT_LastApply.csv");
    EXPECT_NE(lastApply.find("\\Memory Management\\WriteWatch,dword:00000001,absent,changed\r\n"),
              std::string::npos);

    RunResult after = RunToEnd(sandbox.Exe(), L"/check");
    ASSERT_TRUE(after.ended);
    EXPECT_EQ(after.exitCode, 0u);
    EXPECT_EQ(ReadFileBytes(result).find(",differs\r\n"), std::string::npos);

    // Nobody logged on: the per-user values cannot be read, and nothing else differs.
    SHDeleteKeyW(HKEY_USERS, UserKey::Name());
    RunResult noUser = RunToEnd(sandbox.Exe(), L"/check");
    ASSERT_TRUE(noUser.ended);
    EXPECT_EQ(noUser.exitCode, 2u);
    EXPECT_NE(ReadFileBytes(result).find(",unreadable\r\n"), std::string::npos);
    EXPECT_FALSE(PathExists(sandbox.Settings()));
}
}  // namespace
