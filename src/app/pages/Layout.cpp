#include "app/pages/Layout.h"

#include <windows.h>

#include "app/texts/AppInfo.h"
#include "app/texts/Descriptions.h"
#include "tweaks/Tweaks.h"

namespace {
using K = ControlKind;
using O = Origin;
using F = FontId;

// Where each origin lies in the client area: the tab strip at 60, 60, its content
// frame at 3210, 480 within it, and the two frames of tab 2 at 150, 150 and 150, 2910
// within the content frame.
constexpr int kStripLeft = 60;
constexpr int kStripTop = 60;
constexpr int kPageLeft = kStripLeft + 3210;
constexpr int kPageTop = kStripTop + 480;

constexpr ControlRow Box(int box, O origin, int left, int top, int width, int height, int page,
                         Ink ink = Ink::Text) {
    return ControlRow{BoxControlId(box), K::CheckBox, nullptr, origin, left, top, width, height,
                      F::Default, page, ink};
}
constexpr ControlRow General(int i) {
    return Box(kFirstGeneralBox + i, O::Page, 150, 240 + 300 * i, 7485, 285, 1);
}
constexpr ControlRow Networking(int i) {
    return Box(kFirstNetworkBox + i, O::NetworkingFrame, 90, 270 + 300 * i, 7305, 285, 2);
}
constexpr ControlRow Services(int i) {
    return i < 5 ? Box(kFirstServicesBox + i, O::ServicesFrame, 90, 270 + 300 * i, 3735, 285, 2)
                 : Box(kFirstServicesBox + i, O::ServicesFrame, 3870, 270 + 300 * (i - 5), 3555, 285, 2);
}

constexpr bool InMaskGroup(int index) {
    for (int member : kMaskGroup)
        if (member == index) return true;
    return false;
}
constexpr int VisualTop(int i) { return 270 + 240 * i; }
// The Visual boxes end before the line at 5880 that joins the mask group to its note;
// box 16 ends before the note beside it at 2970.
constexpr ControlRow Visual(int i) {
    return i < 16 ? Box(kFirstVisualBox + i, O::Page, 240, VisualTop(i), 5535, 225, 3,
                        InMaskGroup(i) ? Ink::Highlight : Ink::Text)
                  : Box(kFirstVisualBox + i, O::Page, 240, 4200, 2655, 225, 3);
}
// The line from a mask-group box to the vertical line at 5880, through the middle of
// the box; the window lets it start where the box's caption ends.
constexpr ControlRow MaskLine(int member) {
    return ControlRow{kIdMaskLine + member, K::Line, nullptr, O::Page, 5775, VisualTop(kMaskGroup[member]) + 120,
                      105, 15, F::Default, 3, Ink::Highlight, Art::None,
                      BoxControlId(kFirstVisualBox + kMaskGroup[member])};
}

constexpr ControlRow Button(int number, const wchar_t* caption, int left, int top, FontId font, int page,
                            int width = 1575) {
    return ControlRow{DcButtonId(number), K::PushButton, caption, O::Page, left, top, width, 345, font, page};
}

// The left column of every page: the illustration, the maker's logo and the
// social-network icon with its label.
constexpr ControlRow Illustration(int page) {
    return ControlRow{kIdPicture + page, K::Picture, nullptr, O::Strip, 450, 660, 1920, 1920, F::Default, page,
                      Ink::Text, Art::Illustration};
}
constexpr ControlRow MorePrograms(int page) {
    return ControlRow{kIdMoreProgramsText + page, K::Label, kMoreProgramsText, O::Strip, 120, 4530, 2985, 225,
                      F::Default, page};
}
constexpr ControlRow Image5(int page) {
    return ControlRow{kIdImage5 + kLeftColumnIndex[page], K::Picture, nullptr, O::Strip, 540, 4800, 1875, 735,
                      F::Default, page, Ink::Text, Art::Logo};
}
constexpr ControlRow Image2(int page) {
    return ControlRow{kIdImage2 + kLeftColumnIndex[page], K::Picture, nullptr, O::Strip, 210, 5670, 240, 240,
                      F::Default, page, Ink::Text, Art::SocialIcon};
}
constexpr ControlRow Label7(int page) {
    return ControlRow{kIdLabel7 + kLeftColumnIndex[page], K::Link, kFollowText, O::Strip, 480, 5700, 2700, 225,
                      F::Default, page, Ink::Highlight};
}

const ControlRow kRows[] = {
    {kIdXTab1, K::Tab, nullptr, O::Client, 60, 60, 11115, 6045, F::Default, kAllPages},

    // Tab 0, "Welcome".
    Illustration(0), MorePrograms(0), Image5(0), Image2(0), Label7(0),
    {kIdWelcomeSystems, K::Label, kWelcomeSystemsText, O::Page, 120, 210, 7575, 345, F::Verdana825Bold, 0},
    {kIdWelcomeIntro, K::Label, kWelcomeIntroText, O::Page, 120, 750, 7575, 555, F::Verdana825Bold, 0},
    {kIdWelcomeParagraph, K::Label, kWelcomeParagraphText, O::Page, 120, 1860, 7575, 1305, F::Verdana825Bold, 0},
    {kIdWelcomeBackup, K::Label, kWelcomeBackupText, O::Page, 120, 4110, 5565, 765, F::Default, 0, Ink::Highlight},
    Button(13, kOpenBackupLocationCaption, 1290, 4980, F::Verdana825Bold, 0, 3105),
    Button(2, kNextCaption, 6150, 4980, F::Verdana825Bold, 0),

    // Tab 1, "General Tweaks".
    Illustration(1), MorePrograms(1), Image5(1), Image2(1), Label7(1),
    General(0), General(1), General(2), General(3), General(4), General(5), General(6), General(7),
    General(8), General(9), General(10), General(11), General(12), General(13), General(14),
    Button(14, kSelectAllCaption, 150, 4980, F::Default, 1),
    Button(15, kUnselectAllCaption, 1800, 4980, F::Default, 1),
    Button(9, kBackCaption, 4500, 4980, F::Verdana825Bold, 1),
    Button(3, kNextCaption, 6150, 4980, F::Verdana825Bold, 1),

    // Tab 2, "Networking && Services Tweaks".
    Illustration(2),
    {kIdNetworkPicture, K::Picture, nullptr, O::Strip, 450, 2600, 1920, 1920, F::Default, 2, Ink::Text,
     Art::NetworkIllustration},
    MorePrograms(2), Image5(2), Image2(2), Label7(2),
    {kIdFrameNetworking, K::Frame, kNetworkFrameCaption, O::Page, 150, 150, 7515, 2715, F::Default, 2},
    Networking(0), Networking(1), Networking(2), Networking(3), Networking(4), Networking(5),
    Networking(6),
    {kIdLabelNetworkTweaks, K::Link, kNetworkTweaksLinkText, O::NetworkingFrame, 90, 2400, 7305, 240,
     F::Verdana825BoldUnderline, 2, Ink::Highlight},
    {kIdFrameServices, K::Frame, kServicesFrameCaption, O::Page, 150, 2910, 7515, 1845, F::Default, 2},
    Services(0), Services(1), Services(2), Services(3), Services(4), Services(5), Services(6),
    Services(7), Services(8),
    Button(5, kSelectAllCaption, 150, 4980, F::Default, 2),
    Button(6, kUnselectAllCaption, 1800, 4980, F::Default, 2),
    Button(8, kBackCaption, 4500, 4980, F::Verdana825Bold, 2),
    Button(4, kNextCaption, 6150, 4980, F::Verdana825Bold, 2),

    // Tab 3, "Visual Tweaks".
    Illustration(3), MorePrograms(3), Image5(3), Image2(3), Label7(3),
    Visual(0), Visual(1), Visual(2), Visual(3), Visual(4), Visual(5), Visual(6), Visual(7), Visual(8),
    Visual(9), Visual(10), Visual(11), Visual(12), Visual(13), Visual(14), Visual(15),
    MaskLine(0), MaskLine(1), MaskLine(2), MaskLine(3), MaskLine(4), MaskLine(5), MaskLine(6),
    {kIdMaskLineVertical, K::Line, nullptr, O::Page, 5880, 630, 15, 2430, F::Default, 3, Ink::Highlight},
    {kIdMaskLineToNote, K::Line, nullptr, O::Page, 5880, 1635, 120, 15, F::Default, 3, Ink::Highlight},
    {kIdMaskNote, K::Label, kVisualMaskNoteText, O::Page, 6000, 1080, 1575, 1125, F::Default, 3, Ink::Highlight},
    Visual(16),
    {kIdGlassNote, K::Label, kVisualGlassNoteText, O::Page, 2970, 4230, 4395, 435, F::Default, 3, Ink::Highlight},
    Button(10, kSelectAllCaption, 180, 4560, F::Default, 3),
    Button(11, kUnselectAllCaption, 180, 4980, F::Default, 3),
    Button(12, kProgramDefaultCaption, 1830, 4980, F::Default, 3),
    Button(7, kBackCaption, 6150, 4980, F::Verdana825Bold, 3),

    // Below the tab strip, on every page.
    {kIdTextInfo, K::TextInfo, kInitialInfoText, O::Client, 210, 6330, 8730, 1845, F::Default, kAllPages},
    Box(0, O::Client, 9030, 6330, 2145, 225, kAllPages),
    Box(1, O::Client, 9030, 6600, 2145, 225, kAllPages),
    Box(2, O::Client, 9030, 6870, 2145, 225, kAllPages),
    Box(3, O::Client, 9030, 7140, 2145, 225, kAllPages),
    {kIdApplyTweaks, K::PushButton, kApplyTweaksCaption, O::Client, 9030, 7440, 2145, 735, F::Verdana825Bold,
     kAllPages},
    {kIdStatus, K::StatusPanel, nullptr, O::Client, 30, 8040, 6585, 945, F::Default, kAllPages},
    {kIdLabelStatus, K::StatusLabel, kStatusInitialText, O::StatusPanel, 180, 90, 6195, 735, F::Verdana975Bold, kAllPages},
};
}  // namespace

