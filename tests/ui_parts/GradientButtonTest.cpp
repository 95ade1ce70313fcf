// The gradient button as its parent sees it: BN_CLICKED from mouse, Enter and Space,
// nothing from a disabled button or a press that was let go elsewhere; its text and
// font; and a face that changes with hover, press, focus and the disabled state.
#include <set>
#include <string>

#include "ControlFixture.h"
#include "app/win/GradientButton.h"

namespace {

constexpr int kButtonId = 1234;

class GradientButtonTest : public ControlFixture {
protected:
    void SetUp() override {
        ControlFixture::SetUp();
        button_ = CreateGradientButton(parent_, kButtonId, L"Next", RECT{20, 20, 125, 43}, nullptr);
        ASSERT_NE(button_, nullptr);
    }
    HWND button_ = nullptr;
};

struct ClickCase {
    const char* name;
    std::vector<Input> inputs;
    int clicks;  // BN_CLICKED expected from an enabled button; a disabled one sends none
};

TEST_F(GradientButtonTest, ClicksReachTheParentAsBnClicked) {
    const std::vector<ClickCase> cases = {
        {"mouse click", {{WM_LBUTTONDOWN, MK_LBUTTON, Point(10, 10)}, {WM_LBUTTONUP, 0, Point(12, 11)}}, 1},
        {"Space", {{WM_KEYDOWN, VK_SPACE, kKeyFirst}, {WM_KEYUP, VK_SPACE, kKeyRelease}}, 1},
        {"Space held with auto-repeat",
         {{WM_KEYDOWN, VK_SPACE, kKeyFirst},
          {WM_KEYDOWN, VK_SPACE, kKeyRepeat},
          {WM_KEYDOWN, VK_SPACE, kKeyRepeat},
          {WM_KEYUP, VK_SPACE, kKeyRelease}},
         1},
        {"Enter", {{WM_KEYDOWN, VK_RETURN, kKeyFirst}, {WM_KEYUP, VK_RETURN, kKeyRelease}}, 1},
        {"Enter held with auto-repeat",
         {{WM_KEYDOWN, VK_RETURN, kKeyFirst}, {WM_KEYDOWN, VK_RETURN, kKeyRepeat}, {WM_KEYUP, VK_RETURN, kKeyRelease}},
         1},
        {"BM_CLICK", {{BM_CLICK, 0, 0}}, 1},
        {"mouse let go outside",
         {{WM_LBUTTONDOWN, MK_LBUTTON, Point(10, 10)},
          {WM_MOUSEMOVE, MK_LBUTTON, Point(-30, 50)},
          {WM_LBUTTONUP, 0, Point(-30, 50)}},
         0},
        {"mouse up without a press", {{WM_LBUTTONUP, 0, Point(10, 10)}}, 0},
        {"Space released after the focus left",
         {{WM_KEYDOWN, VK_SPACE, kKeyFirst}, {WM_KILLFOCUS, 0, 0}, {WM_KEYUP, VK_SPACE, kKeyRelease}},
         0},
        {"another key", {{WM_KEYDOWN, 'A', kKeyFirst}, {WM_KEYUP, 'A', kKeyRelease}}, 0},
    };
    for (bool enabled : {true, false}) {
        EnableWindow(button_, enabled);
        for (const ClickCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (enabled ? "" : ", disabled"));
            commands_.clear();
            Send(button_, c.inputs);
            ASSERT_EQ(commands_.size(), size_t(enabled ? c.clicks : 0));
            for (const Command& command : commands_) {
                EXPECT_EQ(command.id, kButtonId);
                EXPECT_EQ(command.code, BN_CLICKED);
                EXPECT_EQ(command.from, button_);
            }
        }
    }
}

TEST_F(GradientButtonTest, KeepsItsTextAndFontLikeAButton) {
    EXPECT_TRUE(GetWindowLongPtrW(button_, GWL_STYLE) & WS_TABSTOP);
    wchar_t text[64] = L"";
    GetWindowTextW(button_, text, 64);
    EXPECT_STREQ(text, L"Next");
    EXPECT_TRUE(SetWindowTextW(button_, L"Open Backup File Location"));
    EXPECT_EQ(SendMessageW(button_, WM_GETTEXTLENGTH, 0, 0), 25);
    SendMessageW(button_, WM_GETTEXT, 64, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, L"Open Backup File Location");

    EXPECT_EQ(SendMessageW(button_, WM_GETFONT, 0, 0), 0);
    GdiObject<HFONT> font(
        CreateFontW(-11, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, L"Verdana"));
    SendMessageW(button_, WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), TRUE);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(button_, WM_GETFONT, 0, 0)), font.Get());
    DestroyWindow(button_);  // before the font goes
}

TEST_F(GradientButtonTest, TheFaceShowsHoverPressFocusAndDisabledStates) {
    int width = 0, height = 0;
    auto face = [&]() { return Print(button_, width, height); };
    auto top = [&](const std::vector<uint32_t>& pixels) { return pixels[static_cast<size_t>(3) * width + width / 2]; };

    SetFocus(parent_);
    const auto normal = face();
    ASSERT_FALSE(normal.empty());
    EXPECT_EQ(normal[0], 0x0000FF00u) << "the corner outside the rounded face shows the parent's background";

    Send(button_, {{WM_MOUSEMOVE, 0, Point(10, 10)}});
    const auto hot = face();
    Send(button_, {{WM_MOUSELEAVE, 0, 0}});
    EXPECT_EQ(face(), normal) << "leaving restores the normal face";

    SetFocus(button_);
    ASSERT_EQ(GetFocus(), button_);
    const auto focused = face();
    Send(button_, {{WM_KEYDOWN, VK_SPACE, kKeyFirst}});
    const auto pressed = face();
    commands_.clear();
    Send(button_, {{WM_KEYUP, VK_SPACE, kKeyRelease}});
    EXPECT_EQ(commands_.size(), 1u);

    EnableWindow(button_, FALSE);
    const auto disabled = face();

    std::set<uint32_t> tops = {top(normal), top(hot), top(pressed), top(disabled)};
    EXPECT_EQ(tops.size(), 4u) << "normal, hover, pressed and disabled faces differ";
    EXPECT_EQ(top(focused), top(normal)) << "the focus rectangle lies inside the face";
    EXPECT_NE(focused, normal) << "the focus rectangle is drawn";
}

}  // namespace
