#pragma once
// The body of the tab strip and the colours of the controls that stand on it. The
// controls are siblings of the tab strip, not its children, so they cannot take their
// background from it: the tab strip is painted here with one flat page colour inside
// its frame (the colour its own theme, or the classic look, gives the middle of the
// page), and every control on a page is given that colour as its background. Themed
// or not, labels, boxes and pictures then sit on the page without grey patches.
#include <windows.h>

#include "app/Layout.h"
#include "app/win/GdiHolders.h"

// Group boxes leave their middle unpainted, so a page change would leave the old page's
// pixels in them: from now on the frame fills its middle with the brush its parent
// gives it (WM_CTLCOLORSTATIC) before it draws its border and caption.
void FillFrameBackground(HWND frame);

class PageBody {
public:
    PageBody() = default;
    ~PageBody();
    PageBody(const PageBody&) = delete;
    PageBody& operator=(const PageBody&) = delete;

    // Takes over the painting of the tab strip and reads its page colour.
    void Attach(HWND tab);
    // Reads the page colour again, after a change of theme or system colours.
    void Refresh();

    // The answer to WM_CTLCOLORSTATIC / WM_CTLCOLORBTN for a control of the layout:
    // text colour and background set on dc, and the brush to fill with.
    HBRUSH ControlColour(HDC dc, const ControlRow& row) const;

    COLORREF PageColour() const { return pageColour_; }

private:
    static LRESULT CALLBACK TabProc(HWND tab, UINT message, WPARAM wParam, LPARAM lParam);
    // The tab strip as it draws itself, with the flat page colour inside its frame.
    void Paint(HDC dc) const;
    RECT DisplayArea() const;

    HWND tab_ = nullptr;
    WNDPROC tabProc_ = nullptr;
    COLORREF pageColour_ = GetSysColor(COLOR_BTNFACE);
    GdiObject<HBRUSH> pageBrush_;
};
