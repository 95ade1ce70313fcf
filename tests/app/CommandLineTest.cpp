#include <gtest/gtest.h>

#include "app/runs/CommandLine.h"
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

// The program's own full path, as GetModuleFileNameW would give it.
const wchar_t kProgram[] = L"C:\\Program Files\\Velotune Tools\\velotune.exe";

TEST(CommandLine, UnquotedProgramNameIsFoundByTheProgramsOwnPath) {
    const SplitCase cases[] = {
        {L"C:\\Program Files\\Velotune Tools\\velotune.exe /silent", L"/silent"},
        {L"c:\\program files\\velotune tools\\VELOTUNE.EXE /silent", L"/silent"},  // case ignored
        {L"C:\\Program Files\\Velotune Tools\\velotune /silent", L"/silent"},      // without ".exe"
        {L"C:\\Program Files\\Velotune Tools\\velotune.exe\t/silent x", L"/silent x"},
        {L"C:\\Program Files\\Velotune Tools\\velotune.exe", L""},
        {L"C:\\Program Files\\Velotune Tools\\velotune.exe  ", L""},
        {L"Velotune Tools\\velotune.exe /silent", L"/silent"},  // relative to the current folder
        {L"velotune.exe /silent", L"/silent"},
        {L"\"C:\\Program Files\\Velotune Tools\\velotune.exe\" /silent", L"/silent"},
        // A name that is not this program's ends at the first blank, as before.
        {L"C:\\Program Files\\Other\\velotune.exe /silent", L"Files\\Other\\velotune.exe /silent"},
        {L"C:\\PROGRA~1\\VELOTU~1\\velotune.exe /silent", L"/silent"},
        {L"C:\\Program /silent", L"/silent"},  // the start of the path is no match
    };
    for (const auto& c : cases)
        EXPECT_EQ(ArgumentsOf(c.commandLine, kProgram), c.arguments) << "command line: " << c.commandLine;
}

TEST(CommandLine, BlanksAfterTheLastArgumentAreNoPartOfIt) {
    const SplitCase cases[] = {
        {L"velotune.exe /silent ", L"/silent"},
        {L"velotune.exe /silent\t", L"/silent"},
        {L"velotune.exe /silent \t \t", L"/silent"},
        {L"velotune.exe /silent x ", L"/silent x"},
        {L"velotune.exe \"/silent \" ", L"\"/silent \""},  // inside quotes a blank counts
    };
    for (const auto& c : cases)
        EXPECT_EQ(ArgumentsOf(c.commandLine, kProgram), c.arguments) << "command line: " << c.commandLine;
}

TEST(CommandLine, ModeOnlyWhenTheArgumentsAreExactlyTheSwitch) {
    const struct {
        const wchar_t* arguments;
        StartMode mode;
    } cases[] = {
        {L"/silent", StartMode::Silent},    {L"/SILENT", StartMode::Silent},
        {L"/Silent", StartMode::Silent},    {L"\"/silent\"", StartMode::Silent},
        {L"\"/SILENT\"", StartMode::Silent}, {L"/silent x", StartMode::Window},
        {L"\"/silent x\"", StartMode::Window}, {L"\"/silent\" x", StartMode::Window},
        {L"\"/silent", StartMode::Window},  {L"/silent\"", StartMode::Window},
        {L"\"/silent \t\"", StartMode::Silent}, {L"\"\"/silent\"\"", StartMode::Window},
        {L"\"\"", StartMode::Window},        {L"\"", StartMode::Window},
        {L"", StartMode::Window},           {L" /silent", StartMode::Window},
        {L"/silent ", StartMode::Window},   {L"silent", StartMode::Window},
        {L"-silent", StartMode::Window},
        {L"/restore", StartMode::Restore},  {L"/RESTORE", StartMode::Restore},
        {L"\"/Restore\"", StartMode::Restore}, {L"/restore x", StartMode::Window},
        {L"/restore /silent", StartMode::Window}, {L"restore", StartMode::Window},
        // The check is matched exactly as the silent switch.
        {L"/check", StartMode::Check},      {L"/CHECK", StartMode::Check},
        {L"\"/check\"", StartMode::Check},  {L"\"/Check \t\"", StartMode::Check},
        {L"/check x", StartMode::Window},   {L"/check /silent", StartMode::Window},
        {L"/silent /check", StartMode::Window}, {L"check", StartMode::Window},
        {L"/checks", StartMode::Window},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StartModeOf(c.arguments), c.mode) << "arguments: [" << c.arguments << "]";
}

TEST(CommandLine, RawCommandLineToMode) {
    const struct {
        const wchar_t* commandLine;
        StartMode mode;
    } cases[] = {
        {L"\"C:\\x y\\velotune.exe\" /SILENT", StartMode::Silent},
        {L"\"C:\\x y\\velotune.exe\" /silent x", StartMode::Window},
        {L"\"C:\\x y\\velotune.exe\"", StartMode::Window},
        {L"C:\\Program Files\\Velotune Tools\\velotune.exe /silent", StartMode::Silent},
        {L"C:\\Program Files\\Velotune Tools\\velotune.exe /silent ", StartMode::Silent},
        {L"C:\\Program Files\\Velotune Tools\\velotune.exe \"/silent\"\t", StartMode::Silent},
        {L"C:\\Program Files\\Velotune Tools\\velotune.exe /silent x", StartMode::Window},
        {L"C:\\Program Files\\Velotune Tools\\velotune.exe /check ", StartMode::Check},
        {L"\"C:\\x y\\velotune.exe\" /check x", StartMode::Window},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StartModeOf(ArgumentsOf(c.commandLine, kProgram)), c.mode) << c.commandLine;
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
