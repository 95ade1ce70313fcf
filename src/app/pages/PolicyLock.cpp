#include "app/pages/PolicyLock.h"

void LockPolicyBoxes(MainView& view, const PolicyBoxes& policy) {
    for (int box = 0; box < kBoxCount; ++box) {
        if (!policy.set[box]) continue;
        view.SetBox(box, policy.state[box]);
        view.LockBox(box);
    }
}

bool SetByPolicy(const PolicyBoxes& policy, int box) { return box >= 0 && box < kBoxCount && policy.set[box]; }

bool KeepPolicyBox(MainView& view, const PolicyBoxes& policy, int box) {
    if (!SetByPolicy(policy, box)) return false;
    view.SetBox(box, policy.state[box]);
    return true;
}
