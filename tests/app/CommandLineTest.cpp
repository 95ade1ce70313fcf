#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/UserHiveKey.h"

namespace {
struct SplitCase {
    const wchar_t* commandLine;
    const wchar_t* arguments;
};

TEST(CommandLine, ArgumentsFollowTheProgramNameAndItsBlanks) {
    const SplitCase cases[] = {
        {L"velotune.exe /silent", L"/silent"},
        {L"\"C:\\Program Files\\Velotune\\velotune.exe\" /silent", L"/silent"},
        {L"\"C:\\Program Files\\Velotune\\velotune.exe\" /SILENT", L"/SILENT"},
        {L"\"C:\\a b\\velotune.exe\"/silent", L"/silent"},
        {L"C:\\Velotune\\velotune.exe\t/silent", L"/silent"},
        {L"velotune.exe /silent x", L"/silent x"},
        {L"velotune.exe  /silent", L"/silent"},  // all separating blanks go
        {L"velotune.exe \t /silent x", L"/silent x"},
        {L"velotune.exe", L""},
        {L"\"C:\\a b\\velotune.exe\"", L""},
        {L"\"C:\\a b\\velotune.exe\" ", L""},
        {L"\"unclosed quote /silent", L""},
        {L"", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ArgumentsOf(c.commandLine), c.arguments) << "command line: " << c.commandLine;
}

TEST(CommandLine, SilentOnlyWhenTheArgumentsAreExactlyTheSwitch) {
    const struct {
        const wchar_t* arguments;
        bool silent;
    } cases[] = {
        {L"/silent", true},   {L"/SILENT", true},    {L"/Silent", true},
        {L"/silent x", false}, {L"", false},         {L" /silent", false},
        {L"/silent ", false}, {L"silent", false},    {L"-silent", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSilentSwitch(c.arguments), c.silent) << "arguments: [" << c.arguments << "]";
}

TEST(CommandLine, RawCommandLineToSilentMode) {
    EXPECT_TRUE(IsSilentSwitch(ArgumentsOf(L"\"C:\\x y\\velotune.exe\" /SILENT")));
    EXPECT_FALSE(IsSilentSwitch(ArgumentsOf(L"\"C:\\x y\\velotune.exe\" /silent x")));
    EXPECT_FALSE(IsSilentSwitch(ArgumentsOf(L"\"C:\\x y\\velotune.exe\"")));
}

TEST(UserHiveKey, NameRule) {
    const struct {
        std::wstring name;
        bool qualifies;
    } cases[] = {
        {std::wstring(25, L'S'), false},
        {std::wstring(26, L'S'), true},
        {std::wstring(18, L'S') + L"_Classes", false},  // 26 characters
        {L"S-1-5-21-3623811015-3361044348-30300820-1013", true},
        {L"S-1-5-21-3623811015-3361044348-30300820-1013_Classes", false},
        {L"S-1-5-21-0-0-0-1000", false},  // Wine's own user key
        {L".DEFAULT", false},
        {L"S-1-5-21-3623811015-3361044348-30300820-1013_classes", true},  // case counts
    };
    for (const auto& c : cases) EXPECT_EQ(IsUserHiveKeyName(c.name), c.qualifies) << c.name;
}

TEST(UserHiveKey, LastQualifyingNameWins) {
    const std::wstring first = L"S-1-5-21-1111111111-2222222222-33333333-1001";
    const std::wstring second = L"S-1-5-21-4444444444-5555555555-66666666-1002";
    EXPECT_EQ(FindUserHiveKey({L".DEFAULT", first, second + L"_Classes", second, L"S-1-5-18"}), second);
    EXPECT_EQ(FindUserHiveKey({second, first, first + L"_Classes"}), first);
    EXPECT_EQ(FindUserHiveKey({L".DEFAULT", L"S-1-5-18", L"S-1-5-21-0-0-0-1000"}), L"");
    EXPECT_EQ(FindUserHiveKey({}), L"");
}
}  // namespace
