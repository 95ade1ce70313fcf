// The description panel's text put together from its parts: one empty line between parts,
// whether or not the part before ends in a line break, and nothing for a box that has
// neither a description nor the policy's word.
#include <gtest/gtest.h>

#include <string>

#include "app/texts/PanelText.h"

namespace {

struct PanelCase {
    const char* what;
    const wchar_t* description;
    std::wstring note;
    bool setByAdministrator;
    std::wstring text;
};

TEST(PanelText, PartsFollowEachOtherAfterAnEmptyLine) {
    const std::wstring note = L"On this Windows: no effect.\r\n";
    const PanelCase cases[] = {
        {"the description alone", L"D\r\n", L"", false, L"D\r\n"},
        {"the note after the description", L"D\r\n", note, false, L"D\r\n\r\n" + note},
        {"all three", L"D\r\n", note, true, L"D\r\n\r\n" + note + L"\r\nSet by your administrator."},
        {"the policy's word after the description", L"D\r\n", L"", true, L"D\r\n\r\nSet by your administrator."},
        {"a description without its line break", L"D", L"", true, L"D\r\n\r\nSet by your administrator."},
        {"a category box the policy sets: no note without a description", nullptr, note, true,
         L"Set by your administrator."},
    };
    for (const PanelCase& c : cases) {
        std::wstring text = L"before";
        EXPECT_TRUE(PanelText(c.description, c.note, c.setByAdministrator, text)) << c.what;
        EXPECT_EQ(text, c.text) << c.what;
    }
}

TEST(PanelText, NothingToShowLeavesThePanelAsItIs) {
    std::wstring text = L"before";
    EXPECT_FALSE(PanelText(nullptr, L"On this Windows: no effect.\r\n", false, text));
    EXPECT_EQ(text, L"before");
}

}  // namespace