const ControlRow* LayoutRows() { return kRows; }
int LayoutRowCount() { return static_cast<int>(sizeof kRows / sizeof kRows[0]); }

const ControlRow* RowOf(int id) {
    for (const ControlRow& row : kRows)
        if (row.id == id) return &row;
    return nullptr;
}

TwipsRect ClientPlace(const ControlRow& row) {
    int left = row.left;
    int top = row.top;
    switch (row.origin) {
    case O::Client:
    case O::StatusPanel:
        break;
    case O::Strip:
        left += kStripLeft;
        top += kStripTop;
        break;
    case O::Page:
        left += kPageLeft;
        top += kPageTop;
        break;
    case O::NetworkingFrame:
        left += kPageLeft + 150;
        top += kPageTop + 150;
        break;
    case O::ServicesFrame:
        left += kPageLeft + 150;
        top += kPageTop + 2910;
        break;
    }
    return TwipsRect{left, top, row.width, row.height};
}

const wchar_t* RowCaption(const ControlRow& row) {
    if (row.kind == K::CheckBox && IsBoxControlId(row.id)) return kBoxes[BoxOfControlId(row.id)].caption;
    return row.caption ? row.caption : L"";
}

int FontHundredthsOfPoint(FontId font) {
    switch (font) {
    case F::Default: return 675;
    case F::Verdana825Bold:
    case F::Verdana825BoldUnderline: return 825;
    case F::Verdana975Bold: return 975;
    }
    return 675;
}

bool FontUnderlined(FontId font) { return font == F::Verdana825BoldUnderline; }

int FontPixelHeight(FontId font, int dotsPerInch) { return FontHundredthsOfPoint(font) * dotsPerInch / 7200; }

int TwipsToPixels(int twips, int dotsPerInch) { return MulDiv(twips, dotsPerInch, 1440); }
