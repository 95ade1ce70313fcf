// The picture box: each picture alpha-blended over the parent's background, the click
// notification and the hand pointer.
#include <string>

#include "ControlFixture.h"
#include "app/win/Pictures.h"

namespace {

constexpr int kPictureId = 77;
constexpr uint32_t kGreen = 0x0000FF00;  // ControlFixture::kBackground as 0xRRGGBB

class PicturesTest : public ControlFixture {};

TEST_F(PicturesTest, EveryPictureIsBlendedOverTheParentBackground) {
    struct {
        PictureKind kind;
        int width, height;  // its size in pixels at 96 dots per inch
        POINT solid;        // a point well inside the drawing
    } cases[] = {
        {PictureKind::Gauge, 128, 128, {64, 64}},
        {PictureKind::Network, 128, 128, {64, 66}},
        {PictureKind::Logo, 125, 49, {8, 24}},
        {PictureKind::Social, 16, 16, {4, 12}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        HWND picture = CreatePictureControl(parent_, kPictureId, c.kind, RECT{10, 10, 10 + c.width, 10 + c.height});
        ASSERT_NE(picture, nullptr);
        int width = 0, height = 0;
        const auto pixels = Print(picture, width, height);
        ASSERT_EQ(pixels.size(), size_t(c.width) * c.height);
        EXPECT_EQ(pixels[0], kGreen) << "the transparent corner shows the background";
        EXPECT_EQ(pixels.back(), kGreen);
        const uint32_t solid = pixels[static_cast<size_t>(c.solid.y) * width + c.solid.x];
        EXPECT_NE(solid, kGreen);
        EXPECT_LT((solid >> 8) & 0xFF, 0xF0u) << "no background shines through an opaque part";
        int blended = 0;  // edge pixels: part picture, part background
        for (uint32_t pixel : pixels) blended += pixel != kGreen && ((pixel >> 8) & 0xFF) > ((pixel >> 16) & 0xFF) + 40;
        EXPECT_GT(blended, 0) << "anti-aliased edges mix with the background";
        DestroyWindow(picture);
    }
}

TEST_F(PicturesTest, ClickNotifiesTheParentOnlyWhenAsked) {
    struct {
        const char* name;
        DWORD flags;
        std::vector<Input> inputs;
        int clicks;
    } cases[] = {
        {"click",
         kPictureNotify | kPictureHandCursor,
         {{WM_LBUTTONDOWN, MK_LBUTTON, Point(5, 5)}, {WM_LBUTTONUP, 0, Point(6, 6)}},
         1},
        {"let go outside",
         kPictureNotify,
         {{WM_LBUTTONDOWN, MK_LBUTTON, Point(5, 5)}, {WM_LBUTTONUP, 0, Point(200, 5)}},
         0},
        {"no notify style",
         kPictureHandCursor,
         {{WM_LBUTTONDOWN, MK_LBUTTON, Point(5, 5)}, {WM_LBUTTONUP, 0, Point(6, 6)}},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HWND picture = CreatePictureControl(parent_, kPictureId, PictureKind::Logo, RECT{0, 0, 125, 49}, c.flags);
        ASSERT_NE(picture, nullptr);
        commands_.clear();
        Send(picture, c.inputs);
        ASSERT_EQ(commands_.size(), size_t(c.clicks));
        for (const Command& command : commands_) {
            EXPECT_EQ(command.id, kPictureId);
            EXPECT_EQ(command.code, STN_CLICKED);
            EXPECT_EQ(command.from, picture);
        }
        DestroyWindow(picture);
    }
}

TEST_F(PicturesTest, HandPointerOnlyWithItsStyle) {
    HCURSOR hand = LoadCursorW(nullptr, IDC_HAND);
    for (DWORD flags : {kPictureHandCursor, DWORD(0)}) {
        HWND picture = CreatePictureControl(parent_, kPictureId, PictureKind::Social, RECT{0, 0, 16, 16}, flags);
        ASSERT_NE(picture, nullptr);
        SetCursor(LoadCursorW(nullptr, IDC_ARROW));
        SendMessageW(picture, WM_SETCURSOR, reinterpret_cast<WPARAM>(picture), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        EXPECT_EQ(GetCursor() == hand, flags == kPictureHandCursor) << "flags " << flags;
        DestroyWindow(picture);
    }
}

}  // namespace
