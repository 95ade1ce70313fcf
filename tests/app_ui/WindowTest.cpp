// The real window, driven as a user drives it.
#include "Fixture.h"

#include <commctrl.h>

#include "app/texts/AppInfo.h"
#include "platform/Files.h"

namespace {
const std::wstring kCaption = L"Corvalen - Velotune v1.0.3";
const int kMaskGroup[] = {1, 2, 3, 4, 5, 8, 11};

int ScreenDpi(int index) {
    HDC screen = GetDC(nullptr);
    int dpi = GetDeviceCaps(screen, index);
    ReleaseDC(nullptr, screen);
    return dpi;
}

using WindowFirstStart = ProgramFixture;

TEST_F(WindowFirstStart, BackupNoticeThenWelcomePageAndNoNoticeTheSecondTime) {
    DeleteFileW(BackupFile().c_str());
    {
        Program program(sandbox.Exe(), L"");
        ASSERT_TRUE(program.started());
        HWND notice = program.WaitForMessageBox();
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(MessageBoxText(notice), L"Backup has been created.\r\n" + BackupFile());
        EXPECT_EQ(BackupFile(), L"C:\\ProgramData\\Corvalen\\Velotune\\VLT_Backup.reg");
        EXPECT_EQ(WindowText(notice), L"Corvalen - Velotune");
        EXPECT_FALSE(MessageBoxHasIcon(notice));
        EXPECT_TRUE(HasButton(notice, IDOK));
        EXPECT_FALSE(HasButton(notice, IDCANCEL));
        EXPECT_TRUE(PathExists(BackupFile()));
        Press(notice, IDOK);

        HWND main = program.WaitForMainWindow();
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(WindowText(main), kCaption);
        EXPECT_EQ(CurrentTab(main), 0);
        for (int box = 0; box < kBoxCount; ++box) {
            EXPECT_EQ(Checked(Box(main, box)), box < 4 ? 1 : 0) << kBoxes[box].caption;
            // Only the category boxes show on the Welcome page.
            EXPECT_EQ(IsWindowVisible(Box(main, box)) != FALSE, box < 4) << kBoxes[box].caption;
        }
        // Fixed single border without minimise and maximise, at the size of 11340 x 8730
        // twips, centred on the screen.
        const LONG style = GetWindowLongW(main, GWL_STYLE);
        EXPECT_EQ(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME), 0);
        EXPECT_NE(style & WS_CAPTION, 0);
        RECT rect;
        GetWindowRect(main, &rect);
        EXPECT_EQ(rect.right - rect.left, MulDiv(11340, ScreenDpi(LOGPIXELSX), 1440));
        EXPECT_EQ(rect.bottom - rect.top, MulDiv(8730, ScreenDpi(LOGPIXELSY), 1440));
        EXPECT_NEAR((rect.left + rect.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 2);
        EXPECT_NEAR((rect.top + rect.bottom) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 2);
        EXPECT_EQ(WindowText(GetDlgItem(main, kIdTextInfo)), L"Mouse Over Any Tweak For More Information\r\n");
        EXPECT_EQ(WindowText(GetDlgItem(main, kIdApplyTweaks)), L"Apply Tweaks");
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(main, kIdStatus)));

        PostMessageW(main, WM_CLOSE, 0, 0);
        DWORD code = 99;
        ASSERT_TRUE(program.WaitForExit(10000, &code));
        EXPECT_EQ(code, 0u);
    }
    // Start-up restored the boxes without writing anything.
    EXPECT_FALSE(PathExists(sandbox.Settings()));

    const std::string firstBackup = ReadFileBytes(BackupFile());
    Program second(sandbox.Exe(), L"");
    HWND main = second.WaitForMainWindow();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(second.WaitForMessageBox(1500) == nullptr);
    EXPECT_EQ(ReadFileBytes(BackupFile()), firstBackup);
}

