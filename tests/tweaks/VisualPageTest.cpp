// The non-window parts of the Visual page: the mask texts, the mask group's click rule
// and "Program Default", saving into a real settings file.
#include <array>

#include "TweakTesting.h"
#include "settings/Settings.h"

namespace {

TEST(MaskText, ParsesOnlyWellFormedByteText) {
    const std::vector<BYTE> untouched{0x01};
    struct Case {
        const wchar_t* text;
        bool parses;
        std::vector<BYTE> bytes;
    };
    const Case cases[] = {
        {txtValue, true, {0x9E, 0x3E, 0x07, 0x80}},
        {txtValue2, true, {0x90, 0x12, 0x03, 0x80}},
        {L"9E 3E 07 80 ", true, {0x9E, 0x3E, 0x07, 0x80}},
        {L"ff a0 ", true, {0xFF, 0xA0}},  // lower case is upper-cased first
        {L"A0 ", true, {0xA0}},
        {L"FF ", true, {0xFF}},
        {L"", true, {}},
        {L"9e 3e 07 80", false, untouched},  // the last byte lacks its space
        {L"9e 3g 07 80 ", false, untouched},
        {L"9e-3e ", false, untouched},
        {L"9e  3e ", false, untouched},
        {L"9", false, untouched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "text \"" << std::string(c.text, c.text + wcslen(c.text)) << "\"");
        std::vector<BYTE> bytes = untouched;
        EXPECT_EQ(ParseByteArray(c.text, bytes), c.parses);
        EXPECT_EQ(bytes, c.bytes);
    }
}

TEST(MaskText, FixedTextsFillMaskBytesAndHexDigitsDecode) {
    RegistryRoutines registry;
    RecordingRunner runner;
    ApplyContext context{registry, runner, L"", NoEvents, {}};
    EXPECT_TRUE(pbParseByteArrayOff(context));
    EXPECT_EQ(context.MaskBytes, (std::vector<BYTE>{0x90, 0x12, 0x03, 0x80}));
    EXPECT_TRUE(pbParseByteArrayOn(context));
    EXPECT_EQ(context.MaskBytes, (std::vector<BYTE>{0x9E, 0x3E, 0x07, 0x80}));

    EXPECT_EQ(UnHex4BitsASCII('0'), 0);
    EXPECT_EQ(UnHex4BitsASCII('9'), 9);
    EXPECT_EQ(UnHex4BitsASCII('A'), 10);
    EXPECT_EQ(UnHex4BitsASCII('F'), 15);
    EXPECT_EQ(UnHex4BitsASCII('G'), -1);
    EXPECT_EQ(UnHexByte(L"A0"), 0xA0);
    EXPECT_EQ(UnHexByte(L"07"), 0x07);
}

// The window's boxes, as the handlers see them.
class FakeVisualPage : public VisualBoxes {
public:
    int Get(int index) const override { return states.at(index); }
    void Set(int index, int state) override { states.at(index) = state; }
    std::array<int, kVisualBoxCount> states{};
};

class VisualPage : public ::testing::Test {
protected:
    void SetUp() override {
        wchar_t folder[MAX_PATH] = {};
        wchar_t file[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, folder);
        ASSERT_NE(GetTempFileNameW(folder, L"vtv", 0, file), 0u);
        path = file;
    }
    void TearDown() override { DeleteFileW(path.c_str()); }

    // What the settings file holds for box index: "", "0" or "1".
    std::wstring Saved(int index) const {
        return ReadIni(L"Visual", VisualBoxInfo()[index].caption, path);
    }

    std::wstring path;
    FakeVisualPage page;
};

TEST_F(VisualPage, ClickingAGroupBoxSetsAndSavesTheWholeGroup) {
    page.states.fill(1);
    page.states[4] = 0;  // the click has just unticked box 4
    VisualBoxReleased(page, 4, path);
    for (int box = 0; box < kVisualBoxCount; ++box) {
        SCOPED_TRACE(box);
        bool inGroup = IsMaskGroupBox(box);
        EXPECT_EQ(page.states[box], inGroup ? 0 : 1);
        EXPECT_EQ(Saved(box), inGroup ? L"0" : L"");
    }
}

TEST_F(VisualPage, ClickingAnyOtherBoxSavesOnlyThatBox) {
    page.states[1] = 1;
    page.states[0] = 1;
    VisualBoxReleased(page, 0, path);
    EXPECT_EQ(Saved(0), L"1");
    for (int box = 1; box < kVisualBoxCount; ++box) EXPECT_EQ(Saved(box), L"") << box;
    EXPECT_EQ(page.states[2], 0) << "the group is left alone";
}

int pumps = 0;
void CountPump() { ++pumps; }

TEST_F(VisualPage, ProgramDefaultTicksTwelveAndUnticksFive) {
    // The values of the interactive user as they stand; the button must not touch them.
    const std::wstring desktop = L"Control Panel\\Desktop";
    const Stored mask = ReadStored(HKEY_CURRENT_USER, desktop, L"UserPreferencesMask");
    const Stored fonts = ReadStored(HKEY_CURRENT_USER, desktop, L"FontSmoothing");

    pumps = 0;
    ProgramDefault(page, path, CountPump);

    const std::array<int, 5> unticked{10, 13, 14, 15, 16};
    int ticked = 0;
    for (int box = 0; box < kVisualBoxCount; ++box) {
        SCOPED_TRACE(box);
        bool off = std::find(unticked.begin(), unticked.end(), box) != unticked.end();
        EXPECT_EQ(page.states[box], off ? 0 : 1);
        EXPECT_EQ(Saved(box), off ? L"0" : L"1");
        ticked += page.states[box];
    }
    EXPECT_EQ(ticked, 12);
    EXPECT_EQ(pumps, 17 + 1 + 5) << "the window keeps painting";
    EXPECT_EQ(ReadStored(HKEY_CURRENT_USER, desktop, L"UserPreferencesMask"), mask);
    EXPECT_EQ(ReadStored(HKEY_CURRENT_USER, desktop, L"FontSmoothing"), fonts);
}

}  // namespace
