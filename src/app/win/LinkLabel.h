#pragma once
// The labels that open an address act on the release of the mouse button over them,
// as the picture links do: a static control with SS_NOTIFY reports its click on the
// press, so a press dragged off the label would still open the browser.
#include <windows.h>

// From now on the label sends its parent WM_COMMAND with STN_CLICKED when the left
// button, pressed on it, is released over it, and no longer when it is pressed.
void ActOnRelease(HWND label);
