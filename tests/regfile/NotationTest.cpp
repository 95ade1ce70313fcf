// The value notation of the result files and the preview: what the registry holds, what
// a write stores, and the services' start types in words.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "regfile/Notation.h"
#include "registry/RegistryRoutines.h"

namespace {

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

}  // namespace
