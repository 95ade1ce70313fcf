#include <gtest/gtest.h>
#include <windows.h>

#include <set>
#include <string>

#include "app/pages/Layout.h"
#include "app/win/RowControls.h"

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

bool Inside(const TwipsRect& inner, const TwipsRect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.left + inner.width <= outer.left + outer.width &&
           inner.top + inner.height <= outer.top + outer.height;
}

TEST(Layout, EveryBoxOnceOnItsPageWithItsSettingsCaptionInIndexOrder) {
    std::set<int> ids;
    std::set<int> boxes;
    int lastInCategory[kCategoryCount + 1];
    for (int& last : lastInCategory) last = -1;
    for (int i = 0; i < LayoutRowCount(); ++i) {
        const ControlRow& row = LayoutRows()[i];
        EXPECT_TRUE(ids.insert(row.id).second) << "identifier used twice: " << row.id;
        EXPECT_EQ(RowOf(row.id), &row);
        if (row.kind != ControlKind::CheckBox) continue;
        ASSERT_TRUE(IsBoxControlId(row.id)) << row.id;
        const int box = BoxOfControlId(row.id);
        EXPECT_TRUE(boxes.insert(box).second);
        EXPECT_EQ(std::wstring(RowCaption(row)), kBoxes[box].caption);
        EXPECT_EQ(row.page, ExpectedPage(box)) << kBoxes[box].caption;
        // Within a category the boxes follow their index: that is the Tab key's order.
        const int group = box < kFirstGeneralBox   ? 0
                          : box < kFirstNetworkBox  ? 1
                          : box < kFirstServicesBox ? 2
                          : box < kFirstVisualBox   ? 3
                                                    : 4;
        EXPECT_GT(box, lastInCategory[group]) << kBoxes[box].caption;
        lastInCategory[group] = box;
    }
    EXPECT_EQ(static_cast<int>(boxes.size()), kBoxCount);
    EXPECT_EQ(RowOf(12345), nullptr);
}

TEST(Layout, EveryButtonAndLinkOfThePages) {
    for (int number = 1; number <= kDcButtonCount; ++number) {
        const ControlRow* row = RowOf(DcButtonId(number));
        ASSERT_NE(row, nullptr) << "dcButton" << number;
        EXPECT_EQ(row->kind, ControlKind::PushButton) << number;
    }
    // The left column on every page, with its elements numbered 0, 1, 2 and 4.
    for (int page = 0; page < kPageCount; ++page) {
        for (int first : {kIdImage5, kIdImage2, kIdLabel7}) {
            const ControlRow* row = RowOf(first + kLeftColumnIndex[page]);
            ASSERT_NE(row, nullptr) << first << " on page " << page;
            EXPECT_EQ(row->page, page);
        }
        ASSERT_NE(RowOf(kIdPicture + page), nullptr);
    }
    EXPECT_EQ(RowOf(kIdImage5 + 3), nullptr);
}

TEST(Layout, PageControlsLieInsideTheTabStripWithoutOverlapping) {
    const TwipsRect strip = ClientPlace(LayoutRows()[0]);
    ASSERT_EQ(LayoutRows()[0].id, kIdXTab1);
    for (int i = 0; i < LayoutRowCount(); ++i) {
        const ControlRow& a = LayoutRows()[i];
        if (a.page == kAllPages) continue;
        const TwipsRect place = ClientPlace(a);
        EXPECT_TRUE(Inside(place, strip)) << a.id;
        for (int j = i + 1; j < LayoutRowCount(); ++j) {
            const ControlRow& b = LayoutRows()[j];
            if (b.page != a.page) continue;
            // A frame holds its boxes; the lines meet one another.
            if (a.kind == ControlKind::Frame || b.kind == ControlKind::Frame) continue;
            if (a.kind == ControlKind::Line && b.kind == ControlKind::Line) continue;
            EXPECT_FALSE(Overlap(place, ClientPlace(b))) << a.id << " and " << b.id;
        }
    }
    // The frames hold the boxes of their own category.
    const TwipsRect networking = ClientPlace(*RowOf(kIdFrameNetworking));
    const TwipsRect services = ClientPlace(*RowOf(kIdFrameServices));
    for (int i = 0; i < kNetworkBoxCount; ++i)
        EXPECT_TRUE(Inside(ClientPlace(*RowOf(BoxControlId(kFirstNetworkBox + i))), networking)) << i;
    for (int i = 0; i < kServicesBoxCount; ++i)
        EXPECT_TRUE(Inside(ClientPlace(*RowOf(BoxControlId(kFirstServicesBox + i))), services)) << i;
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
    // Fonts are rounded down, so text never grows faster than the places.
    EXPECT_EQ(FontPixelHeight(FontId::Default, 96), 9);
    EXPECT_EQ(FontPixelHeight(FontId::Default, 144), 13);
    EXPECT_EQ(FontPixelHeight(FontId::Verdana825Bold, 144), 16);
    EXPECT_EQ(FontPixelHeight(FontId::Verdana975Bold, 120), 16);
}

// Measures the captions of the table with the fonts the window makes (its own FontSet),
// in the prefix's own font substitute for Verdana.
class TextFit {
public:
    explicit TextFit(int dpi) : dpi_(dpi), fonts_(dpi), dc_(CreateCompatibleDC(nullptr)) {}
    ~TextFit() { DeleteDC(dc_); }
    TextFit(const TextFit&) = delete;
    TextFit& operator=(const TextFit&) = delete;

    // The text's extent in the row's font: on one line, or wrapped into `width`.
    SIZE Measure(const ControlRow& row, int width = 0) {
        HGDIOBJ old = SelectObject(dc_, fonts_.Get(row.font));
        RECT area = {0, 0, width, 0};
        DrawTextW(dc_, RowCaption(row), -1, &area, DT_CALCRECT | (width ? DT_WORDBREAK : DT_SINGLELINE));
        SelectObject(dc_, old);
        return SIZE{area.right, area.bottom};
    }
    int Px(int twips) const { return TwipsToPixels(twips, dpi_); }
    int Scaled(int pixelsAt96) const { return MulDiv(pixelsAt96, dpi_, 96); }

private:
    int dpi_;
    FontSet fonts_;
    HDC dc_;
};

TEST(Layout, EveryCaptionFitsItsPlaceAtTheUsualDpis) {
    for (int dpi : {96, 120, 144}) {
        TextFit fit(dpi);
        for (int i = 0; i < LayoutRowCount(); ++i) {
            const ControlRow& row = LayoutRows()[i];
            const int width = fit.Px(row.width);
            const int height = fit.Px(row.height);
            SCOPED_TRACE(testing::Message() << dpi << " dpi, control " << row.id);
            switch (row.kind) {
            case ControlKind::CheckBox: {
                // The check mark and its gap come before the caption.
                const SIZE text = fit.Measure(row);
                EXPECT_LE(text.cx + fit.Scaled(19), width);
                EXPECT_LE(text.cy, height);
                break;
            }
            case ControlKind::PushButton:
            case ControlKind::Link:
            case ControlKind::Frame: {
                const SIZE text = fit.Measure(row);
                EXPECT_LE(text.cx + (row.kind == ControlKind::PushButton ? fit.Scaled(8) : 0), width);
                EXPECT_LE(text.cy, height);
                break;
            }
            case ControlKind::Label:
                EXPECT_LE(fit.Measure(row, width).cy, height);
                break;
            default:
                break;
            }
        }
    }
}
}  // namespace
