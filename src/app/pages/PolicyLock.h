#pragma once
// The boxes that the administrator's policy sets: shown as the policy sets them, locked,
// and kept so whatever reaches them. settings.ini keeps the user's own choice for them.
#include "app/MainView.h"
#include "settings/Policy.h"

// Sets and locks every box the policy names; the others stay as they are.
void LockPolicyBoxes(MainView& view, const PolicyBoxes& policy);

// True when the policy sets the box (any number outside the boxes: false).
bool SetByPolicy(const PolicyBoxes& policy, int box);

// A box the policy sets that changed anyway (a locked box takes no click, but other code
// may reach it) is put back as the policy sets it. True when the policy sets the box: the
// change is undone and nothing of it is to be saved.
bool KeepPolicyBox(MainView& view, const PolicyBoxes& policy, int box);
