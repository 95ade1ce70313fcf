#pragma once
// The Visual page's two handlers that set boxes, on the window through MainView: the
// mask group, whose boxes share one registry value and so move together, and "Program
// Default". Both save what they change in section "Visual" of settingsPath, or nothing
// when it is empty. They return false when a save failed, with the first failure's
// system error code in error.
#include <string>

#include "app/MainView.h"

// Boxes by their place in kBoxes that a policy sets (nullptr: none) are neither changed
// nor saved by either handler.

// Mouse button released over CheckVisual(index): keeps the mask group together and
// saves the clicked box (or the whole group).
bool VisualBoxReleased(MainView& view, int index, const std::wstring& settingsPath, unsigned long& error,
                       const bool* locked = nullptr);

// "Program Default": ticks all 17 boxes, then unticks 10, 13, 14, 15 and 16, saving each
// box as it goes and letting the window paint after each. Writes nothing to the registry.
bool ProgramDefault(MainView& view, const std::wstring& settingsPath, unsigned long& error,
                    const bool* locked = nullptr);