TEST_F(WindowFirstStart, BackupThatCannotBeWrittenIsToldAndTriedAgain) {
    // A file where the backup folder should be: the folder cannot be made.
    TempFolder::RemoveTree(BackupFolder());
    ASSERT_TRUE(WriteFileBytes(BackupFolder(), "in the way"));
    for (int start = 0; start < 2; ++start) {
        Program program(sandbox.Exe(), L"");
        HWND notice = program.WaitForMessageBox();
        ASSERT_NE(notice, nullptr) << "start " << start;
        EXPECT_EQ(MessageBoxText(notice), L"Backup could not be created.\r\n" + BackupFile());
        EXPECT_EQ(WindowText(notice), L"Corvalen - Velotune");
        EXPECT_FALSE(MessageBoxHasIcon(notice));
        Press(notice, IDOK);
        HWND main = program.WaitForMainWindow();
        ASSERT_NE(main, nullptr);
        PostMessageW(main, WM_CLOSE, 0, 0);
        EXPECT_TRUE(program.WaitForExit(10000));
    }
    DeleteFileW(BackupFolder().c_str());
    MakeBackupPresent();
}

// Read as a missing file, a settings.ini that cannot be read would undo the user's
// choices at the next click or silent run.
TEST_F(WindowFirstStart, UnreadableSettingsAreToldBeforeAnythingElseAndClicksAreNotSaved) {
    ASSERT_TRUE(CreateDirectoryW(sandbox.Settings().c_str(), nullptr));
    DeleteFileW(BackupFile().c_str());
    Program program(sandbox.Exe(), L"");
    HWND first = program.WaitForMessageBox();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(MessageBoxText(first), L"Your selection could not be read from\r\n" + sandbox.Settings() + L"\r\n" +
                                         SystemMessage(ERROR_ACCESS_DENIED) +
                                         L"\r\nThe boxes show their initial states, and your clicks will not "
                                         L"be saved there.");
    EXPECT_EQ(WindowText(first), L"Corvalen - Velotune");
    EXPECT_FALSE(MessageBoxHasIcon(first));
    Press(first, IDOK);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(first); }));
    HWND notice = program.WaitForMessageBox();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(MessageBoxText(notice), L"Backup has been created.\r\n" + BackupFile());
    Press(notice, IDOK);

    HWND main = program.WaitForMainWindow();
    ASSERT_NE(main, nullptr);
    for (int box = 0; box < kBoxCount; ++box) EXPECT_EQ(Checked(Box(main, box)), kBoxes[box].initial) << box;
    Click(Box(main, 2));
    EXPECT_TRUE(WaitUntil([&] { return Checked(Box(main, 2)) == 0; }));
    EXPECT_EQ(program.WaitForMessageBox(1500), nullptr);
    PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_TRUE(program.WaitForExit(10000));
    RemoveDirectoryW(sandbox.Settings().c_str());
}

using WindowBoxes = ProgramFixture;

TEST_F(WindowBoxes, ClickThatCannotBeSavedIsToldOnceAndTheBoxKeepsItsState) {
    SaveBox(kFirstGeneralBox + 1, 0);
    Program program(sandbox.Exe(), L"");
    HWND main = program.WaitForMainWindow();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(GoToTab(main, 1));
    // Another program holds settings.ini open without sharing it.
    HANDLE lock = CreateFileW(sandbox.Settings().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);

    HWND first = Box(main, kFirstGeneralBox + 1);
    Click(first);
    HWND notice = program.WaitForMessageBox();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(MessageBoxText(notice), L"Your selection could not be saved to\r\n" + sandbox.Settings() + L"\r\n" +
                                          SystemMessage(ERROR_SHARING_VIOLATION));
    EXPECT_EQ(WindowText(notice), L"Corvalen - Velotune");
    EXPECT_FALSE(MessageBoxHasIcon(notice));
    Press(notice, IDOK);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(notice); }));
    EXPECT_EQ(Checked(first), 1);

    // Later failing saves are silent; the boxes still change.
    HWND second = Box(main, kFirstGeneralBox + 2);
    Click(second);
    EXPECT_TRUE(WaitUntil([&] { return Checked(second) == 1; }));
    Click(DcButton(main, 15));  // Unselect All of the General page
    EXPECT_TRUE(WaitUntil([&] { return Checked(first) == 0 && Checked(second) == 0; }));
    EXPECT_EQ(program.WaitForMessageBox(1500), nullptr);
    CloseHandle(lock);
    EXPECT_EQ(Stored(kFirstGeneralBox + 1), L"0");
    EXPECT_EQ(Stored(kFirstGeneralBox + 2), L"<missing>");
}

