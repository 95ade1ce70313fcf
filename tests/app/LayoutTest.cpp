#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/Layout.h"

namespace {
int ExpectedPage(int box) {
    if (box < kFirstGeneralBox) return kAllPages;
    if (box < kFirstNetworkBox) return 1;
    if (box < kFirstVisualBox) return 2;
    return 3;
}

bool Overlap(const TwipsRect& a, const TwipsRect& b) {
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

TEST(Layout, EveryBoxOnceOnItsPageWithItsSettingsCaption) {
    std::set<int> ids;
    int boxesSeen = 0;
    for (int i = 0; i < LayoutRowCount(); ++i) {
        const ControlRow& row = LayoutRows()[i];
        EXPECT_TRUE(ids.insert(row.id).second) << "identifier used twice: " << row.id;
        if (row.kind != ControlKind::CheckBox) continue;
        ASSERT_TRUE(IsBoxControlId(row.id)) << row.id;
        const int box = BoxOfControlId(row.id);
        EXPECT_EQ(box, boxesSeen) << "boxes out of settings order";
        EXPECT_EQ(std::wstring(RowCaption(row)), kBoxes[box].caption);
        EXPECT_EQ(row.page, ExpectedPage(box)) << kBoxes[box].caption;
        ++boxesSeen;
    }
    EXPECT_EQ(boxesSeen, kBoxCount);
}

TEST(Layout, PageControlsLieInsideTheTabStripWithoutOverlapping) {
    const TwipsRect strip = ClientPlace(LayoutRows()[0]);
    ASSERT_EQ(LayoutRows()[0].id, kIdXTab1);
    for (int i = 0; i < LayoutRowCount(); ++i) {
        const ControlRow& a = LayoutRows()[i];
        if (a.page == kAllPages) continue;
        const TwipsRect place = ClientPlace(a);
        EXPECT_GE(place.left, strip.left) << a.id;
        EXPECT_GE(place.top, strip.top) << a.id;
        EXPECT_LE(place.left + place.width, strip.left + strip.width) << a.id;
        EXPECT_LE(place.top + place.height, strip.top + strip.height) << a.id;
        if (a.kind != ControlKind::CheckBox) continue;
        for (int j = i + 1; j < LayoutRowCount(); ++j) {
            const ControlRow& b = LayoutRows()[j];
            if (b.kind == ControlKind::CheckBox && b.page == a.page) {
                EXPECT_FALSE(Overlap(place, ClientPlace(b))) << a.id << " and " << b.id;
            }
        }
    }
}

TEST(Layout, TabCaptionsKeepTheirDoubledAmpersand) {
    EXPECT_STREQ(kTabCaptions[0], L"Welcome");
    EXPECT_STREQ(kTabCaptions[1], L"General Tweaks");
    EXPECT_STREQ(kTabCaptions[2], L"Networking && Services Tweaks");
    EXPECT_STREQ(kTabCaptions[3], L"Visual Tweaks");
}

TEST(Layout, TwipsBecomePixelsByTheScreensDpi) {
    EXPECT_EQ(TwipsToPixels(11340, 96), 756);
    EXPECT_EQ(TwipsToPixels(8730, 96), 582);
    EXPECT_EQ(TwipsToPixels(11340, 144), 1134);
    EXPECT_EQ(TwipsToPixels(15, 120), 1);  // rounded to the nearest pixel
}
}  // namespace
