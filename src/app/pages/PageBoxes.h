#pragma once
// Boxes set and saved from the pages: one box the user changed, and a page's "Select All"
// and "Unselect All". Each saves into settingsPath (nothing when it is empty) and returns
// false when a save failed, with the first failure's system error code in error. Boxes
// by their place in kBoxes that a policy sets (locked; nullptr: none) are neither changed
// nor saved.
#include <string>

#include "app/MainView.h"

// The user changed a box, or released the mouse over it: it is saved as it stands (a
// Visual box with its mask group).
bool SaveChangedBox(MainView& view, int box, const std::wstring& settingsPath, unsigned long& error,
                    const bool* locked = nullptr);

// Sets every tweak box of the page to state. Each box is set, saved and followed by a
// turn of the message loop on its own, so a failing write costs only that box; the
// category boxes are never part of a page.
bool SetPageBoxes(MainView& view, int page, int state, const std::wstring& settingsPath, unsigned long& error,
                  const bool* locked = nullptr);
