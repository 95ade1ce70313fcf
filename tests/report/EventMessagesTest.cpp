#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "app/report/EventReporter.h"

namespace {

// The message as the event viewer shows it: the table of this executable, which holds
// the same compiled messages as the product.
std::wstring Render(unsigned long id, const std::vector<std::wstring>& strings) {
    std::vector<DWORD_PTR> arguments;
    for (const std::wstring& text : strings) arguments.push_back(reinterpret_cast<DWORD_PTR>(text.c_str()));
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_ARGUMENT_ARRAY, nullptr,
        id, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), reinterpret_cast<wchar_t*>(&text), 0,
        reinterpret_cast<va_list*>(arguments.data()));
    std::wstring rendered(text ? text : L"", length);
    LocalFree(text);
    return rendered;
}

RunReport Report(RunMode mode, int exitCode, std::vector<std::pair<std::wstring, int>> counts,
                 const wchar_t* source) {
    RunReport report;
    report.mode = mode;
    report.exitCode = exitCode;
    report.counts = std::move(counts);
    report.selectionSource = source;
    report.resultFile = L"C:\\ProgramData\\Corvalen\\Velotune\\VLT_Result.csv";
    return report;
}

TEST(EventMessages, EveryModeRendersItsCountsSourceAndFile) {
    const std::wstring file = L"C:\\ProgramData\\Corvalen\\Velotune\\VLT_Result.csv";
    struct Case {
        const char* name;
        RunReport report;
        unsigned long id;
        unsigned short type;
        std::wstring text;
    } cases[] = {
        {"silent", Report(RunMode::Silent, 0, {{L"changed", 3}, {L"unchanged", 40}, {L"started", 2}}, L"policy"),
         1, EVENTLOG_INFORMATION_TYPE,
         L"Velotune applied the selection without a window (/silent). Exit code: 0.\r\n"
         L"Changed: 3, unchanged: 40, refused: 0, started: 2, not started: 0.\r\n"
         L"Selection from: policy.\r\nResult file: " + file + L"\r\n"},
        {"check", Report(RunMode::Check, 1, {{L"matches", 50}, {L"differs", 2}, {L"unreadable", 1}}, L"settings.ini"),
         2, EVENTLOG_WARNING_TYPE,
         L"Velotune compared the selection with this PC (/check). Exit code: 1.\r\n"
         L"Matches: 50, differs: 2, not installed: 0, not checked: 0, unreadable: 1.\r\n"
         L"Selection from: settings.ini.\r\nResult file: " + file + L"\r\n"},
        {"restore", Report(RunMode::Restore, 2, {{L"refused", 1}}, nullptr), 3, EVENTLOG_ERROR_TYPE,
         L"Velotune restored the backup without a window (/restore). Exit code: 2.\r\n"
         L"Changed: 0, unchanged: 0, refused: 1, not installed: 0, unreadable: 0, not checked: 0.\r\n"
         L"Result file: " + file + L"\r\n"},
        {"window apply", Report(RunMode::WindowApply, 1, {{L"refused", 4}, {L"not started", 1}}, L"initial"), 4,
         EVENTLOG_WARNING_TYPE,
         L"Velotune applied the selection from its window. Exit code: 1.\r\n"
         L"Changed: 0, unchanged: 0, refused: 4, started: 0, not started: 1.\r\n"
         L"Selection from: initial.\r\nResult file: " + file + L"\r\n"},
        {"window restore", Report(RunMode::WindowRestore, 0, {{L"changed", 56}, {L"not installed", 3}}, nullptr), 5,
         EVENTLOG_INFORMATION_TYPE,
         L"Velotune restored the backup from its window. Exit code: 0.\r\n"
         L"Changed: 56, unchanged: 0, refused: 0, not installed: 3, unreadable: 0, not checked: 0.\r\n"
         L"Result file: " + file + L"\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EventIdOf(c.report.mode), c.id);
        EXPECT_EQ(EventTypeOf(c.report.exitCode), c.type);
        const std::vector<std::wstring> strings = EventStrings(c.report);
        EXPECT_EQ(strings.size(), 8u);
        EXPECT_EQ(Render(EventIdOf(c.report.mode), strings), c.text);
    }
}

TEST(EventMessages, AnExitCodeBeyondTwoIsAnError) {
    EXPECT_EQ(EventTypeOf(2), EVENTLOG_ERROR_TYPE);
    EXPECT_EQ(EventTypeOf(-1), EVENTLOG_ERROR_TYPE);
}

TEST(EventMessages, InsertionStringsAreTakenAsTheyAre) {
    // A result path holding what looks like an insertion is text, not a second insertion.
    RunReport report = Report(RunMode::Check, 0, {}, L"initial");
    report.resultFile = L"D:\\%1 %%\\VLT_Check.csv";
    const std::wstring text = Render(EventIdOf(report.mode), EventStrings(report));
    EXPECT_NE(text.find(L"Result file: D:\\%1 %%\\VLT_Check.csv\r\n"), std::wstring::npos) << text.c_str();
}

}  // namespace
