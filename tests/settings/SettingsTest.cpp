#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <iterator>
#include <string>

#include "settings/Settings.h"

namespace {

// Wine caches a profile file and checks its time stamp, so a file rewritten within a
// second or two may be read as it was. Every case therefore gets a file of its own.
std::wstring FreshIniPath() {
    static int counter = 0;
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    std::wstring path = std::wstring(temp) + L"vt_settings_" + std::to_wstring(GetCurrentProcessId()) +
                        L"_" + std::to_wstring(++counter) + L".ini";
    DeleteFileW(path.c_str());
    return path;
}

void WriteBytes(const std::wstring& path, const std::string& bytes) {
    HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(f);
}

std::string ReadBytes(const std::wstring& path) {
    std::string out;
    HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return out;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(f, buffer, sizeof(buffer), &got, nullptr) && got) out.append(buffer, got);
    CloseHandle(f);
    return out;
}

// Loads all 52 boxes the way start-up does and returns their states.
std::vector<int> LoadAll(const std::wstring& path) {
    std::vector<int> states;
    for (const BoxInfo& box : kBoxes) {
        int state = box.initial;
        LoadBox(box, path, state);
        states.push_back(state);
    }
    return states;
}

std::vector<int> Initial() {
    std::vector<int> states;
    for (const BoxInfo& box : kBoxes) states.push_back(box.initial);
    return states;
}

TEST(BoxTable, HoldsEveryBoxInLoadingOrder) {
    struct Slice {
        const BoxInfo* first;
        int count;
        const wchar_t* section;
        int initial;
    } slices[] = {
        {MainBoxInfo(), kMainBoxCount, L"Main", 1},
        {GeneralBoxInfo(), kGeneralBoxCount, L"General", 0},
        {NetworkBoxInfo(), kNetworkBoxCount, L"Network", 0},
        {ServicesBoxInfo(), kServicesBoxCount, L"Services", 0},
        {VisualBoxInfo(), kVisualBoxCount, L"Visual", 0},
    };
    for (const auto& s : slices) {
        for (int i = 0; i < s.count; ++i) {
            EXPECT_STREQ(s.first[i].section, s.section) << i;
            EXPECT_EQ(s.first[i].initial, s.initial) << s.section << " " << i;
        }
    }
    EXPECT_STREQ(MainBoxInfo()[0].caption, L"General Tweaks");
    EXPECT_STREQ(GeneralBoxInfo()[5].caption, L"Speed up Shutdown - Auto Kill Hung Programs && Services");
    EXPECT_STREQ(GeneralBoxInfo()[12].caption, L"All Items Have an \"Edit With Notepad\" on Right-Click Menu");
    EXPECT_STREQ(NetworkBoxInfo()[0].caption, L"Keep Remote Desktop/Terminal Server From Disconnecting");
    EXPECT_STREQ(ServicesBoxInfo()[8].caption, L"SSDP Discovery - Disabled");
    EXPECT_STREQ(VisualBoxInfo()[16].caption, L"Disable Desktop Composition");
}

