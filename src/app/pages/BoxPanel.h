#pragma once
// The description panel of the pages: the text of the box under the mouse, with what the
// running Windows makes of its tweak and whether the administrator's policy sets it.
#include <string>

#include "app/TweakEngine.h"
#include "app/texts/Descriptions.h"
#include "settings/Policy.h"

// The panel's "On this Windows: " line of a tweak box, empty where there is no note and
// for any other number.
std::wstring OnThisWindowsOf(TweakEngine& engine, int box);

// The panel's text for the box (see PanelText). False when the panel keeps what it shows:
// a category box, or any other number, that the policy does not set.
bool BoxPanelText(const BoxDescriptions& descriptions, TweakEngine& engine, const PolicyBoxes& policy, int box,
                  std::wstring& text);
