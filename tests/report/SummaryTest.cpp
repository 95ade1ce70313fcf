#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "TempFolder.h"
#include "app/report/RunReport.h"
#include "app/texts/AppInfo.h"

namespace {

TEST(JsonString, EscapesWhatJsonRequiresAndKeepsTheFileAscii) {
    struct Case {
        const char* name;
        std::wstring text;
        const char* json;
    } cases[] = {
        {"plain", L"C:\\ProgramData", "\"C:\\\\ProgramData\""},
        {"quotes", L"a \"b\"", "\"a \\\"b\\\"\""},
        {"line ends and tab", L"a\r\nb\tc", "\"a\\r\\nb\\tc\""},
        {"other control characters", std::wstring(L"\x01\x1f\x7f", 3), "\"\\u0001\\u001f\\u007f\""},
        {"NUL", std::wstring(L"a\0b", 3), "\"a\\u0000b\""},
        {"beyond ASCII", L"D\u00fcsseldorf \u20ac", "\"D\\u00fcsseldorf \\u20ac\""},
        {"outside the BMP", L"\U0001F600", "\"\\ud83d\\ude00\""},
        {"unpaired high surrogate", L"a\xD83D" L"b", "\"a\\ufffdb\""},
        {"unpaired low surrogate", L"\xDE00", "\"\\ufffd\""},
        {"high surrogate at the end", L"\xD83D", "\"\\ufffd\""},
        {"empty", L"", "\"\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(JsonString(c.text), c.json);
    }
}

TEST(Summary, OneObjectOnOneLineWithFieldsThatNeverDependOnCaptions) {
    RunReport report;
    report.mode = RunMode::Silent;
    report.exitCode = 1;
    report.selectionSource = L"policy";
    report.counts = {{L"changed", 3}, {L"unchanged", 40}, {L"refused", 1}, {L"started", 2}, {L"not started", 0}};
    report.resultFile = L"C:\\ProgramData\\Corvalen\\Velotune\\VLT_LastApply.csv";
    report.startedAt = L"2026-12-13T08:01:02Z";
    const std::string version = std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor) + "." +
                                std::to_string(kVersionRevision);
    EXPECT_EQ(SummaryJson(report),
              "{\"version\":\"" + version + "\",\"mode\":\"silent\",\"exitCode\":1,\"selectionSource\":\"policy\","
              "\"counts\":{\"changed\":3,\"unchanged\":40,\"refused\":1,\"started\":2,\"not started\":0},"
              "\"resultFile\":\"C:\\\\ProgramData\\\\Corvalen\\\\Velotune\\\\VLT_LastApply.csv\","
              "\"startedAt\":\"2026-12-13T08:01:02Z\"}\r\n");

    // A restore takes no selection.
    report.mode = RunMode::Restore;
    report.selectionSource = nullptr;
    report.counts.clear();
    report.resultFile.clear();  // a run that wrote no result file
    const std::string restore = SummaryJson(report);
    EXPECT_NE(restore.find("\"mode\":\"restore\""), std::string::npos);
    EXPECT_NE(restore.find("\"selectionSource\":null"), std::string::npos);
    EXPECT_NE(restore.find("\"counts\":{}"), std::string::npos);
    EXPECT_NE(restore.find("\"resultFile\":null"), std::string::npos);
}

TEST(Summary, CountsEveryWordOfTheModeThenAnyOther) {
    auto row = [](const wchar_t* result) { return ResultRow{L"General", L"t", L"k", L"", L"", result}; };
    struct Case {
        const char* name;
        RunMode mode;
        std::vector<ResultRow> rows;
        std::vector<std::pair<std::wstring, int>> counts;
    } cases[] = {
        {"apply", RunMode::WindowApply,
         {row(L"changed"), row(L"started"), row(L"changed"), row(L"refused")},
         {{L"changed", 2}, {L"unchanged", 0}, {L"refused", 1}, {L"started", 1}, {L"not started", 0}}},
        {"check", RunMode::Check,
         {row(L"differs"), row(L"matches"), row(L"unreadable")},
         {{L"matches", 1}, {L"differs", 1}, {L"not installed", 0}, {L"not checked", 0}, {L"unreadable", 1}}},
        {"restore with a refused backup", RunMode::Restore,
         {row(L"refused: The backup file is missing.")},
         {{L"changed", 0}, {L"unchanged", 0}, {L"refused", 1}, {L"not installed", 0}, {L"unreadable", 0},
          {L"not checked", 0}}},
        {"a word of no mode", RunMode::Silent,
         {row(L"skipped"), row(L"skipped")},
         {{L"changed", 0}, {L"unchanged", 0}, {L"refused", 0}, {L"started", 0}, {L"not started", 0},
          {L"skipped", 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CountResults(c.mode, c.rows), c.counts);
    }
}

TEST(Summary, NamesAndTimes) {
    EXPECT_EQ(IsoUtc(2026, 1, 2, 3, 4, 5), L"2026-01-02T03:04:05Z");
    const std::wstring now = IsoUtcNow();
    ASSERT_EQ(now.size(), 20u);
    EXPECT_EQ(now[10], L'T');
    EXPECT_EQ(now.back(), L'Z');
}

TEST(Summary, IsPutInPlaceWhole) {
    TempFolder folder(L"summary");
    RunReport report;
    report.mode = RunMode::Check;
    report.selectionSource = L"initial";
    report.resultFile = folder / L"VLT_Check.csv";
    ASSERT_TRUE(WriteSummaryFile(folder / kCheckSummaryName, report));
    HANDLE file = CreateFileW((folder / L"VLT_Check.json").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    char bytes[1024];
    DWORD got = 0;
    ReadFile(file, bytes, sizeof bytes, &got, nullptr);
    CloseHandle(file);
    EXPECT_EQ(std::string(bytes, got), SummaryJson(report));
    // A folder that is not there takes no summary, and says so.
    EXPECT_FALSE(WriteSummaryFile(folder / L"missing\\VLT_Check.json", report));
}

}  // namespace
