#include <gtest/gtest.h>

#include <windows.h>
#include <sddl.h>

#include <algorithm>
#include <optional>

#include "Fakes.h"
#include "RedirectionProbe.h"
#include "TempFolder.h"
#include "backup/BackupGuard.h"
#include "app/texts/AppInfo.h"
#include "platform/Files.h"

namespace {
// Lets everyone write the file, as a standard user's own file would.
bool GrantEveryoneWrite(const std::wstring& path) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:(A;;FA;;;WD)", SDDL_REVISION_1,
                                                              &descriptor, nullptr))
        return false;
    const bool ok = SetFileSecurityW(path.c_str(), DACL_SECURITY_INFORMATION, descriptor) != FALSE;
    LocalFree(descriptor);
    return ok;
}

const std::wstring kUserKey = L"S-1-5-21-3623811015-3361044348-30300820-1013";

// A controller over the doubles, with its settings file and shared application-data
// folder in a folder of its own.
class StartupTest : public ::testing::Test, protected ControllerDoubles {
protected:
    StartupTest() : ControllerDoubles(L"startup") {
        engine.names = {L".DEFAULT", L"S-1-5-21-0-0-0-1000", kUserKey, kUserKey + L"_Classes",
                        L"S-1-5-18"};
    }

    MainController Make(bool silent) { return MainController(view, engine, launcher, places, silent); }
    std::wstring BackupFolder() const { return places.commonAppDataFolder + L"\\Corvalen\\Velotune\\"; }
    std::wstring BackupPath() const { return BackupFolder() + L"VLT_Backup.reg"; }
};

TEST_F(StartupTest, FirstStartRunsEveryStepInOrder) {
    MainController controller = Make(false);
    controller.Load();

    const CallLog expected = {
        L"UserKeyNames",
        L"SetUserHiveKey " + kUserKey,
        L"SetOuterSize 11340x8730",
        L"SelectTab 0",
        L"SetCaption Corvalen - Velotune v1.0.3",
        L"CreateRegistryBackup " + BackupFolder(),
        L"SetStatusText Status: Backuping up to VLT_Backup.reg",
        L"CreateServicesBackup " + BackupFolder(),
        L"ShowMessage Backup has been created.\r\n" + BackupPath(),
    };
    EXPECT_EQ(Effects(log), expected);
    EXPECT_EQ(controller.UserHiveKey(), kUserKey);
    EXPECT_EQ(controller.BackupFolder(), BackupFolder());
    EXPECT_EQ(view.caption, L"Corvalen - Velotune v1.0.3");
    // The folder was made with its parents before the writer was called.
    EXPECT_TRUE(PathExists(BackupFolder()));
    // Restoring the boxes writes nothing, not even an empty settings file.
    EXPECT_FALSE(PathExists(places.settingsPath));
    for (int box = 0; box < kBoxCount; ++box) EXPECT_EQ(view.boxes[box], box < 4 ? 1 : 0) << box;
    // Messages are let through between the steps and after every box.
    EXPECT_GE(log.size() - Effects(log).size(), static_cast<size_t>(kBoxCount + 8));
}

TEST_F(StartupTest, MessagesAreLetThroughAfterEachUserKeyName) {
    MainController controller = Make(false);
    controller.Load();
    const auto names = std::find(log.begin(), log.end(), L"UserKeyNames");
    const auto chosen = std::find(log.begin(), log.end(), L"SetUserHiveKey " + kUserKey);
    ASSERT_TRUE(names < chosen);
    EXPECT_EQ(static_cast<size_t>(std::count(names, chosen, L"PumpEvents")), engine.names.size());
}

TEST_F(StartupTest, ExistingBackupIsNeitherWrittenNorAnnounced) {
    MakeSureDirectoryPathExists(BackupFolder());
    ASSERT_TRUE(WriteFileBytes(BackupPath(), "first backup"));
    MainController controller = Make(false);
    controller.Load();
    for (const auto& entry : log) {
        EXPECT_EQ(entry.find(L"CreateRegistryBackup"), std::wstring::npos);
        EXPECT_EQ(entry.find(L"ShowMessage"), std::wstring::npos);
    }
    EXPECT_EQ(ReadFileBytes(BackupPath()), "first backup");
}

TEST_F(StartupTest, MissingServicesBackupAloneIsWrittenWithoutANotice) {
    MakeSureDirectoryPathExists(BackupFolder());
    ASSERT_TRUE(WriteFileBytes(BackupPath(), "first backup"));
    MainController controller = Make(false);
    controller.Load();
    const CallLog effects = Effects(log);
    EXPECT_EQ(std::count(effects.begin(), effects.end(), L"CreateServicesBackup " + BackupFolder()), 1);
    for (const auto& entry : effects) EXPECT_EQ(entry.find(L"ShowMessage"), std::wstring::npos) << entry;

    // With both in place, nothing is written.
    ASSERT_TRUE(WriteFileBytes(BackupFolder() + L"VLT_Backup_Services.reg", "services"));
    log.clear();
    MainController again = Make(false);
    again.Load();
    for (const auto& entry : log) EXPECT_EQ(entry.find(L"Backup "), std::wstring::npos) << entry;
}

