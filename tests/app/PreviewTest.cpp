// What the preview dialog shows of the check's rows.
#include <gtest/gtest.h>

#include "app/compare/Preview.h"

namespace {

ResultRow Row(const wchar_t* target, const wchar_t* result, const wchar_t* before = L"absent") {
    return ResultRow{L"General", L"Tweak", target, before, L"dword:00000001", result};
}

const std::vector<ResultRow> kRows = {
    Row(L"HKEY_LOCAL_MACHINE\\k\\a", L"differs"),
    Row(L"HKEY_LOCAL_MACHINE\\k\\b", L"matches"),
    Row(L"HKEY_CLASSES_ROOT\\*\\shell\\open", L"differs", L"present"),
    Row(L"HKEY_USERS\\\\x\\v", L"unreadable", L""),
    Row(L"sc config DPS start= auto", L"differs"),
    Row(L"sc config Wsearch start= auto", L"not installed"),
    Row(L"sc config stisvc start= demand", L"matches"),
    Row(L"netsh interface tcp set global rss=enabled", L"not checked"),
};

TEST(Preview, ShowsWhatWouldChangeOrAllRows) {
    std::vector<ResultRow> shown = PreviewRows(kRows, false);
    std::vector<std::wstring> targets;
    for (const ResultRow& row : shown) targets.push_back(row.target);
    EXPECT_EQ(targets, (std::vector<std::wstring>{L"HKEY_LOCAL_MACHINE\\k\\a", L"HKEY_CLASSES_ROOT\\*\\shell\\open",
                                                  L"sc config DPS start= auto",
                                                  L"netsh interface tcp set global rss=enabled"}));
    EXPECT_EQ(PreviewRows(kRows, true).size(), kRows.size());
}

TEST(Preview, SummaryCountsValuesAndCommands) {
    EXPECT_EQ(PreviewSummary(kRows), L"2 values would change, 2 commands would run; 1 could not be read");
    EXPECT_EQ(PreviewSummary({}), L"0 values would change, 0 commands would run");
    EXPECT_EQ(PreviewSummary({kRows[0], kRows[4]}), L"1 value would change, 1 command would run");
}

TEST(Preview, ClipboardIsTabSeparatedWithOneLinePerRow) {
    ResultRow odd{L"General", L"a\tb", L"HKEY_CURRENT_USER\\k\\v", L"\"x\r\ny\"", L"\"\"", L"differs",
                  L"risk. A note"};
    EXPECT_EQ(PreviewClipboardText({kRows[0], odd}),
              L"Tweak\tRegistry value or command\tNow\tAfter Apply\tOn this Windows\r\n"
              L"Tweak\tHKEY_LOCAL_MACHINE\\k\\a\tabsent\tdword:00000001\t\r\n"
              L"a b\tHKEY_CURRENT_USER\\k\\v\t\"x  y\"\t\"\"\trisk. A note\r\n");
}

}  // namespace
