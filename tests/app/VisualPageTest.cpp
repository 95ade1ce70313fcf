// The Visual page's handlers on the window's boxes: the mask group's click rule and
// "Program Default", saving into a real settings file.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "Fakes.h"
#include "TempFolder.h"
#include "app/pages/VisualPage.h"

namespace {

// A value of the interactive user's desktop key as the registry holds it (type and raw
// data), or nothing when it is absent.
std::vector<BYTE> DesktopValue(const wchar_t* name) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return {};
    DWORD type = 0;
    DWORD size = 0;
    std::vector<BYTE> data;
    if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
        data.resize(size);
        RegQueryValueExW(key, name, nullptr, &type, data.data(), &size);
        data.push_back(static_cast<BYTE>(type));
    }
    RegCloseKey(key);
    return data;
}

class VisualPage : public ::testing::Test {
protected:
    VisualPage() : folder(L"visual"), view(log), path(folder / L"settings.ini") {
        for (int& box : view.boxes) box = 0;
    }

    // What the settings file holds for box index: "", "0" or "1".
    std::wstring Saved(int index) const { return ReadIni(L"Visual", kBoxes[kFirstVisualBox + index].caption, path); }
    int& State(int index) { return view.boxes[kFirstVisualBox + index]; }

    TempFolder folder;
    CallLog log;
    FakeView view;
    std::wstring path;
};

TEST_F(VisualPage, ClickingAGroupBoxSetsAndSavesTheWholeGroup) {
    for (int index = 0; index < kVisualBoxCount; ++index) State(index) = 1;
    State(4) = 0;  // the click has just unticked box 4
    unsigned long error = 0;
    EXPECT_TRUE(VisualBoxReleased(view, 4, path, error));
    for (int box = 0; box < kVisualBoxCount; ++box) {
        SCOPED_TRACE(box);
        bool inGroup = IsMaskGroupBox(box);
        EXPECT_EQ(State(box), inGroup ? 0 : 1);
        EXPECT_EQ(Saved(box), inGroup ? L"0" : L"");
    }
}

TEST_F(VisualPage, ClickingAnyOtherBoxSavesOnlyThatBox) {
    State(1) = 1;
    State(0) = 1;
    unsigned long error = 0;
    EXPECT_TRUE(VisualBoxReleased(view, 0, path, error));
    EXPECT_EQ(Saved(0), L"1");
    for (int box = 1; box < kVisualBoxCount; ++box) EXPECT_EQ(Saved(box), L"") << box;
    EXPECT_EQ(State(2), 0) << "the group is left alone";
}

TEST_F(VisualPage, ProgramDefaultTicksTwelveAndUnticksFive) {
    // The values of the interactive user as they stand; the button must not touch them.
    const std::vector<BYTE> mask = DesktopValue(L"UserPreferencesMask");
    const std::vector<BYTE> fonts = DesktopValue(L"FontSmoothing");

    unsigned long error = 0;
    EXPECT_TRUE(ProgramDefault(view, path, error));

    const std::array<int, 5> unticked{10, 13, 14, 15, 16};
    int ticked = 0;
    for (int box = 0; box < kVisualBoxCount; ++box) {
        SCOPED_TRACE(box);
        bool off = std::find(unticked.begin(), unticked.end(), box) != unticked.end();
        EXPECT_EQ(State(box), off ? 0 : 1);
        EXPECT_EQ(Saved(box), off ? L"0" : L"1");
        ticked += State(box);
    }
    EXPECT_EQ(ticked, 12);
    EXPECT_EQ(std::count(log.begin(), log.end(), L"PumpEvents"), 17 + 1 + 5) << "the window keeps painting";
    EXPECT_EQ(DesktopValue(L"UserPreferencesMask"), mask);
    EXPECT_EQ(DesktopValue(L"FontSmoothing"), fonts);
}

}  // namespace