// A backup that anyone may change is no backup: it is kept aside under another name and
// a new one is written, with the notice of a first start.
TEST_F(StartupTest, BackupOthersMayWriteIsSetAsideAndWrittenAgain) {
    MakeSureDirectoryPathExists(BackupFolder());
    const std::wstring services = BackupFolder() + L"VLT_Backup_Services.reg";
    for (const std::wstring& path : {BackupPath(), services}) {
        ASSERT_TRUE(WriteFileBytes(path, "planted"));
        ASSERT_TRUE(GrantEveryoneWrite(path));
    }
    ASSERT_TRUE(WriteFileBytes(BackupPath() + L".untrusted", "set aside before"));

    MainController controller = Make(false);
    controller.Load();
    EXPECT_EQ(ReadFileBytes(BackupPath() + L".untrusted"), "set aside before");
    EXPECT_EQ(ReadFileBytes(BackupPath() + L".2.untrusted"), "planted");
    EXPECT_EQ(ReadFileBytes(services + L".untrusted"), "planted");
    EXPECT_TRUE(PathExists(BackupPath()));
    EXPECT_NE(ReadFileBytes(BackupPath()), "planted");
    const CallLog effects = Effects(log);
    EXPECT_NE(std::find(effects.begin(), effects.end(), L"CreateRegistryBackup " + BackupFolder()), effects.end());
    EXPECT_NE(std::find(effects.begin(), effects.end(), L"CreateServicesBackup " + BackupFolder()), effects.end());
    EXPECT_NE(std::find(effects.begin(), effects.end(),
                        L"ShowMessage Backup has been created.\r\n" + BackupPath()),
              effects.end());
}

TEST_F(StartupTest, BackupNoticeFollowsTheWritersOutcome) {
    const struct {
        bool silent;
        bool written;
        const wchar_t* message;  // nullptr: no message at all
    } cases[] = {
        {false, true, L"Backup has been created."},
        {false, false, L"Backup could not be created."},
        {true, true, nullptr},
        {true, false, nullptr},
    };
    for (const auto& c : cases) {
        log.clear();
        DeleteFileW(BackupPath().c_str());
        engine.backupResult = c.written;
        MainController controller = Make(c.silent);
        controller.Load();
        std::vector<std::wstring> messages;
        for (const auto& entry : log)
            if (entry.rfind(L"ShowMessage ", 0) == 0) messages.push_back(entry.substr(12));
        if (c.message) {
            ASSERT_EQ(messages.size(), 1u) << "silent " << c.silent << " written " << c.written;
            EXPECT_EQ(messages[0], std::wstring(c.message) + L"\r\n" + BackupPath());
        } else {
            EXPECT_TRUE(messages.empty()) << "silent " << c.written;
        }
    }
}

TEST_F(StartupTest, BoxesComeFromTheSettingsFileAndUnusableValuesAreIgnored) {
    const BoxInfo& general5 = kBoxes[kFirstGeneralBox + 5];
    const BoxInfo& general12 = kBoxes[kFirstGeneralBox + 12];
    const BoxInfo& visual16 = kBoxes[kFirstVisualBox + 16];
    const BoxInfo& network0 = kBoxes[kFirstNetworkBox];
    ASSERT_TRUE(WriteIni(L"Main", L"General Tweaks", L"0", places.settingsPath));
    ASSERT_TRUE(WriteIni(L"Main", L"Networking Tweaks", L"abc", places.settingsPath));
    ASSERT_TRUE(WriteIni(L"Main", L"Services Tweaks", L"", places.settingsPath));
    ASSERT_TRUE(WriteIni(general5.section, general5.caption, L"1", places.settingsPath));
    ASSERT_TRUE(WriteIni(general12.section, general12.caption, L"1", places.settingsPath));
    ASSERT_TRUE(WriteIni(visual16.section, visual16.caption, L"1", places.settingsPath));
    ASSERT_TRUE(WriteIni(network0.section, network0.caption, L"x1", places.settingsPath));
    const std::string before = ReadFileBytes(places.settingsPath);

    MainController controller = Make(false);
    controller.Load();

    int expected[kBoxCount] = {0, 1, 1, 1};
    expected[kFirstGeneralBox + 5] = 1;
    expected[kFirstGeneralBox + 12] = 1;
    expected[kFirstVisualBox + 16] = 1;
    for (int box = 0; box < kBoxCount; ++box) EXPECT_EQ(view.boxes[box], expected[box]) << box;
    EXPECT_EQ(ReadFileBytes(places.settingsPath), before);
}

