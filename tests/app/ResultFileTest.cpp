// The result files' bytes: what a spreadsheet and Import-Csv will read.
#include <gtest/gtest.h>

#include "app/report/ResultFile.h"

namespace {

struct CellCase {
    const char* what;
    std::wstring text;
    std::wstring cell;
};

TEST(CsvCell, QuotesAndGuardsAsNeeded) {
    const CellCase cases[] = {
        {"plain text stands", L"dword:00000001", L"dword:00000001"},
        {"empty stays empty", L"", L""},
        {"a comma quotes the cell", L"a,b", L"\"a,b\""},
        {"a double quote is doubled inside quotes", L"\"Yes\"", L"\"\"\"Yes\"\"\""},
        {"CR LF is kept inside quotes", L"a\r\nb", L"\"a\r\nb\""},
        {"a bare LF quotes", L"a\nb", L"\"a\nb\""},
        {"a bare CR quotes", L"a\rb", L"\"a\rb\""},
        {"= begins a formula", L"=1+1", L"'=1+1"},
        {"+ begins a formula", L"+1", L"'+1"},
        {"- begins a formula", L"-1", L"'-1"},
        {"@ begins a formula", L"@SUM(A1)", L"'@SUM(A1)"},
        {"a guarded cell is still quoted", L"=HYPERLINK(\"x\",\"y\")",
         L"\"'=HYPERLINK(\"\"x\"\",\"\"y\"\")\""},
        {"= later in the text is no formula", L"a=b", L"a=b"},
        {"a blank is no reason to quote", L"config DPS start= auto", L"config DPS start= auto"},
    };
    for (const CellCase& c : cases) EXPECT_EQ(CsvCell(c.text), c.cell) << c.what;
}

TEST(ResultFileBytes, BomHeaderAndCrLf) {
    EXPECT_EQ(ResultFileBytes({}), "\xEF\xBB\xBF" "Category,Tweak,Target,Before,After,Result,On this Windows\r\n");

    std::vector<ResultRow> rows = {
        {L"General", L"Large System Cache",
         L"HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory "
         L"Management\\LargeSystemCache",
         L"absent", L"dword:00000001", L"changed"},
        {L"Services", L"Disable Remote Registry", L"sc config RemoteRegistry start= disabled",
         L"dword:00000003", L"dword:00000004", L"started"},
        // The seventh column: what the running Windows makes of it, quoted for its comma.
        {L"Network", L"SMB2", L"HKEY_LOCAL_MACHINE\\x\\SMB2", L"absent", L"dword:00000000", L"changed",
         L"risk. With SMB1 not installed, turning SMB2 off leaves this PC sharing no files."},
    };
    EXPECT_EQ(ResultFileBytes(rows),
              "\xEF\xBB\xBF" "Category,Tweak,Target,Before,After,Result,On this Windows\r\n"
              "General,Large System Cache,HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control"
              "\\Session Manager\\Memory Management\\LargeSystemCache,absent,dword:00000001,"
              "changed,\r\n"
              "Services,Disable Remote Registry,sc config RemoteRegistry start= disabled,"
              "dword:00000003,dword:00000004,started,\r\n"
              "Network,SMB2,HKEY_LOCAL_MACHINE\\x\\SMB2,absent,dword:00000000,changed,"
              "\"risk. With SMB1 not installed, turning SMB2 off leaves this PC sharing no files.\"\r\n");
}

TEST(ResultFileBytes, TextOutsideAsciiIsUtf8) {
    std::vector<ResultRow> rows = {{L"Visual", L"x", L"\u00e9\u20ac", L"\"\U0001F600\"",
                                    std::wstring(1, static_cast<wchar_t>(0xD800)), L"matches"}};
    EXPECT_EQ(ResultFileBytes(rows).substr(3 + 59),
              "Visual,x,\xC3\xA9\xE2\x82\xAC,\"\"\"\xF0\x9F\x98\x80\"\"\",\xEF\xBF\xBD,matches,\r\n");
}

}  // namespace
