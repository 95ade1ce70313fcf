#pragma once
// The main window's controls as one table: identifier, kind, caption, place in twips,
// font and page. The window is built from it; a place is changed in one row.
#include "app/ControlIds.h"

enum class ControlKind { Tab, TextInfo, CheckBox, PushButton, Frame, StatusPanel, StatusLabel };

// What a row's place is measured from. Page places lie within the content frame of the
// tab strip (at 3210, 480 within the strip); the two frames of the Networking and
// Services page hold their own boxes.
enum class Origin { Client, Page, NetworkingFrame, ServicesFrame, StatusPanel };

enum class FontId { Default, Verdana825Bold, Verdana975Bold };
constexpr int kFontCount = 3;

constexpr int kAllPages = -1;

struct ControlRow {
    int id;
    ControlKind kind;
    const wchar_t* caption;  // check boxes: nullptr, the caption is the box's settings key
    Origin origin;
    int left, top, width, height;  // twips
    FontId font;
    int page;  // the tab that shows it, or kAllPages
};

struct TwipsRect {
    int left, top, width, height;
};

// The tabs' captions, tab 0 first. A doubled ampersand shows as one.
extern const wchar_t* const kTabCaptions[4];

// The whole table, in creation order.
const ControlRow* LayoutRows();
int LayoutRowCount();

// A row's place in the window's client area (the status label: within its panel).
TwipsRect ClientPlace(const ControlRow& row);

// The caption a row's control shows: the box's caption for check boxes.
const wchar_t* RowCaption(const ControlRow& row);

// A font's size in hundredths of a point: 675 is 6.75 pt.
int FontHundredthsOfPoint(FontId font);

// Twips to pixels at the screen's dots per inch (1440 twips an inch).
int TwipsToPixels(int twips, int dotsPerInch);
