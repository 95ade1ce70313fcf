// The result file of an apply, written by the program's logic after the work, and the
// pieces of a check that need no registry.
#include <gtest/gtest.h>

#include "Fakes.h"
#include "TempFolder.h"
#include "app/runs/CheckRun.h"
#include "app/compare/PcReading.h"
#include "app/compare/Rows.h"
#include "regfile/Notation.h"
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

struct StoredCase {
    const char* what;
    DWORD type;
    std::vector<BYTE> data;
    std::wstring notation;
};

std::vector<BYTE> Wide(const std::wstring& text) {
    const BYTE* p = reinterpret_cast<const BYTE*>(text.c_str());
    return std::vector<BYTE>(p, p + (text.size() + 1) * sizeof(wchar_t));
}

TEST(Notation, WhatTheRegistryHolds) {
    const StoredCase cases[] = {
        {"a dword", REG_DWORD, {0x20, 0x4E, 0, 0}, L"dword:00004E20"},
        {"a dword of the wrong size is bytes", REG_DWORD, {1, 2}, L"hex(4):01,02"},
        {"a string, escaped", REG_SZ, Wide(L"say \"C:\\x\""), L"\"say \\\"C:\\\\x\\\"\""},
        {"a string without its terminator", REG_SZ, {L'Y', 0}, L"\"Y\""},
        {"an empty string", REG_SZ, {}, L"\"\""},
        {"bytes", REG_BINARY, {0x9E, 0x3E, 0x07, 0x80}, L"hex:9E,3E,07,80"},
        {"an expandable string is another type", REG_EXPAND_SZ, {L'a', 0, 0, 0}, L"hex(2):61,00,00,00"},
        {"a quad word", REG_QWORD, {1, 0, 0, 0, 0, 0, 0, 0}, L"hex(b):01,00,00,00,00,00,00,00"},
    };
    for (const StoredCase& c : cases) EXPECT_EQ(StoredNotation(c.type, c.data), c.notation) << c.what;
}

TEST(Notation, WhatAWriteStoresReadsBackTheSame) {
    EXPECT_EQ(WrittenNotation(REG_DWORD, RegValue(L"4e20")), L"dword:00004E20");
    EXPECT_EQ(WrittenNotation(REG_DWORD, RegValue(L"")), L"dword:00000000");
    EXPECT_EQ(WrittenNotation(REG_DWORD, RegValue(L"x")), L"");
    EXPECT_EQ(WrittenNotation(REG_SZ, RegValue(L"No")), StoredNotation(REG_SZ, Wide(L"No")));
    EXPECT_EQ(WrittenNotation(REG_BINARY, RegValue(std::vector<BYTE>{0x90, 0x12})), L"hex:90,12");
}

TEST(Notation, StartTypes) {
    EXPECT_EQ(StartTypeWord(2, false), L"auto");
    EXPECT_EQ(StartTypeWord(2, true), L"delayed-auto");
    EXPECT_EQ(StartTypeWord(3, false), L"demand");
    EXPECT_EQ(StartTypeWord(4, true), L"disabled");
    EXPECT_EQ(StartTypeWord(7, false), L"dword:00000007");
    EXPECT_TRUE(StartTypeMatches(L"delayed-auto", L"auto"));
    EXPECT_TRUE(StartTypeMatches(L"demand", L"demand"));
    EXPECT_FALSE(StartTypeMatches(L"auto", L"demand"));
    EXPECT_FALSE(StartTypeMatches(L"auto", L"delayed-auto"));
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
