#pragma once
// One page of the tab strip, in the shape of the system's property sheets: a child
// dialog over the strip's display area that parents the page's own controls, so the tab
// strip only switches which page shows. As a control parent (WS_EX_CONTROLPARENT) its
// controls take part in the main window's Tab order and keys. Its background is the
// theme's tab texture, or the button face where there is no theme; the controls on it
// take their colours from it.
#include <windows.h>

class FontSet;

class TabPage {
public:
    TabPage() = default;
    ~TabPage();
    TabPage(const TabPage&) = delete;
    TabPage& operator=(const TabPage&) = delete;

    // Builds the page, hidden, over area (the tab strip's display area in the owner's
    // client pixels), with the controls of its layout rows. False when it cannot exist.
    bool Create(HWND owner, int page, const RECT& area, const FontSet& fonts, int dotsPerInchX, int dotsPerInchY);
    bool Built() const { return hwnd_ != nullptr; }
    HWND handle() const { return hwnd_; }
    // A control of the page by its identifier; nullptr before the page is built.
    HWND Control(int id) const { return hwnd_ ? GetDlgItem(hwnd_, id) : nullptr; }

private:
    static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void BuildControls(const RECT& area, const FontSet& fonts, int dotsPerInchX, int dotsPerInchY);
    INT_PTR OnControlColour(HDC dc, HWND control) const;
    bool OnSetCursor(HWND under, int hitTest) const;

    HWND hwnd_ = nullptr;
    int page_ = 0;
};
