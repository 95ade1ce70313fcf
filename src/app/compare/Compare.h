#pragma once
// What "Apply Tweaks" would write against what the PC holds, for the ticked categories:
// the one loop behind the preview and "/check". Reads only.
#include <functional>
#include <vector>

#include "app/TweakEngine.h"

// The rows of every ticked category in the apply's order; boxState gives a box's state
// by its place in kBoxes (the category boxes first).
std::vector<ResultRow> CompareTickedCategories(TweakEngine& engine, const std::function<int(int box)>& boxState);
