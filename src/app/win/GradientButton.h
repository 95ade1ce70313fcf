#pragma once
// The window's push buttons: real BUTTON controls with BS_OWNERDRAW, so the keyboard,
// the focus, BN_CLICKED and the accessibility role of a push button come from the
// system. Their parent paints the gradient face in WM_DRAWITEM through
// DrawGradientButton: a hover face while the mouse is over the button (tracked by a
// subclass), a pressed face while held down, a focus rectangle while it has the focus
// and a greyed face while disabled. The accent face marks the window's main command.
#include <windows.h>

// Creates a visible child button that is a tab stop. place is in the parent's client
// pixels; font may be null (the default GUI font is used then).
HWND CreateGradientButton(HWND parent, int id, const wchar_t* caption, const RECT& place, HFONT font,
                          bool accent = false);

// The answer to WM_DRAWITEM: paints the face of one of our buttons and returns true;
// false for any other control.
bool DrawGradientButton(const DRAWITEMSTRUCT& item);
