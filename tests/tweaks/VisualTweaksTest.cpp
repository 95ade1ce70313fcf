// The Visual category against the prefix's real registry, below a fresh user key.
#include "TweakTesting.h"

namespace {

// Marker for a row that is written the same whatever the boxes. ExpectRows always gives it the
// ticked column.
constexpr int kAlways = -1;
constexpr int kGroup = -2;  // every box of the mask group

// The two mask values the applier must write. They match the byte texts checked in VisualPageTest.
const std::vector<BYTE> kEffectsOff{0x90, 0x12, 0x03, 0x80};
const std::vector<BYTE> kEffectsOn{0x9E, 0x3E, 0x07, 0x80};

// Every value the Visual category writes, all of them under the fresh user key. Most rows store 0
// when ticked, but CompositionPolicy is the other way round (ticked 1, unticked 0) and
// FontSmoothing restores "2". Thirteen values lie under six distinct key paths.
std::vector<Expectation> VisualRows() {
    const HKEY hku = HKEY_USERS;
    const std::wstring desktop = UserPath(L"\\Control Panel\\Desktop");
    const std::wstring advanced = UserPath(L"\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced");
    return {
        {kAlways, hku, UserPath(L"\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\VisualEffects"),
         L"VisualFXSetting", Dword(3), Dword(3)},
        {7, hku, desktop, L"DragFullWindows", Sz(L"0"), Sz(L"1")},
        {kGroup, hku, desktop, L"UserPreferencesMask", Binary(kEffectsOff), Binary(kEffectsOn)},
        {10, hku, desktop, L"FontSmoothing", Sz(L"0"), Sz(L"2")},
        {11, hku, desktop, L"SmoothScroll", Dword(0), Dword(1)},
        {0, hku, desktop + L"\\WindowMetrics", L"MinAnimate", Sz(L"0"), Sz(L"1")},
        {13, hku, advanced, L"WebView", Dword(0), Dword(1)},
        {14, hku, advanced, L"ListviewShadow", Dword(0), Dword(1)},
        {12, hku, advanced, L"ListviewWatermark", Dword(0), Dword(1)},
        {9, hku, advanced, L"TaskbarAnimations", Dword(0), Dword(1)},
        {6, hku, advanced, L"ListviewAlphaSelect", Dword(0), Dword(1)},
        {15, hku, UserPath(L"\\Software\\Microsoft\\Windows\\CurrentVersion\\ThemeManager"), L"ThemeActive",
         Sz(L"0"), Sz(L"1")},
        {16, hku, UserPath(L"\\Software\\Microsoft\\Windows\\DWM"), L"CompositionPolicy", Dword(1), Dword(0)},
    };
}

// Ticks only the listed boxes and leaves every other box at 0.
VisualSnapshot Only(std::initializer_list<int> ticked) {
    VisualSnapshot boxes{};
    for (int box : ticked) boxes[box] = 1;
    return boxes;
}

class VisualEffects : public UserHiveTest {};

TEST_F(VisualEffects, EveryValueFollowsItsBoxOrTheWholeMaskGroup) {
    // Unticking box 4, one of the seven mask-group boxes, is enough to make the mask take its
    // unticked bytes while every other row stays ticked.
    VisualSnapshot sixOfGroup = AllBoxes<VisualSnapshot>(1);
    sixOfGroup[4] = 0;
    VisualSnapshot greyed = AllBoxes<VisualSnapshot>(1);
    // State 2 is neither ticked nor unticked. Box 8 is in the mask group, so the whole mask falls
    // back to its unticked bytes.
    greyed[8] = 2;  // a greyed group box counts as unticked
    // Box 16 has a row of its own, so CompositionPolicy gets its unticked Dword(0).
    greyed[16] = 2;
    struct Case {
        const char* name;
        VisualSnapshot boxes;
    };
    const Case cases[] = {
        {"all ticked", AllBoxes<VisualSnapshot>(1)},
        {"all unticked", AllBoxes<VisualSnapshot>(0)},
        {"six of the group ticked", sixOfGroup},
        {"box 11 alone", Only({11})},
        {"box 16 alone", Only({16})},
        {"the group and box 7", Only({1, 2, 3, 4, 5, 8, 11, 7})},
        {"greyed boxes", greyed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh user key each time: every value found was written by this call.
        ASSERT_TRUE(DeleteTree(HKEY_USERS, kTestUserKey));

        // Every case must produce all thirteen values, with nothing refused. A missing value would
        // read as absent and fail its row.
        ApplyResult result = SetVisualEffects(c.boxes, context);

        EXPECT_EQ(result.refused, 0);
        // The mask column applies only when all seven group boxes hold exactly 1. Box 11 is both a
        // group member and SmoothScroll's own box: "box 11 alone" ticks SmoothScroll (Dword 0) yet
        // gives the mask kEffectsOn.
        ExpectRows(VisualRows(), [&](int box) {
            if (box == kAlways) return true;
            if (box == kGroup) {
                for (int member : {1, 2, 3, 4, 5, 8, 11})
                    if (c.boxes[member] != 1) return false;
                return true;
            }
            return c.boxes[box] == 1;
        });
    }
}

// With an empty user key, every write is expected to be counted as attempted and then refused.
TEST_F(VisualEffects, WithoutAUserKeyEveryWriteIsRefusedAndNothingLands) {
    context.userHiveKey.clear();
    ApplyResult result = SetVisualEffects(AllBoxes<VisualSnapshot>(1), context);
    // The six distinct key paths plus the thirteen values of VisualRows give 19.
    EXPECT_EQ(result.attempted, 6 + 13) << "six keys, thirteen values";
    EXPECT_EQ(result.refused, result.attempted);
    // These are the first components of the rows' paths, checked directly below HKEY_USERS.
    EXPECT_FALSE(KeyExists(HKEY_USERS, L"Control Panel"));
    EXPECT_FALSE(KeyExists(HKEY_USERS, L"Software"));
    // The mask was still parsed for the write that was refused.
    EXPECT_EQ(context.MaskBytes, kEffectsOff);
}

}  // namespace
