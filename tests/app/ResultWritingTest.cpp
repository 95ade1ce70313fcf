// The result file of an apply, written by the program's logic after the work, and the
// pieces of a check that need no registry.
#include <gtest/gtest.h>

#include "Fakes.h"
#include "TempFolder.h"
#include "app/runs/CheckRun.h"
#include "app/watch/PcReading.h"
#include "app/compare/Rows.h"
#include "platform/Files.h"

namespace {

const std::vector<ResultRow> kRows = {
    {L"General", L"Disable MFT Fragmentation", L"HKEY_LOCAL_MACHINE\\x\\NtfsMftZoneReservation",
     L"absent", L"dword:00000004", L"changed"},
};

class ResultWritingTest : public ::testing::Test, protected ControllerDoubles {
protected:
    ResultWritingTest() : ControllerDoubles(L"results") {
        engine.applyRows = kRows;
    }
    std::wstring ResultPath() const {
        return places.commonAppDataFolder + L"\\Corvalen\\Velotune\\VLT_LastApply.csv";
    }
};

TEST_F(ResultWritingTest, SilentRunWritesWhatTheEngineSaysOnce) {
    MainController controller(view, engine, launcher, places, true);
    controller.Load();
    EXPECT_EQ(engine.takeApplyRowsCalls, 1);
    EXPECT_EQ(ReadFileBytes(ResultPath()), ResultFileBytes(kRows));
    EXPECT_FALSE(FileExists(ResultPath() + L".tmp"));
}

TEST_F(ResultWritingTest, WindowApplyWritesAfterTheCategoriesAndNotWithoutSelection) {
    MainController controller(view, engine, launcher, places, false);
    controller.Load();
    ASSERT_FALSE(FileExists(ResultPath()));

    for (int box = 0; box < 4; ++box) view.boxes[box] = 0;
    controller.OnApplyClicked();
    controller.OnTimer(TimerId::DoTheWork);
    EXPECT_EQ(engine.takeApplyRowsCalls, 0) << "nothing was applied";
    EXPECT_FALSE(FileExists(ResultPath()));

    view.boxes[1] = 1;
    engine.onApply = [&](Category) {
        EXPECT_EQ(engine.takeApplyRowsCalls, 0) << "rows are taken after every category ran";
    };
    controller.OnApplyClicked();
    controller.OnTimer(TimerId::DoTheWork);
    EXPECT_EQ(engine.takeApplyRowsCalls, 1);
    EXPECT_EQ(ReadFileBytes(ResultPath()), ResultFileBytes(kRows));
}

TEST_F(ResultWritingTest, AFileThatCannotBeWrittenChangesNoExitCode) {
    // A folder where the file should be: the move into place fails.
    const std::wstring backupFolder = places.commonAppDataFolder + L"\\Corvalen\\Velotune\\";
    ASSERT_TRUE(MakeSureDirectoryPathExists(backupFolder));
    ASSERT_TRUE(CreateDirectoryW(ResultPath().c_str(), nullptr));
    engine.results[Category::General] = ApplyResult{5, 0};
    MainController controller(view, engine, launcher, places, true);
    controller.Load();
    EXPECT_EQ(controller.ExitCode(), 0);
    EXPECT_FALSE(FileExists(ResultPath() + L".tmp"));
}

TEST(CheckSelection, AsksOnlyTheTickedCategoriesInOrderAndCountsTheWorst) {
    CallLog log;
    FakeEngine engine(log);
    auto row = [](const wchar_t* result) {
        return ResultRow{L"c", L"t", L"HKEY_USERS\\x", L"", L"", result};
    };
    engine.compareRows[Category::General] = {row(L"matches"), row(L"unreadable")};
    engine.compareRows[Category::Visual] = {row(L"not installed"), row(L"not checked")};
    int boxes[kBoxCount] = {};
    boxes[0] = 1;
    boxes[3] = 1;
    CheckOutcome outcome = CheckSelection(engine, boxes);
    EXPECT_EQ(log, (CallLog{L"Compare General", L"Compare Visual"}));
    EXPECT_EQ(outcome.rows.size(), 4u);
    EXPECT_EQ(outcome.exitCode, 2);

    engine.compareRows[Category::Visual].push_back(row(L"differs"));
    EXPECT_EQ(CheckSelection(engine, boxes).exitCode, 1);
    engine.compareRows[Category::General] = {row(L"matches")};
    engine.compareRows[Category::Visual] = {row(L"not installed"), row(L"not checked")};
    EXPECT_EQ(CheckSelection(engine, boxes).exitCode, 0);
    int none[kBoxCount] = {};
    EXPECT_EQ(CheckSelection(engine, none).exitCode, 0);
}

TEST(TweakName, CaptionsAsThePageShowsThem) {
    EXPECT_EQ(TweakName(Category::General, 5), L"Speed up Shutdown - Auto Kill Hung Programs & Services");
    EXPECT_EQ(TweakName(Category::Visual, kDecidedByCategory), L"Visual Tweaks");
    EXPECT_EQ(TweakName(Category::Visual, kDecidedByMaskGroup).find(L"Disable Fade or slide menus into view / "), 0u);
    EXPECT_EQ(TweakName(Category::Services, 9), L"");
}

}  // namespace

