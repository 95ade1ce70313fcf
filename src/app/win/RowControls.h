#pragma once
// The controls of the layout rows and what they are made with: the window's fonts, the
// push buttons and the navy status panel.
#include <windows.h>

#include "app/pages/Layout.h"

// The window's fonts at the screen's dots per inch; deleted with the set.
class FontSet {
public:
    explicit FontSet(int dotsPerInchY);
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;
    HFONT Get(FontId font) const { return fonts_[static_cast<int>(font)]; }

private:
    HFONT fonts_[kFontCount] = {};
};

// Registers the window classes of our own controls (pictures, status panel).
bool RegisterControlClasses(HINSTANCE instance);

// Creates the control of one layout row in parent, whose client area begins at origin
// (in the main window's client pixels). Visible, except the status panel. The status
// label goes into the status panel, which must exist by then.
HWND CreateRowControl(HWND parent, const ControlRow& row, const FontSet& fonts, int dotsPerInchX, int dotsPerInchY,
                      POINT origin);

// Every push button of the window is made here, so the kind of button changes in one place.
HWND CreatePushButton(HWND parent, int id, const wchar_t* caption, const RECT& place, HFONT font);

// The status panel: a thin-bordered navy panel whose one label shows white text.
HWND CreateStatusPanel(HWND parent, int id, const RECT& place);

// Narrows a line's box to its caption and lets the line start right after it, so the
// line joins the text whatever the font's size on this screen.
void FitJoinedLine(HWND parent, const ControlRow& line);

// A place in twips as pixels at the given dots per inch, as left, top, right, bottom.
RECT PixelPlace(const TwipsRect& place, int dotsPerInchX, int dotsPerInchY);

// Sends the font to the control without redrawing it.
void SetControlFont(HWND control, HFONT font);
