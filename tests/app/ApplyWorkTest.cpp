#include <gtest/gtest.h>

#include <algorithm>

#include "Fakes.h"
#include "RedirectionProbe.h"
#include "TempFolder.h"
#include "backup/BackupGuard.h"
#include "app/texts/AppInfo.h"
#include "app/apply/ApplyWork.h"
#include "app/apply/RestartBatch.h"
#include "platform/Files.h"

namespace {
const std::wstring kNoSelection =
    L"ShowMessage You haven't selected any tweaks. Select one or more checkboxs above the apply "
    L"tweaks button.";
const std::wstring kQuestion =
    L"AskYesNo The system needs to restart for changes to take effect.\r\nWould you like to "
    L"restart now?";

// Points the system's temporary folder at a folder of the test while it lives.
class TempVariable {
public:
    explicit TempVariable(const std::wstring& value) {
        wchar_t old[MAX_PATH] = {};
        had_ = GetEnvironmentVariableW(L"TMP", old, MAX_PATH) > 0;
        old_ = old;
        SetEnvironmentVariableW(L"TMP", value.c_str());
    }
    ~TempVariable() { SetEnvironmentVariableW(L"TMP", had_ ? old_.c_str() : nullptr); }

private:
    bool had_;
    std::wstring old_;
};

class ApplyWorkTest : public ::testing::Test, protected ControllerDoubles {
protected:
    ApplyWorkTest() : ControllerDoubles(L"apply"), controller(view, engine, launcher, places, false) {
        // Started as the program starts, with its backup in place.
        MakeSureDirectoryPathExists(BackupPath());
        WriteFileBytes(BackupPath(), "backup");
        controller.Load();
        log.clear();
    }

    std::wstring BackupPath() const { return BackupFolderFor(folder / L"ProgramData") + L"VLT_Backup.reg"; }

    void Tick(const std::initializer_list<int>& categoriesTicked) {
        for (int box = 0; box < 4; ++box) view.boxes[box] = 0;
        for (int box : categoriesTicked) view.boxes[box] = 1;
        controller.OnApplyClicked();
        controller.OnTimer(TimerId::DoTheWork);
    }