TEST_F(StartupTest, SilentStartAppliesTheTickedCategoriesInOrderAndArmsTheEnd) {
    const BoxInfo& services3 = kBoxes[kFirstServicesBox + 3];
    ASSERT_TRUE(WriteIni(L"Main", L"Networking Tweaks", L"0", places.settingsPath));
    ASSERT_TRUE(WriteIni(services3.section, services3.caption, L"1", places.settingsPath));

    MainController controller = Make(true);
    controller.Load();

    CallLog effects = Effects(log);
    auto hide = std::find(effects.begin(), effects.end(), L"HideWindow");
    ASSERT_NE(hide, effects.end());
    const CallLog tail(hide, effects.end());
    const CallLog expected = {
        L"HideWindow",
        L"Apply General 000000000000000",
        L"Apply Services 000100000",
        L"Apply Visual 00000000000000000",
        L"StartTimer Timer1 2000",
    };
    EXPECT_EQ(tail, expected);
    EXPECT_EQ(controller.ExitCode(), 0);

    log.clear();
    controller.OnTimer(TimerId::Timer1);
    EXPECT_EQ(Effects(log), (CallLog{L"StopTimer Timer1", L"CloseProgram"}));
}

TEST_F(StartupTest, SilentExitCodeFollowsTheRefusedCount) {
    const struct {
        int refused;
        int exitCode;
    } cases[] = {{0, 0}, {1, 1}, {7, 1}};
    for (const auto& c : cases) {
        engine.results[Category::Services] = ApplyResult{9, c.refused};
        MainController controller = Make(true);
        controller.Load();
        EXPECT_EQ(controller.ExitCode(), c.exitCode) << c.refused;
    }
    for (const auto& entry : log) EXPECT_EQ(entry.rfind(L"ShowMessage", 0), std::wstring::npos);
}

// A silent run changes nothing, and ends with 2, when the backup cannot be put in place
// or settings.ini exists but cannot be read.
TEST_F(StartupTest, SilentRunChangesNothingWithoutBackupOrReadableSettings) {
    enum class Settings { Missing, Readable, Folder, Locked, TooLong };
    const struct {
        const char* what;
        Settings settings;
        bool writerSucceeds;
        int exitCode;
        int backupCalls;  // start-up's, and the one more before the first change
        bool applied;
    } cases[] = {
        {"backup written", Settings::Missing, true, 0, 1, true},
        {"backup cannot be written", Settings::Missing, false, 2, 2, false},
        {"settings.ini readable", Settings::Readable, true, 0, 1, true},
        {"settings.ini a folder", Settings::Folder, true, 2, 1, false},
        {"settings.ini locked without sharing", Settings::Locked, true, 2, 1, false},
        {"settings.ini path too long", Settings::TooLong, true, 2, 1, false},
    };
    for (const auto& c : cases) {
        log.clear();
        DeleteFileW(BackupPath().c_str());
        DeleteFileW(places.settingsPath.c_str());
        RemoveDirectoryW(places.settingsPath.c_str());
        TempFolder::RemoveTree(folder / L"long");
        engine.backupResult = c.writerSucceeds;
        const std::wstring normalPath = places.settingsPath;
        HANDLE lock = INVALID_HANDLE_VALUE;
        switch (c.settings) {
        case Settings::Missing: DeleteFileW(places.settingsPath.c_str()); break;
        case Settings::Readable: ASSERT_TRUE(WriteFileBytes(places.settingsPath, "[Main]\r\n")); break;
        case Settings::Folder: ASSERT_TRUE(CreateDirectoryW(places.settingsPath.c_str(), nullptr)); break;
        case Settings::Locked:
            ASSERT_TRUE(WriteFileBytes(places.settingsPath, "[Main]\r\n"));
            lock = CreateFileW(places.settingsPath.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                               OPEN_EXISTING, 0, nullptr);
            ASSERT_NE(lock, INVALID_HANDLE_VALUE);
            break;
        case Settings::TooLong: {
            std::wstring longFolder = L"\\\\?\\" + (folder / L"long");
            ASSERT_TRUE(CreateDirectoryW(longFolder.c_str(), nullptr));
            while (longFolder.size() - 4 + 13 < MAX_PATH) {
                longFolder += L"\\" + std::wstring(40, L'd');
                ASSERT_TRUE(CreateDirectoryW(longFolder.c_str(), nullptr));
            }
            places.settingsPath = longFolder.substr(4) + L"\\settings.ini";
            ASSERT_TRUE(WriteFileBytes(longFolder + L"\\settings.ini", "[Main]\r\n"));
            break;
        }
        }
        MainController controller = Make(true);
        controller.Load();
        if (lock != INVALID_HANDLE_VALUE) CloseHandle(lock);
        RemoveDirectoryW(places.settingsPath.c_str());
        places.settingsPath = normalPath;

        EXPECT_EQ(controller.ExitCode(), c.exitCode) << c.what;
        EXPECT_EQ(std::count_if(log.begin(), log.end(),
                                [](const std::wstring& e) { return e.rfind(L"CreateRegistryBackup", 0) == 0; }),
                  c.backupCalls)
            << c.what;
        const bool applied = std::any_of(log.begin(), log.end(),
                                         [](const std::wstring& e) { return e.rfind(L"Apply ", 0) == 0; });
        EXPECT_EQ(applied, c.applied) << c.what;
        EXPECT_EQ(PathExists(BackupPath()), c.writerSucceeds) << c.what;
        EXPECT_EQ(Effects(log).back(), L"StartTimer Timer1 2000") << c.what;
        for (const auto& entry : log) EXPECT_EQ(entry.rfind(L"ShowMessage", 0), std::wstring::npos) << c.what;
    }
    TempFolder::RemoveTree(folder / L"long");
}

