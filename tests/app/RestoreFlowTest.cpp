// "Restore Backup..." of the window menu, driven through the doubles: what is asked,
// shown and run, in which order, and what is left alone.
#include <gtest/gtest.h>

#include <algorithm>

#include "Fakes.h"
#include "TempFolder.h"
#include "app/texts/AppInfo.h"

namespace {
const std::wstring kRestartQuestion =
    L"AskYesNo The system needs to restart for changes to take effect.\r\nWould you like to "
    L"restart now?";

class RestoreFlowTest : public ::testing::Test, protected ControllerDoubles {
protected:
    RestoreFlowTest() : ControllerDoubles(L"restoreflow"), controller(view, engine, launcher, places, false) {
        controller.Load();
        log.clear();
        RecordedValue value;
        engine.restoreFiles.values.values.assign(56, value);
        engine.restoreFiles.values.recordedOn = L"12/13/2026 4:15:00 AM";
        engine.restoreFiles.services.services.resize(15);
        for (int i = 0; i < 13; ++i) engine.restoreFiles.services.services[i].installed = true;
        engine.restoreOutcome.restored = 67;
        engine.restoreOutcome.refused = 2;
        engine.restoreOutcome.rows.push_back(
            ResultRow{L"General", L"AutoReboot", L"HKEY_LOCAL_MACHINE\\X\\AutoReboot", L"absent",
                      L"dword:00000001", L"refused"});
    }

    std::wstring Folder() const { return controller.BackupFolder(); }
    std::wstring Report() const { return Folder() + L"VLT_LastRestore.csv"; }

    MainController controller;
};

TEST_F(RestoreFlowTest, RefusedBackupIsExplainedAndNothingRuns) {
    engine.loadRefusal = L"The backup is not restored: line 9.";
    view.answerYes = true;
    controller.OnRestoreBackupChosen();
    EXPECT_EQ(Effects(log), (CallLog{L"LoadBackup " + Folder(), L"ShowMessage The backup is not restored: line 9."}));
    EXPECT_FALSE(PathExists(Report()));
}

TEST_F(RestoreFlowTest, NoToTheQuestionRestoresNothing) {
    view.answerYes = false;
    controller.OnRestoreBackupChosen();
    EXPECT_EQ(Effects(log),
              (CallLog{L"LoadBackup " + Folder(),
                       L"AskYesNo Restore the 56 registry values and 13 service start types recorded on "
                       L"12/13/2026 4:15:00 AM?"}));
    EXPECT_FALSE(PathExists(Report()));
}

TEST_F(RestoreFlowTest, YesRestoresUnderThePanelThenSummarisesAndOffersTheRestart) {
    view.answerYes = true;
    int boxesBefore[kBoxCount];
    std::copy(view.boxes, view.boxes + kBoxCount, boxesBefore);
    controller.OnRestoreBackupChosen();
    const CallLog expected = {
        L"LoadBackup " + Folder(),
        L"AskYesNo Restore the 56 registry values and 13 service start types recorded on "
        L"12/13/2026 4:15:00 AM?",
        L"ShowStatusPanel",
        L"SetStatusText Status: Restoring Backup...",
        L"Restore",
        L"HideStatusPanel",
        L"ShowMessage 67 restored, 2 refused.\r\nEvery row is listed in " + Report(),
        kRestartQuestion,
        L"StartHidden " + folder.path() + L"\\restart.bat",
        L"CloseProgram",
    };
    // The restart batch lands in the temporary folder; compare all but its path.
    CallLog effects = Effects(log);
    ASSERT_EQ(effects.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        if (expected[i].rfind(L"StartHidden ", 0) != 0) {
            EXPECT_EQ(effects[i], expected[i]) << i;
        }
    }
    EXPECT_NE(effects[8].find(L"restart.bat"), std::wstring::npos);
    // The rows are in the result file; the boxes and settings.ini stay as they were.
    const std::string report = ReadFileBytes(Report());
    EXPECT_EQ(report.rfind("\xEF\xBB\xBF" "Category,Tweak,Target,Before,After,Result\r\n", 0), 0u);
    EXPECT_NE(report.find("General,AutoReboot,HKEY_LOCAL_MACHINE\\X\\AutoReboot,absent,dword:00000001,refused\r\n"),
              std::string::npos);
    EXPECT_TRUE(std::equal(view.boxes, view.boxes + kBoxCount, boxesBefore));
    EXPECT_FALSE(PathExists(folder / L"settings.ini"));
}

TEST_F(RestoreFlowTest, NotDuringTheApplyWork) {
    view.answerYes = true;
    engine.onApply = [this](Category) { controller.OnRestoreBackupChosen(); };
    view.boxes[0] = 1;
    controller.OnApplyClicked();
    controller.OnTimer(TimerId::DoTheWork);
    for (const auto& entry : log) EXPECT_NE(entry, L"LoadBackup " + Folder());
}
}  // namespace