    MainController controller;
};

TEST_F(ApplyWorkTest, ClickOnlyArmsTheOneShot) {
    controller.OnApplyClicked();
    EXPECT_EQ(Effects(log), CallLog{L"StartTimer TimerDoTheWork 100"});
    EXPECT_TRUE(view.running[TimerId::DoTheWork]);
    controller.OnTimer(TimerId::DoTheWork);
    EXPECT_FALSE(view.running[TimerId::DoTheWork]);
}

TEST_F(ApplyWorkTest, TickedCategoriesRunInOrderUnderTheirLabels) {
    const struct {
        std::initializer_list<int> ticked;
        CallLog work;
    } cases[] = {
        {{0, 1, 2, 3},
         {L"SetStatusText Status: Applying General Tweaks...", L"Apply General 000000000000000",
          L"SetStatusText Status: Applying Network Tweaks...", L"Apply Network 0000000",
          L"SetStatusText Status: Applying Services Tweaks...", L"Apply Services 000000000",
          L"SetStatusText Status: Applying Visual Tweaks...", L"Apply Visual 00000000000000000"}},
        {{3},
         {L"SetStatusText Status: Applying Visual Tweaks...", L"Apply Visual 00000000000000000"}},
        {{2, 0},
         {L"SetStatusText Status: Applying General Tweaks...", L"Apply General 000000000000000",
          L"SetStatusText Status: Applying Services Tweaks...", L"Apply Services 000000000"}},
    };
    for (const auto& c : cases) {
        log.clear();
        Tick(c.ticked);
        CallLog expected = {L"StartTimer TimerDoTheWork 100", L"StopTimer TimerDoTheWork",
                            L"ShowStatusPanel"};
        expected.insert(expected.end(), c.work.begin(), c.work.end());
        expected.push_back(L"HideStatusPanel");
        expected.push_back(kQuestion);
        EXPECT_EQ(Effects(log), expected);
        EXPECT_FALSE(view.panelShown);
    }
}

TEST_F(ApplyWorkTest, AppliersGetTheBoxesAsTheyStandWhenCalled) {
    view.boxes[kFirstGeneralBox + 2] = 1;
    view.boxes[kFirstVisualBox + 16] = 1;
    // The user ticks a Network box while the General tweaks are applied.
    engine.onApply = [&](Category category) {
        if (category == Category::General) view.boxes[kFirstNetworkBox + 6] = 1;
    };
    Tick({0, 1, 3});
    const CallLog applies = [&] {
        CallLog out;
        for (const auto& entry : log)
            if (entry.rfind(L"Apply ", 0) == 0) out.push_back(entry);
        return out;
    }();
    EXPECT_EQ(applies, (CallLog{L"Apply General 001000000000000", L"Apply Network 0000001",
                                L"Apply Visual 00000000000000001"}));
}

TEST_F(ApplyWorkTest, NoSelectionWarnsAndAsksNothing) {
    Tick({});
    const CallLog expected = {L"StartTimer TimerDoTheWork 100", L"StopTimer TimerDoTheWork",
                              L"ShowStatusPanel", kNoSelection, L"HideStatusPanel"};
    EXPECT_EQ(Effects(log), expected);
    EXPECT_FALSE(controller.Working());
}

// Nothing is changed without a backup: a missing one is written once more first.
TEST_F(ApplyWorkTest, MissingBackupIsWrittenOnceMoreAndWithoutItNothingChanges) {
    const std::wstring nothingChanged =
        L"ShowMessage Backup could not be created.\r\n" + BackupPath() + L"\r\nNothing was changed.";
    const struct {
        const char* what;
        bool folderInTheWay;  // a folder named VLT_Backup.reg: no backup file
        bool writerSucceeds;
        CallLog expected;
    } cases[] = {
        {"written once more", false, true,
         {L"ShowStatusPanel", L"CreateRegistryBackup " + BackupFolderFor(folder / L"ProgramData"),
          L"SetStatusText Status: Backuping up to VLT_Backup.reg",
          L"CreateServicesBackup " + BackupFolderFor(folder / L"ProgramData"),
          L"SetStatusText Status: Applying Visual Tweaks...", L"Apply Visual 00000000000000000",
          L"HideStatusPanel", kQuestion}},
        {"cannot be written", false, false,
         {L"ShowStatusPanel", L"CreateRegistryBackup " + BackupFolderFor(folder / L"ProgramData"),
          L"SetStatusText Status: Backuping up to VLT_Backup.reg", nothingChanged, L"HideStatusPanel"}},
        {"a folder is no backup", true, false,
         {L"ShowStatusPanel", L"CreateRegistryBackup " + BackupFolderFor(folder / L"ProgramData"),
          L"SetStatusText Status: Backuping up to VLT_Backup.reg", nothingChanged, L"HideStatusPanel"}},
    };
    for (const auto& c : cases) {
        DeleteFileW(BackupPath().c_str());
        RemoveDirectoryW(BackupPath().c_str());
        if (c.folderInTheWay) {
            ASSERT_TRUE(CreateDirectoryW(BackupPath().c_str(), nullptr));
        }
        engine.backupResult = c.writerSucceeds;
        log.clear();
        Tick({3});
        CallLog expected{L"StartTimer TimerDoTheWork 100", L"StopTimer TimerDoTheWork"};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(Effects(log), expected) << c.what;
        EXPECT_FALSE(view.running[TimerId::DoTheWork]) << c.what;
        EXPECT_FALSE(controller.Working()) << c.what;
    }
    RemoveDirectoryW(BackupPath().c_str());
}

TEST_F(ApplyWorkTest, ClickDuringTheWorkNeverQueuesASecondRun) {
    int runs = 0;
    engine.onApply = [&](Category) {
        ++runs;
        controller.OnApplyClicked();
        controller.OnTimer(TimerId::DoTheWork);  // a tick let through by the pump
    };
    Tick({3});
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(view.running[TimerId::DoTheWork]);
    EXPECT_EQ(std::count(log.begin(), log.end(), L"StartTimer TimerDoTheWork 100"), 1);
    // Once the work has ended, a click arms it again.
    log.clear();
    controller.OnApplyClicked();
    EXPECT_EQ(Effects(log), CallLog{L"StartTimer TimerDoTheWork 100"});
}

TEST_F(ApplyWorkTest, RefusedChangesAreToldBeforeTheRestartQuestion) {
    engine.results[Category::General] = ApplyResult{20, 3};
    engine.results[Category::Visual] = ApplyResult{13, 2};
    Tick({0, 3});
    CallLog effects = Effects(log);
    auto question = std::find(effects.begin(), effects.end(), kQuestion);
    ASSERT_NE(question, effects.end());
    ASSERT_NE(question, effects.begin());
    EXPECT_EQ(*(question - 1),
              L"ShowMessage Some tweaks could not be applied (5 of 33 changes were refused).\r\n"
              L"Run Corvalen - Velotune as an administrator and apply again.");

    log.clear();
    engine.results.clear();
    engine.results[Category::General] = ApplyResult{20, 0};
    Tick({0});
    for (const auto& entry : log) EXPECT_EQ(entry.rfind(L"ShowMessage", 0), std::wstring::npos);
}

TEST_F(ApplyWorkTest, NoLeavesTheWindowOpenAndWritesNothing) {
    TempFolder temp(L"tmp");
    TempVariable tmp(temp.path());
    view.answerYes = false;
    Tick({3});
    EXPECT_EQ(Effects(log).back(), kQuestion);
    EXPECT_FALSE(PathExists(temp / L"restart.bat"));
    // The work can run again.
    log.clear();
    Tick({3});
    EXPECT_EQ(Effects(log).back(), kQuestion);
}

TEST_F(ApplyWorkTest, YesWritesStartsTheBatchAndEndsTheProgram) {
    TempFolder temp(L"tmp");
    // A temporary folder given with its trailing backslash.
    TempVariable tmp(temp.path() + L"\\");
    view.answerYes = true;
    Tick({1});
    const std::wstring batch = temp.path() + L"\\restart.bat";
    CallLog effects = Effects(log);
    ASSERT_GE(effects.size(), 3u);
    EXPECT_EQ(effects[effects.size() - 3], kQuestion);
    EXPECT_EQ(effects[effects.size() - 2], L"StartHidden " + batch);
    EXPECT_EQ(effects.back(), L"CloseProgram");
    EXPECT_EQ(ReadFileBytes(batch), RestartBatchText(batch));
}

TEST_F(ApplyWorkTest, CloseDuringTheWorkWaitsForItsEnd) {
    engine.onApply = [&](Category) { EXPECT_FALSE(controller.OnCloseRequested()); };
    Tick({0});
    CallLog effects = Effects(log);
    EXPECT_EQ(effects.back(), L"CloseProgram");
    EXPECT_EQ(std::find(effects.begin(), effects.end(), kQuestion), effects.end());
    EXPECT_TRUE(controller.OnCloseRequested());
}

TEST_F(ApplyWorkTest, RedirectionIsOffForTheAppliersOnly) {
    if (!RedirectionIsOff().has_value()) GTEST_SKIP() << "no file-system redirection in this process";
    std::vector<bool> offDuring;
    engine.onApply = [&](Category) { offDuring.push_back(*RedirectionIsOff()); };
    Tick({0, 1, 2, 3});
    EXPECT_EQ(offDuring, std::vector<bool>(4, true));
    EXPECT_FALSE(*RedirectionIsOff());
}

TEST(RestartBatch, ExactBytes) {
    EXPECT_EQ(RestartBatchText(L"C:\\Users\\Me\\Temp\\restart.bat"),
              "@echo off\r\n"
              "start %systemroot%\\system32\\SHUTDOWN.exe -r -f -t 15\r\n"
              "del /f /q \"C:\\Users\\Me\\Temp\\restart.bat\"\r\n");
}

TEST(RestartBatch, PathHasExactlyOneBackslashBeforeItsName) {
    EXPECT_EQ(RestartBatchPath(L"C:\\Temp"), L"C:\\Temp\\restart.bat");
    EXPECT_EQ(RestartBatchPath(L"C:\\Temp\\"), L"C:\\Temp\\restart.bat");
    EXPECT_EQ(RestartBatchFolder(L"", L"D:\\Tools\\Velotune"), L"D:\\Tools\\Velotune");
    EXPECT_EQ(RestartBatchFolder(L"C:\\Temp", L"D:\\Tools\\Velotune"), L"C:\\Temp");
}

TEST(RestartBatch, WriteReplacesAnOlderFile) {
    TempFolder temp(L"batch");
    const std::wstring path = temp / L"restart.bat";
    ASSERT_TRUE(WriteFileBytes(path, std::string(1000, 'x')));
    ASSERT_TRUE(WriteRestartBatch(path));
    EXPECT_EQ(ReadFileBytes(path), RestartBatchText(path));
}

// "Apply Tweaks" ends as a silent run would: nothing applied is 2 whatever else it says.
TEST(WindowApplyExitCode, AsASilentRunWouldEnd) {
    struct Case {
        const char* what;
        bool applied;
        int refused;
        int exitCode;
    };
    const Case cases[] = {
        {"every change applied", true, 0, 0},
        {"some refused", true, 3, 1},
        {"no backup, nothing applied", false, 0, 2},
        {"nothing applied outranks a refused count", false, 1, 2},
    };
    for (const Case& c : cases) {
        WindowApply apply;
        apply.ticked = true;
        apply.applied = c.applied;
        apply.total = ApplyResult{5, c.refused};
        EXPECT_EQ(WindowApplyExitCode(apply), c.exitCode) << c.what;
    }
}
}  // namespace