// Read as a missing file, an unreadable settings.ini would undo the user's choices.
TEST_F(StartupTest, UnreadableSettingsAreToldOnceAndClicksAreNotSavedThere) {
    ASSERT_TRUE(CreateDirectoryW(places.settingsPath.c_str(), nullptr));
    MainController controller = Make(false);
    controller.Load();
    CallLog effects = Effects(log);
    const std::wstring told = L"ShowMessage Your selection could not be read from\r\n" + places.settingsPath +
                              L"\r\n" + SystemMessage(ERROR_ACCESS_DENIED) +
                              L"\r\nThe boxes show their initial states, and your clicks will not be saved there.";
    // Before the backup notice, the first thing said.
    ASSERT_GE(effects.size(), 2u);
    EXPECT_EQ(effects[effects.size() - 5], told);
    EXPECT_EQ(effects.back().rfind(L"ShowMessage Backup has been created.", 0), 0u);
    for (int box = 0; box < kBoxCount; ++box) EXPECT_EQ(view.boxes[box], kBoxes[box].initial) << box;

    // Clicks, page commands and Program Default change the boxes and say nothing more.
    log.clear();
    view.boxes[kFirstGeneralBox] = 1;
    controller.OnBoxChanged(kFirstGeneralBox);
    controller.OnBoxChanged(kFirstVisualBox + 4);
    controller.OnButtonClicked(14);  // Select All of the General page
    controller.OnButtonClicked(12);  // Program Default
    for (const auto& entry : log) EXPECT_EQ(entry.rfind(L"ShowMessage", 0), std::wstring::npos) << entry;
    // The Visual handlers ran and were given no file to save to (a save there would fail
    // and be told).
    EXPECT_NE(std::find(log.begin(), log.end(), L"SetBox " + std::to_wstring(kFirstVisualBox + 1) + L"=0"), log.end());
    EXPECT_EQ(view.boxes[kFirstVisualBox + 10], 0);
    EXPECT_EQ(view.boxes[kFirstVisualBox + 9], 1);
    EXPECT_EQ(view.boxes[kFirstGeneralBox + 14], 1);
    RemoveDirectoryW(places.settingsPath.c_str());
}

TEST_F(StartupTest, SilentStartWithNoCategoryTickedAppliesNothing) {
    for (const wchar_t* key : {L"General Tweaks", L"Networking Tweaks", L"Services Tweaks", L"Visual Tweaks"})
        ASSERT_TRUE(WriteIni(L"Main", key, L"0", places.settingsPath));
    MainController controller = Make(true);
    controller.Load();
    for (const auto& entry : log) EXPECT_EQ(entry.rfind(L"Apply", 0), std::wstring::npos) << entry;
    EXPECT_EQ(Effects(log).back(), L"StartTimer Timer1 2000");
}

TEST_F(StartupTest, RedirectionIsOffForTheWholeStartupOnly) {
    if (!RedirectionIsOff().has_value()) GTEST_SKIP() << "no file-system redirection in this process";
    std::vector<bool> offDuring;
    engine.onBackup = [&](const std::wstring&) { offDuring.push_back(*RedirectionIsOff()); };
    engine.onApply = [&](Category) { offDuring.push_back(*RedirectionIsOff()); };
    MainController controller = Make(true);
    controller.Load();
    EXPECT_EQ(offDuring, std::vector<bool>(5, true));
    EXPECT_FALSE(*RedirectionIsOff());
}

TEST(BackupFolder, UnderSharedApplicationDataOrDriveC) {
    EXPECT_EQ(BackupFolderFor(L"C:\\ProgramData"), L"C:\\ProgramData\\Corvalen\\Velotune\\");
    EXPECT_EQ(BackupFolderFor(L""), L"C:\\Corvalen\\Velotune\\");
}
}  // namespace