TEST_F(WindowBoxes, ClickAndSpaceBarAreBothSaved) {
    Program program(sandbox.Exe(), L"");
    HWND main = program.WaitForMainWindow();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(GoToTab(main, 1));
    const int box = kFirstGeneralBox + 5;  // its caption holds a doubled ampersand
    HWND control = Box(main, box);
    ASSERT_TRUE(IsWindowVisible(control));

    Click(control);
    ASSERT_TRUE(WaitUntil([&] { return Stored(box) == L"1"; }));
    EXPECT_EQ(Checked(control), 1);
    // That one key and nothing else.
    const IniFile ini = ReadIniFile(sandbox.Settings());
    ASSERT_EQ(ini.size(), 1u);
    ASSERT_EQ(ini.begin()->first, L"General");
    ASSERT_EQ(ini.begin()->second.size(), 1u);
    EXPECT_EQ(ini.begin()->second.begin()->first, L"Speed up Shutdown - Auto Kill Hung Programs && Services");

    // The click gave the box the focus; the space bar toggles it back.
    ASSERT_EQ(FocusOf(main), control);
    SpaceBar(control);
    EXPECT_TRUE(WaitUntil([&] { return Stored(box) == L"0"; }));
    EXPECT_EQ(Checked(control), 0);

    // A category box is saved under "Main".
    Click(Box(main, 2));
    EXPECT_TRUE(WaitUntil([&] { return Stored(2) == L"0"; }));
}

TEST_F(WindowBoxes, MaskGroupMovesAndIsSavedTogether) {
    for (int index : kMaskGroup) SaveBox(kFirstVisualBox + index, 1);
    Program program(sandbox.Exe(), L"");
    HWND main = program.WaitForMainWindow();
    ASSERT_NE(main, nullptr);
    for (int index : kMaskGroup) ASSERT_EQ(Checked(Box(main, kFirstVisualBox + index)), 1);
    ASSERT_TRUE(GoToTab(main, 3));

    Click(Box(main, kFirstVisualBox + 4));
    ASSERT_TRUE(WaitUntil([&] {
        for (int index : kMaskGroup)
            if (Stored(kFirstVisualBox + index) != L"0") return false;
        return true;
    }));
    for (int index = 0; index < kVisualBoxCount; ++index)
        EXPECT_EQ(Checked(Box(main, kFirstVisualBox + index)), 0) << index;

    // Box 0 is no member of the group: it alone is saved.
    const IniFile before = ReadIniFile(sandbox.Settings());
    Click(Box(main, kFirstVisualBox));
    ASSERT_TRUE(WaitUntil([&] { return Stored(kFirstVisualBox) == L"1"; }));
    IniFile expected = before;
    expected[L"Visual"][kBoxes[kFirstVisualBox].caption] = L"1";
    EXPECT_EQ(ReadIniFile(sandbox.Settings()), expected);
    for (int index : kMaskGroup) EXPECT_EQ(Checked(Box(main, kFirstVisualBox + index)), 0) << index;
}

// Every release of a mouse button over a box saves it, also one that changes nothing:
// a key missing from the file is added, and a mask group out of step after a hand edit
// of the file is lined up with the box released over and saved whole.
TEST_F(WindowBoxes, AReleaseThatChangesNothingSavesTheBoxAllTheSame) {
    for (int index : kMaskGroup) SaveBox(kFirstVisualBox + index, index == 1 ? 1 : 0);
    Program program(sandbox.Exe(), L"");
    HWND main = program.WaitForMainWindow();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(GoToTab(main, 1));

    const int general = kFirstGeneralBox + 3;
    ASSERT_EQ(Stored(general), L"<missing>");
    RightClick(Box(main, general));
    ASSERT_TRUE(WaitUntil([&] { return Stored(general) == L"0"; }));
    EXPECT_EQ(Checked(Box(main, general)), 0);

    ASSERT_TRUE(GoToTab(main, 3));
    ASSERT_EQ(Checked(Box(main, kFirstVisualBox + 1)), 1);
    RightClick(Box(main, kFirstVisualBox + 2));
    ASSERT_TRUE(WaitUntil([&] { return Stored(kFirstVisualBox + 1) == L"0"; }));
    for (int index : kMaskGroup) {
        EXPECT_EQ(Stored(kFirstVisualBox + index), L"0") << index;
        EXPECT_EQ(Checked(Box(main, kFirstVisualBox + index)), 0) << index;
    }
}

using WindowApply = ProgramFixture;

// Apply Tweaks clicked in the program's window; the first message box the work shows.
HWND ClickApply(Program& program, HWND& main, DWORD milliseconds = 20000) {
    main = program.WaitForMainWindow();
    if (!main) return nullptr;
    Click(GetDlgItem(main, kIdApplyTweaks));
    return program.WaitForMessageBox(milliseconds);
}

