// The administrator's policy in the window and in a silent run, and what every run leaves
// behind: its summary file and one event, driven through the doubles.
#include <gtest/gtest.h>

#include "Fakes.h"
#include "TempFolder.h"
#include "app/texts/AppInfo.h"
#include "app/texts/Descriptions.h"
#include "app/runs/CheckRun.h"
#include "app/runs/RestoreRun.h"
#include "platform/Files.h"
#include "settings/Settings.h"

namespace {
constexpr int kMemory = kFirstGeneralBox;            // General 0
constexpr int kBootDetails = kFirstGeneralBox + 1;   // General 1
constexpr int kSmoothFonts = kFirstVisualBox + 10;   // Visual 10, unticked by Program Default

const ResultRow kChanged = {L"General", L"t", L"HKEY_LOCAL_MACHINE\\k\\v", L"absent", L"dword:00000001", L"changed"};
const ResultRow kStartedRow = {L"Services", L"t", L"sc config x start= disabled", L"", L"", L"started"};

// Ticks General 0, which settings.ini leaves unticked, unticks the General category box and
// ticks Visual 10.
PolicyBoxes TestPolicy() {
    PolicyBoxes policy;
    policy.set[kMemory] = true;
    policy.state[kMemory] = 1;
    policy.set[0] = true;
    policy.state[0] = 0;
    policy.set[kSmoothFonts] = true;
    policy.state[kSmoothFonts] = 1;
    return policy;
}

class PolicyWindowTest : public ::testing::Test, protected ControllerDoubles {
protected:
    PolicyWindowTest() : ControllerDoubles(L"policywindow"), controller(view, engine, launcher, places, false) {
        EXPECT_TRUE(WriteIni(L"General", kBoxes[kBootDetails].caption, L"1", places.settingsPath));
        controller.UsePolicy(TestPolicy());
        controller.Load();
    }
    std::wstring Stored(int box) const {
        return ReadIni(kBoxes[box].section, kBoxes[box].caption, places.settingsPath);
    }