TEST(BoxValue, OnlyOneTicksAndOnlyWholeNumbersCount) {
    struct Case {
        const wchar_t* text;
        bool valid;
        int state;
    } cases[] = {
        {L"1", true, 1},  {L"0", true, 0},   {L"01", true, 1},  {L"+1", true, 1},
        {L"2", true, 0},  {L"-1", true, 0},  {L"10", true, 0},  {L"99999999999", true, 0},
        {L"", false, 7},  {L"abc", false, 7}, {L"1.5", false, 7}, {L"1 x", false, 7},
        {L"-", false, 7}, {L"0x1", false, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        int state = 7;
        EXPECT_EQ(ParseBoxValue(c.text, state), c.valid);
        EXPECT_EQ(state, c.state);
    }
}

TEST(SettingsFile, WithoutAFileEveryBoxKeepsItsInitialState) {
    EXPECT_EQ(LoadAll(FreshIniPath()), Initial());
}

TEST(SettingsFile, OneZeroUnderMainUnticksCheck1Alone) {
    std::wstring path = FreshIniPath();
    WriteBytes(path, "[Main]\r\nGeneral Tweaks=0\r\n");
    std::vector<int> expected = Initial();
    expected[0] = 0;
    EXPECT_EQ(LoadAll(path), expected);
}

TEST(SettingsFile, TextOrAnEmptyValueLeavesTheBox) {
    std::wstring path = FreshIniPath();
    WriteBytes(path, "[Main]\r\nGeneral Tweaks=abc\r\nNetworking Tweaks=\r\n[General]\r\n"
                     "Disable MFT Fragmentation=1\r\n");
    std::vector<int> expected = Initial();
    expected[kMainBoxCount + 9] = 1;
    EXPECT_EQ(LoadAll(path), expected);
}

TEST(SettingsFile, TheFirstWriteCreatesTheFileWithThatOneKey) {
    std::wstring path = FreshIniPath();
    ASSERT_TRUE(SaveBox(GeneralBoxInfo()[3], 1, path));
    EXPECT_EQ(ReadBytes(path),
              "[General]\r\nAdd Run in Separate Memory Space Check Box to Run Dialog Box=1\r\n");
}

TEST(SettingsFile, KeysWithAmpersandsAndQuotesAreWrittenAndReadBackExactly) {
    std::wstring path = FreshIniPath();
    ASSERT_TRUE(SaveBox(GeneralBoxInfo()[5], 1, path));
    ASSERT_TRUE(SaveBox(GeneralBoxInfo()[12], 1, path));
    ASSERT_TRUE(SaveBox(GeneralBoxInfo()[5], 0, path));  // overwritten, not added
    EXPECT_EQ(ReadBytes(path),
              "[General]\r\n"
              "Speed up Shutdown - Auto Kill Hung Programs && Services=0\r\n"
              "All Items Have an \"Edit With Notepad\" on Right-Click Menu=1\r\n");
    EXPECT_EQ(ReadIni(L"General", GeneralBoxInfo()[5].caption, path), L"0");
    EXPECT_EQ(ReadIni(L"General", GeneralBoxInfo()[12].caption, path), L"1");
}

TEST(SettingsFile, ReadIniGivesEmptyTextForAnythingMissing) {
    std::wstring path = FreshIniPath();
    EXPECT_EQ(ReadIni(L"Main", L"General Tweaks", path), L"");
    WriteBytes(path, "[Main]\r\nGeneral Tweaks=1\r\n");
    EXPECT_EQ(ReadIni(L"Main", L"Visual Tweaks", path), L"");
    EXPECT_EQ(ReadIni(L"Other", L"General Tweaks", path), L"");
    EXPECT_EQ(ReadIni(L"Main", L"General Tweaks", path), L"1");
}

TEST(SettingsFile, ABrokenFileChangesOnlyTheBoxesItNamesWithANumber) {
    // Junk around two valid keys: binary bytes, a line without '=', a value with
    // spaces, duplicate sections and keys, and a long tail.
    std::string junk = "\x01\x02\xff\xfe garbage without equals\r\n"
                       "[Visual]\r\n"
                       "Disable Desktop Composition=1\r\n"
                       "Disable Slide open combo boxes=1 2 3\r\n"
                       "no equals here\r\n"
                       "[Main]\r\n"
                       "Services Tweaks=0\r\n"
                       "[Main]\r\n"
                       "Services Tweaks=1\r\n"
                       "Visual Tweaks = maybe\r\n"
                       "=1\r\n"
                       "[General\r\n";
    junk += std::string(1, '\0') + "\x80\x81\x82\r\n";
    for (int i = 0; i < 20000; ++i) junk += "Key" + std::to_string(i) + "=value with spaces " + std::to_string(i) + "\r\n";
    std::wstring path = FreshIniPath();
    WriteBytes(path, junk);

    std::vector<int> states = LoadAll(path);
    std::vector<int> expected = Initial();
    expected[kBoxCount - 1] = 1;  // Disable Desktop Composition
    // Wine and Windows read the first of two duplicate keys: "Services Tweaks" is 0.
    expected[2] = 0;
    EXPECT_EQ(states, expected);
}

TEST(SettingsFile, ALongValueIsCutAtTheBufferWithoutHarm) {
    std::wstring path = FreshIniPath();
    WriteBytes(path, "[Main]\r\nGeneral Tweaks=" + std::string(10000, '1') + "\r\n");
    std::wstring value = ReadIni(L"Main", L"General Tweaks", path);
    EXPECT_EQ(value.size(), 4095u);
    int state = 1;
    EXPECT_TRUE(LoadBox(MainBoxInfo()[0], path, state));
    EXPECT_EQ(state, 0);  // a huge number is a number, but not 1
}

}  // namespace