TEST_F(WindowApply, NoSelectionWarnsAndAsksNothing) {
    SaveCategories({});
    Program program(sandbox.Exe(), L"");
    HWND main = nullptr;
    HWND notice = ClickApply(program, main);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(MessageBoxText(notice),
              L"You haven't selected any tweaks. Select one or more checkboxs above the apply tweaks button.");
    EXPECT_EQ(WindowText(notice), L"Corvalen - Velotune");
    EXPECT_FALSE(MessageBoxHasIcon(notice));
    // The status panel shows while the notice is up.
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(main, kIdStatus)));
    Press(notice, IDOK);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(notice); }));
    EXPECT_EQ(program.WaitForMessageBox(1500), nullptr);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(GetDlgItem(main, kIdStatus)); }));
    EXPECT_TRUE(program.Running());
}

// A page chosen while the work runs (here while its notice is up) stays behind the
// status panel: the panel is the first child in the window's order and the one found at
// its own centre.
TEST_F(WindowApply, StatusPanelStaysInFrontOfAPageChosenDuringTheWork) {
    SaveCategories({});
    Program program(sandbox.Exe(), L"");
    HWND main = nullptr;
    HWND notice = ClickApply(program, main);
    ASSERT_NE(notice, nullptr);
    HWND panel = GetDlgItem(main, kIdStatus);
    ASSERT_TRUE(IsWindowVisible(panel));
    for (int tab : {1, 2, 0}) {
        ASSERT_TRUE(GoToTab(main, tab));
        EXPECT_TRUE(IsWindowVisible(panel)) << "tab " << tab;
        EXPECT_EQ(GetWindow(panel, GW_HWNDPREV), nullptr) << "tab " << tab;
        RECT place;
        GetWindowRect(panel, &place);
        POINT centre = {(place.left + place.right) / 2, (place.top + place.bottom) / 2};
        ScreenToClient(main, &centre);
        EXPECT_EQ(ChildWindowFromPointEx(main, centre, CWP_SKIPINVISIBLE), panel) << "tab " << tab;
    }
    Press(notice, IDOK);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(notice); }));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(panel); }));
}

// Applies the Visual category alone from the window and waits for the restart question.
HWND ApplyVisualOnly(Program& program, HWND& main) { return ClickApply(program, main, 30000); }

const wchar_t kQuestion[] = L"The system needs to restart for changes to take effect.\r\nWould you like to restart now?";

TEST_F(WindowApply, VisualOnlyWritesItsValuesThenNoKeepsTheWindow) {
    SaveCategories({3});
    SaveBox(kFirstVisualBox + 7, 1);  // "Disable Show window contents while dragging"
    Program program(sandbox.Exe(), L"");
    HWND main = nullptr;
    HWND question = ApplyVisualOnly(program, main);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(MessageBoxText(question), kQuestion);
    EXPECT_EQ(WindowText(question), L"Corvalen - Velotune");
    EXPECT_FALSE(MessageBoxHasIcon(question));
    EXPECT_TRUE(HasButton(question, IDYES));
    EXPECT_TRUE(HasButton(question, IDNO));
    EXPECT_EQ(WindowText(GetDlgItem(GetDlgItem(main, kIdStatus), kIdLabelStatus)),
              L"Status: Applying Visual Tweaks...");
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(main, kIdStatus)));

    EXPECT_EQ(ReadString(HKEY_USERS, DesktopKey(), L"DragFullWindows"), L"0");
    EXPECT_EQ(ReadString(HKEY_USERS, DesktopKey(), L"FontSmoothing"), L"2");
    EXPECT_EQ(ReadBinary(HKEY_USERS, DesktopKey(), L"UserPreferencesMask"),
              (std::vector<BYTE>{0x9E, 0x3E, 0x07, 0x80}));
    EXPECT_EQ(ReadDword(HKEY_USERS, AdvancedKey(), L"TaskbarAnimations"), 1u);
    EXPECT_EQ(ReadDword(HKEY_USERS, DwmKey(), L"CompositionPolicy"), 0u);
    // The General category was not applied.
    EXPECT_FALSE(ReadDword(HKEY_USERS, AdvancedKey(), L"SeparateProcess").has_value());

    Press(question, IDNO);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(question); }));
    Sleep(500);
    EXPECT_TRUE(program.Running());
    EXPECT_TRUE(IsWindowVisible(main));
    EXPECT_FALSE(PathExists(Temp() + L"\\restart.bat"));
}

