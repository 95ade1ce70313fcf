#pragma once
// The pieces the main window is made of: its fonts, the push buttons and the navy
// status panel.
#include <windows.h>

#include "app/Layout.h"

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

// Every push button of the window is made here, so the kind of button changes in one place.
HWND CreatePushButton(HWND parent, int id, const wchar_t* caption, const RECT& place, HFONT font);

// The status panel: a thin-bordered navy panel whose one label shows white text.
bool RegisterStatusPanelClass(HINSTANCE instance);
HWND CreateStatusPanel(HWND parent, int id, const RECT& place);

// A place in twips as pixels at the given dots per inch, as left, top, right, bottom.
RECT PixelPlace(const TwipsRect& place, int dotsPerInchX, int dotsPerInchY);

// Sends the font to the control without redrawing it.
void SetControlFont(HWND control, HFONT font);
