#pragma once
// The main window's controls as one table: identifier, kind, caption, place in twips,
// font and page. The window is built from it; a place is changed in one row.
#include "app/pages/ControlIds.h"
#include "app/texts/PageTexts.h"

enum class ControlKind {
    Tab,
    TextInfo,
    CheckBox,
    PushButton,
    Frame,
    StatusPanel,
    StatusLabel,
    Label,    // centred text, wrapped into its place
    Link,     // left-aligned text that opens a web address when clicked
    Picture,  // one of our pictures; the logo and the icon open web addresses
    Line,     // a thin line in the row's ink
};

// What a row's place is measured from. Strip places lie within the tab strip (at 60, 60
// in the client area); page places within its content frame (at 3210, 480 within the
// strip); the two frames of the Networking and Services page hold their own boxes.
enum class Origin { Client, Strip, Page, NetworkingFrame, ServicesFrame, StatusPanel };

enum class FontId { Default, Verdana825Bold, Verdana975Bold, Verdana825BoldUnderline };
constexpr int kFontCount = 4;

// The colour a row's text (or line) is drawn in: the text colour of its background, or
// the system highlight colour.
enum class Ink { Text, Highlight };

// The pictures of the pages.
enum class Art { None, Illustration, NetworkIllustration, Logo, SocialIcon };

constexpr int kAllPages = -1;

// The window's outer size, frame and caption included.
constexpr int kOuterWidthTwips = 11340;
constexpr int kOuterHeightTwips = 8730;

struct ControlRow {
    int id;
    ControlKind kind;
    const wchar_t* caption;  // check boxes: nullptr, the caption is the box's settings key
    Origin origin;
    int left, top, width, height;  // twips
    FontId font;
    int page;  // the tab that shows it, or kAllPages
    Ink ink = Ink::Text;
    Art art = Art::None;
    // A line that starts where the caption of this box ends (0: none); its place
    // gives the line's height and where it ends.
    int joins = 0;
};

struct TwipsRect {
    int left, top, width, height;
};

// The whole table, in creation order: on each page the controls in reading order,
// which is also the order the Tab key follows.
const ControlRow* LayoutRows();
int LayoutRowCount();
// The row of a control; nullptr for an identifier without one.
const ControlRow* RowOf(int id);

// A row's place in the window's client area (the status label: within its panel).
TwipsRect ClientPlace(const ControlRow& row);

// The caption a row's control shows: the box's caption for check boxes.
const wchar_t* RowCaption(const ControlRow& row);

// A font's size in hundredths of a point: 675 is 6.75 pt.
int FontHundredthsOfPoint(FontId font);
bool FontUnderlined(FontId font);
// A font's character height in pixels at the screen's dots per inch, rounded down: the
// places scale exactly with the dots per inch, and text that grew faster than its place
// (13.5 pixels rounded up to 14 at 144 dpi) would no longer fit where it fits at 96.
int FontPixelHeight(FontId font, int dotsPerInch);

// Twips to pixels at the screen's dots per inch (1440 twips an inch).
int TwipsToPixels(int twips, int dotsPerInch);