TEST_F(WindowApply, YesStartsTheRestartBatchAndTheProgramEnds) {
    ToolStandIn standIn(L"shutdown.exe", ShutdownStandInExe());
    ASSERT_TRUE(standIn.installed());
    const std::wstring record = Temp() + L"\\shutdown-record.txt";
    SetEnvironmentVariableW(L"VELOTUNE_SHUTDOWN_RECORD", record.c_str());
    // Make sure that the stand-in, not the prefix's own tool, answers before any restart is asked for.
    {
        Program probe(standIn.tool(), L"probe");
        ASSERT_TRUE(probe.WaitForExit(20000));
        ASSERT_NE(ReadFileBytes(record).find("probe"), std::string::npos) << "the stand-in did not run";
        DeleteFileW(record.c_str());
    }

    SaveCategories({3});
    Program program(sandbox.Exe(), L"");
    HWND main = nullptr;
    HWND question = ApplyVisualOnly(program, main);
    ASSERT_NE(question, nullptr);
    ASSERT_EQ(MessageBoxText(question), kQuestion);
    Press(question, IDYES);

    DWORD code = 99;
    ASSERT_TRUE(program.WaitForExit(20000, &code));
    EXPECT_EQ(code, 0u);
    ASSERT_TRUE(WaitUntil([&] { return ReadFileBytes(record).find("-r -f -t 15") != std::string::npos; }, 30000))
        << "recorded: " << ReadFileBytes(record);
    // The batch removed itself after starting the tool.
    EXPECT_TRUE(WaitUntil([&] { return !PathExists(Temp() + L"\\restart.bat"); }, 20000));
    SetEnvironmentVariableW(L"VELOTUNE_SHUTDOWN_RECORD", nullptr);
}

// No change without a backup in place: Apply Tweaks tries once more, then says so.
TEST_F(WindowApply, WithoutBackupNothingIsChanged) {
    SaveCategories({3});
    TempFolder::RemoveTree(BackupFolder());
    ASSERT_TRUE(WriteFileBytes(BackupFolder(), "in the way"));
    Program program(sandbox.Exe(), L"");
    HWND notice = program.WaitForMessageBox();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(MessageBoxText(notice), L"Backup could not be created.\r\n" + BackupFile());
    Press(notice, IDOK);
    HWND main = program.WaitForMainWindow();
    ASSERT_NE(main, nullptr);
    Click(GetDlgItem(main, kIdApplyTweaks));
    HWND refusal = program.WaitForMessageBox();
    ASSERT_NE(refusal, nullptr);
    EXPECT_EQ(MessageBoxText(refusal), L"Backup could not be created.\r\n" + BackupFile() + L"\r\nNothing was changed.");
    EXPECT_EQ(WindowText(refusal), L"Corvalen - Velotune");
    EXPECT_FALSE(MessageBoxHasIcon(refusal));
    Press(refusal, IDOK);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(refusal); }));
    // No restart question: nothing was applied.
    EXPECT_EQ(program.WaitForMessageBox(1500), nullptr);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(GetDlgItem(main, kIdStatus)); }));
    EXPECT_FALSE(ReadString(HKEY_USERS, DesktopKey(), L"DragFullWindows").has_value());
    PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_TRUE(program.WaitForExit(10000));
    DeleteFileW(BackupFolder().c_str());
    MakeBackupPresent();
}

TEST_F(WindowApply, RefusedChangesAreToldBeforeTheRestartQuestion) {
    ReadOnlyKey locked(HKEY_USERS, DesktopKey());
    ASSERT_TRUE(locked.active());
    SaveCategories({3});
    Program program(sandbox.Exe(), L"");
    HWND main = nullptr;
    HWND notice = ApplyVisualOnly(program, main);
    ASSERT_NE(notice, nullptr);
    const std::wstring text = MessageBoxText(notice);
    EXPECT_EQ(text.rfind(L"Some tweaks could not be applied (", 0), 0u) << text;
    const std::wstring tail = L" changes were refused).\r\nRun Corvalen - Velotune as an administrator and apply again.";
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    EXPECT_FALSE(MessageBoxHasIcon(notice));
    Press(notice, IDOK);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(notice); }));
    HWND question = program.WaitForMessageBox();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(MessageBoxText(question), kQuestion);
    Press(question, IDNO);
}
}  // namespace