    MainController controller;
};

TEST_F(PolicyWindowTest, PolicyBoxesShowAsSetAndLockedOverSettings) {
    EXPECT_EQ(view.boxes[kMemory], 1);
    EXPECT_EQ(view.boxes[0], 0);
    EXPECT_EQ(view.boxes[kSmoothFonts], 1);
    EXPECT_EQ(view.boxes[kBootDetails], 1) << "settings.ini still gives the boxes the policy leaves";
    for (int box = 0; box < kBoxCount; ++box) EXPECT_EQ(view.locked[box], TestPolicy().set[box]) << box;
    EXPECT_EQ(Stored(kMemory), L"") << "loading the policy saves nothing";
}

TEST_F(PolicyWindowTest, NoCommandChangesOrSavesAPolicyBox) {
    struct Step {
        const char* name;
        std::function<void()> act;
    } steps[] = {
        {"release over the box", [&] { controller.OnBoxChanged(kMemory); }},
        {"a change made by another program", [&] {
             view.boxes[kMemory] = 0;
             controller.OnBoxChanged(kMemory);
         }},
        {"release over the category box", [&] { controller.OnBoxChanged(0); }},
        {"release over the Visual box", [&] { controller.OnBoxChanged(kSmoothFonts); }},
        {"Unselect All on General", [&] { controller.OnButtonClicked(15); }},
        {"Select All on Visual", [&] { controller.OnButtonClicked(10); }},
        {"Program Default", [&] { controller.OnButtonClicked(12); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(view.boxes[kMemory], 1);
        EXPECT_EQ(view.boxes[kSmoothFonts], 1);
        EXPECT_EQ(view.boxes[0], 0);
        EXPECT_EQ(Stored(kMemory), L"");
        EXPECT_EQ(Stored(kSmoothFonts), L"");
        EXPECT_EQ(Stored(0), L"");
    }
    // The boxes beside them are saved as ever.
    EXPECT_EQ(Stored(kBootDetails), L"0");
    EXPECT_EQ(Stored(kSmoothFonts + 1), L"1");
}

TEST_F(PolicyWindowTest, ThePanelOfAPolicyBoxEndsWithTheAdministrator) {
    controller.OnBoxHover(kMemory);
    // The description ends its last line; one empty line, then who set the box.
    const std::wstring suffix = L"\r\nSet by your administrator.";
    ASSERT_GT(view.info.size(), suffix.size());
    EXPECT_EQ(view.info.substr(view.info.size() - suffix.size()), suffix);
    EXPECT_EQ(view.info.substr(0, view.info.size() - suffix.size()), GeneralDescription(0));
    // A category box has no description of its own: the panel says who set it.
    controller.OnBoxHover(0);
    EXPECT_EQ(view.info, kSetByAdministratorText);
    controller.OnBoxHover(kBootDetails);
    EXPECT_EQ(view.info, GeneralDescription(1));
    // A category box the policy leaves keeps the panel as it was.
    controller.OnBoxHover(1);
    EXPECT_EQ(view.info, GeneralDescription(1));
    // What the running Windows makes of the tweak comes first, who set it last.
    engine.notes[{Category::General, 0}] = {Note::NoVdmOn64Bit};
    controller.OnBoxHover(kMemory);
    EXPECT_EQ(view.info, std::wstring(GeneralDescription(0)) +
                             L"\r\nOn this Windows: no effect. 64-bit Windows cannot run 16-bit programs.\r\n"
                             L"\r\nSet by your administrator.");
}

TEST(PolicySilentRun, AppliesThePolicyOverSettingsAndNamesItsSource) {
    ControllerDoubles doubles(L"policysilent");
    ASSERT_TRUE(WriteIni(L"General", kBoxes[kBootDetails].caption, L"1", doubles.places.settingsPath));
    PolicyBoxes policy;
    policy.set[kMemory] = true;  // ticks what settings.ini leaves unticked
    policy.state[kMemory] = 1;
    RecordingReporter reporter;
    MainController controller(doubles.view, doubles.engine, doubles.launcher, doubles.places, true);
    controller.UsePolicy(policy);
    controller.UseReporter(&reporter);
    controller.Load();
    bool appliedGeneral = false;
    for (const auto& entry : doubles.log) {
        if (entry.rfind(L"Apply General ", 0) != 0) continue;
        EXPECT_EQ(entry, L"Apply General 110000000000000");
        appliedGeneral = true;
    }
    EXPECT_TRUE(appliedGeneral);
    ASSERT_EQ(reporter.reports.size(), 1u);
    EXPECT_STREQ(reporter.reports[0].selectionSource, L"policy");
}

// Every kind of run: one event, and a summary that holds what the event says.
class RunReportTest : public ::testing::Test, protected ControllerDoubles {
protected:
    RunReportTest() : ControllerDoubles(L"runreport") {}
    std::wstring Folder() const { return places.commonAppDataFolder + L"\\Corvalen\\Velotune\\"; }
    void ExpectOneReport(RunMode mode, int exitCode, const wchar_t* source, const std::wstring& resultName,
                         const std::wstring& summaryName, std::vector<std::pair<std::wstring, int>> counts) {
        ASSERT_EQ(reporter.reports.size(), 1u);
        const RunReport& report = reporter.reports[0];
        EXPECT_EQ(report.mode, mode);
        EXPECT_EQ(report.exitCode, exitCode);
        if (source) EXPECT_STREQ(report.selectionSource, source);
        else EXPECT_EQ(report.selectionSource, nullptr);
        EXPECT_EQ(report.resultFile, resultName.empty() ? L"" : Folder() + resultName);
        EXPECT_EQ(report.counts, counts);
        EXPECT_EQ(report.startedAt.size(), 20u);
        EXPECT_EQ(ReadFileBytes(Folder() + summaryName), SummaryJson(report));
    }
    RecordingReporter reporter;
};

TEST_F(RunReportTest, SilentRun) {
    engine.applyRows = {kChanged, kStartedRow, kChanged};
    engine.results[Category::General] = ApplyResult{5, 1};
    MainController controller(view, engine, launcher, places, true);
    controller.UseReporter(&reporter);
    controller.Load();
    ExpectOneReport(RunMode::Silent, 1, L"initial", L"VLT_LastApply.csv", L"VLT_LastApply.json",
                    {{L"changed", 2}, {L"unchanged", 0}, {L"refused", 0}, {L"started", 1}, {L"not started", 0}});
}

TEST_F(RunReportTest, SilentRunWithoutABackupChangesNothingAndWritesNoResultFile) {
    engine.backupResult = false;
    ASSERT_TRUE(WriteIni(L"Main", L"General Tweaks", L"1", places.settingsPath));
    MainController controller(view, engine, launcher, places, true);
    controller.UseReporter(&reporter);
    controller.Load();
    ExpectOneReport(RunMode::Silent, 2, L"settings.ini", L"", L"VLT_LastApply.json",
                    {{L"changed", 0}, {L"unchanged", 0}, {L"refused", 0}, {L"started", 0}, {L"not started", 0}});
    EXPECT_FALSE(PathExists(Folder() + L"VLT_LastApply.csv"));
}

TEST_F(RunReportTest, WindowApplyButNotWithoutASelection) {
    MainController controller(view, engine, launcher, places, false);
    controller.UseReporter(&reporter);
    controller.Load();
    for (int box = 0; box < 4; ++box) view.boxes[box] = 0;
    controller.OnApplyClicked();
    controller.OnTimer(TimerId::DoTheWork);
    EXPECT_TRUE(reporter.reports.empty()) << "no selection, no apply";

    view.boxes[0] = 1;
    controller.OnBoxChanged(0);  // saved: the selection now comes from settings.ini
    engine.applyRows = {kChanged};
    controller.OnApplyClicked();
    controller.OnTimer(TimerId::DoTheWork);
    ExpectOneReport(RunMode::WindowApply, 0, L"settings.ini", L"VLT_LastApply.csv", L"VLT_LastApply.json",
                    {{L"changed", 1}, {L"unchanged", 0}, {L"refused", 0}, {L"started", 0}, {L"not started", 0}});
}

TEST_F(RunReportTest, WindowRestoreAndItsRefusal) {
    MainController controller(view, engine, launcher, places, false);
    controller.UseReporter(&reporter);
    controller.Load();
    view.answerYes = false;
    controller.OnRestoreBackupChosen();
    EXPECT_TRUE(reporter.reports.empty()) << "a No restores nothing";

    engine.restoreOutcome.rows = {kChanged};
    view.answerYes = true;
    controller.OnRestoreBackupChosen();
    ExpectOneReport(RunMode::WindowRestore, 0, nullptr, L"VLT_LastRestore.csv", L"VLT_LastRestore.json",
                    {{L"changed", 1}, {L"unchanged", 0}, {L"refused", 0}, {L"not installed", 0}, {L"unreadable", 0},
                     {L"not checked", 0}});

    reporter.reports.clear();
    engine.loadRefusal = L"The backup is not restored: line 9.";
    controller.OnRestoreBackupChosen();
    ExpectOneReport(RunMode::WindowRestore, 2, nullptr, L"", L"VLT_LastRestore.json",
                    {{L"changed", 0}, {L"unchanged", 0}, {L"refused", 1}, {L"not installed", 0}, {L"unreadable", 0},
                     {L"not checked", 0}});
}

TEST_F(RunReportTest, RestoreSwitch) {
    engine.restoreOutcome.rows = {kChanged, kChanged};
    engine.restoreOutcome.restored = 2;
    MakeSureDirectoryPathExists(Folder());
    EXPECT_EQ(RunRestore(engine, places.commonAppDataFolder, &reporter), 0);
    ExpectOneReport(RunMode::Restore, 0, nullptr, L"VLT_LastRestore.csv", L"VLT_LastRestore.json",
                    {{L"changed", 2}, {L"unchanged", 0}, {L"refused", 0}, {L"not installed", 0}, {L"unreadable", 0},
                     {L"not checked", 0}});
}

TEST_F(RunReportTest, CheckTakesThePolicyAndReports) {
    engine.compareRows[Category::General] = {
        ResultRow{L"General", L"t", L"HKEY_LOCAL_MACHINE\\k\\v", L"absent", L"dword:00000001", L"differs"}};
    // settings.ini leaves every category unticked; the policy ticks General.
    for (const wchar_t* key : {L"General Tweaks", L"Networking Tweaks", L"Services Tweaks", L"Visual Tweaks"})
        ASSERT_TRUE(WriteIni(L"Main", key, L"0", places.settingsPath));
    PolicyBoxes policy;
    policy.set[0] = true;
    policy.state[0] = 1;
    EXPECT_EQ(RunCheck(engine, places.settingsPath, Folder(), policy, &reporter), 1);
    EXPECT_EQ(Effects(log).back(), L"Compare General");
    ExpectOneReport(RunMode::Check, 1, L"policy", L"VLT_Check.csv", L"VLT_Check.json",
                    {{L"matches", 0}, {L"differs", 1}, {L"not installed", 0}, {L"not checked", 0}, {L"unreadable", 0}});
}
}  // namespace