namespace {
TEST(CommandSetting, WhatACommandAsksFor) {
    const struct {
        const wchar_t* file;
        const wchar_t* parameters;
        const wchar_t* setting;
    } cases[] = {
        {L"sc", L"config DPS start= auto", L"auto"},
        {L"sc", L"config WMPNetworkSvc start= demand", L"demand"},
        {L"netsh", L"interface tcp set global rss=enabled", L"rss=enabled"},
        // Not the form the catalogue writes: the last word, never a guessed service.
        {L"sc", L"config  DPS start= auto", L"auto"},
        {L"sc", L"stop DPS", L"DPS"},
    };
    for (const auto& c : cases) EXPECT_EQ(CommandSetting(c.file, c.parameters), c.setting) << c.parameters;
}
}  // namespace

namespace {
// The whole check over the engine's double: settings read as a silent run reads them, the
// result file in the folder given, the exit code untouched by the file.
TEST(RunCheck, ExitCodeStandsWhateverBecomesOfTheFile) {
    TempFolder folder(L"runcheck");
    const std::wstring settings = folder / L"settings.ini";
    const std::wstring backupFolder = folder / L"Velotune\\";
    CallLog log;
    FakeEngine engine(log);
    engine.compareRows[Category::General] = {
        ResultRow{L"General", L"t", L"HKEY_LOCAL_MACHINE\\k\\v", L"absent", L"dword:00000001", L"differs"}};

    // No settings.ini: the four categories ticked, as a silent run has them.
    EXPECT_EQ(RunCheck(engine, settings, backupFolder), 1);
    EXPECT_EQ(Effects(log), (CallLog{L"UserKeyNames", L"SetUserHiveKey ", L"Compare General", L"Compare Network",
                                     L"Compare Services", L"Compare Visual"}));
    EXPECT_EQ(ReadFileBytes(backupFolder + L"VLT_Check.csv"), ResultFileBytes(engine.compareRows[Category::General]));
    EXPECT_FALSE(FileExists(settings)) << "the check saves no selection";

    // A result file that cannot be put in place changes nothing of the answer.
    ASSERT_TRUE(DeleteFileW((backupFolder + L"VLT_Check.csv").c_str()));
    ASSERT_TRUE(CreateDirectoryW((backupFolder + L"VLT_Check.csv").c_str(), nullptr));
    EXPECT_EQ(RunCheck(engine, settings, backupFolder), 1);
    RemoveDirectoryW((backupFolder + L"VLT_Check.csv").c_str());

    // Only Networking ticked in the file: only it is compared.
    ASSERT_TRUE(WriteIni(L"Main", L"General Tweaks", L"0", settings));
    ASSERT_TRUE(WriteIni(L"Main", L"Services Tweaks", L"0", settings));
    ASSERT_TRUE(WriteIni(L"Main", L"Visual Tweaks", L"0", settings));
    log.clear();
    EXPECT_EQ(RunCheck(engine, settings, backupFolder), 0);
    EXPECT_EQ(Effects(log).back(), L"Compare Network");

    // A settings.ini that exists but cannot be read gives no selection to compare.
    ASSERT_TRUE(DeleteFileW(settings.c_str()));
    ASSERT_TRUE(CreateDirectoryW(settings.c_str(), nullptr));
    log.clear();
    EXPECT_EQ(RunCheck(engine, settings, backupFolder), 2);
    for (const auto& entry : log) EXPECT_EQ(entry.rfind(L"Compare", 0), std::wstring::npos) << entry;
    EXPECT_EQ(ReadFileBytes(backupFolder + L"VLT_Check.csv"), ResultFileBytes({}));
}
}  // namespace
