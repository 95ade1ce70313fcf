#pragma once
// An owner-drawn push button with a gradient face, as a window class of its own. To
// its parent it behaves like a BUTTON: WM_SETTEXT / WM_GETTEXT, WM_SETFONT /
// WM_GETFONT, BM_CLICK, and a WM_COMMAND with BN_CLICKED and its control identifier
// after a mouse click, Enter or Space. It shows a hover face while the mouse is over
// it, a pressed face while held down, a focus rectangle while it has the focus, and a
// greyed face while disabled. The style BS_DEFPUSHBUTTON gives it the accent face of
// the window's main command.
#include <windows.h>

constexpr wchar_t kGradientButtonClass[] = L"VelotuneButton";

// Registers the class once per process; true when it is registered afterwards.
bool RegisterGradientButton(HINSTANCE instance);

// Creates a visible child button that is a tab stop. place is in the parent's client
// pixels; font may be null (the default GUI font is used then).
HWND CreateGradientButton(HWND parent, int id, const wchar_t* caption, const RECT& place,
                          HFONT font, DWORD extraStyle = 0);
