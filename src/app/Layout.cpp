#include "app/Layout.h"

#include <windows.h>

namespace {
using K = ControlKind;
using O = Origin;
using F = FontId;

// Where each origin lies in the client area: the tab strip at 60, 60, its content
// frame at 3210, 480 within it, and the two frames of tab 2 at 150, 150 and 150, 2910
// within the content frame.
constexpr int kPageLeft = 60 + 3210;
constexpr int kPageTop = 60 + 480;

constexpr ControlRow Box(int box, O origin, int left, int top, int width, int height, int page) {
    return ControlRow{BoxControlId(box), K::CheckBox, nullptr, origin, left, top, width, height,
                      F::Default, page};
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
// The Visual boxes end before the line at 5880 that joins the mask group to its note;
// box 16 ends before the note beside it at 2970.
constexpr ControlRow Visual(int i) {
    return i < 16 ? Box(kFirstVisualBox + i, O::Page, 240, 270 + 240 * i, 5535, 225, 3)
                  : Box(kFirstVisualBox + i, O::Page, 240, 4200, 2655, 225, 3);
}

const ControlRow kRows[] = {
    {kIdXTab1, K::Tab, nullptr, O::Client, 60, 60, 11115, 6045, F::Default, kAllPages},
    {kIdTextInfo, K::TextInfo, L"Mouse Over Any Tweak For More Information\r\n", O::Client, 210, 6330,
     8730, 1845, F::Default, kAllPages},
    Box(0, O::Client, 9030, 6330, 2145, 225, kAllPages),
    Box(1, O::Client, 9030, 6600, 2145, 225, kAllPages),
    Box(2, O::Client, 9030, 6870, 2145, 225, kAllPages),
    Box(3, O::Client, 9030, 7140, 2145, 225, kAllPages),
    {kIdApplyTweaks, K::PushButton, L"Apply Tweaks", O::Client, 9030, 7440, 2145, 735,
     F::Verdana825Bold, kAllPages},
    {kIdStatus, K::StatusPanel, nullptr, O::Client, 30, 8040, 6585, 945, F::Default, kAllPages},
    {kIdLabelStatus, K::StatusLabel, L"Status:", O::StatusPanel, 180, 90, 6195, 735,
     F::Verdana975Bold, kAllPages},

    // Tab 1, "General Tweaks".
    General(0), General(1), General(2), General(3), General(4), General(5), General(6), General(7),
    General(8), General(9), General(10), General(11), General(12), General(13), General(14),

    // Tab 2, "Networking && Services Tweaks".
    {kIdFrameNetworking, K::Frame, L"Networking Tweaks", O::Page, 150, 150, 7515, 2715, F::Default, 2},
    Networking(0), Networking(1), Networking(2), Networking(3), Networking(4), Networking(5),
    Networking(6),
    {kIdFrameServices, K::Frame, L"Services Tweaks", O::Page, 150, 2910, 7515, 1845, F::Default, 2},
    Services(0), Services(1), Services(2), Services(3), Services(4), Services(5), Services(6),
    Services(7), Services(8),

    // Tab 3, "Visual Tweaks".
    Visual(0), Visual(1), Visual(2), Visual(3), Visual(4), Visual(5), Visual(6), Visual(7), Visual(8),
    Visual(9), Visual(10), Visual(11), Visual(12), Visual(13), Visual(14), Visual(15), Visual(16),
};
}  // namespace

const wchar_t* const kTabCaptions[4] = {L"Welcome", L"General Tweaks",
                                        L"Networking && Services Tweaks", L"Visual Tweaks"};

const ControlRow* LayoutRows() { return kRows; }
int LayoutRowCount() { return static_cast<int>(sizeof kRows / sizeof kRows[0]); }

TwipsRect ClientPlace(const ControlRow& row) {
    int left = row.left;
    int top = row.top;
    switch (row.origin) {
    case O::Client:
    case O::StatusPanel:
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
    case F::Verdana825Bold: return 825;
    case F::Verdana975Bold: return 975;
    }
    return 675;
}

int TwipsToPixels(int twips, int dotsPerInch) { return MulDiv(twips, dotsPerInch, 1440); }
