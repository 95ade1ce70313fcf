// Whole runs of the program: silent mode, what it leaves in the registry, its exit code.
#include "Fixture.h"

namespace {
const std::wstring kDnsParameters = L"SYSTEM\\CurrentControlSet\\Services\\Dnscache\\Parameters";

// Runs the program to its end, watching that it never shows a window meanwhile.
struct RunResult {
    bool ended = false;
    DWORD exitCode = 99;
    DWORD milliseconds = 0;
    bool showedSomething = false;
};

RunResult RunToEnd(const std::wstring& exe, const std::wstring& arguments) {
    RunResult run;
    Program program(exe, arguments);
    if (!program.started()) return run;
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < 60000) {
        if (!program.VisibleWindows().empty()) run.showedSomething = true;
        if (program.WaitForExit(50, &run.exitCode)) {
            run.ended = true;
            break;
        }
    }
    run.milliseconds = GetTickCount() - start;
    return run;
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
}  // namespace
