#pragma once
// Every control identifier of the main window, in one place. The window, its layout
// table and the test driver that finds controls by identifier all use these.
#include "app/Boxes.h"

enum ControlId : int {
    kIdXTab1 = 100,
    kIdTextInfo = 101,
    kIdStatus = 102,
    kIdLabelStatus = 103,  // a child of the status panel
    kIdFrameNetworking = 110,
    kIdFrameServices = 111,

    // The 52 check boxes, in kBoxes order: Check1 to Check4, then each category's boxes.
    kIdCheck1 = 1000,
    kIdCheckGeneralTweaks = kIdCheck1 + kFirstGeneralBox,
    kIdCheckNetworkingTweaks = kIdCheck1 + kFirstNetworkBox,
    kIdCheckServicesTweaks = kIdCheck1 + kFirstServicesBox,
    kIdCheckVisual = kIdCheck1 + kFirstVisualBox,
    kIdLastBox = kIdCheck1 + kBoxCount - 1,

    // dcButton1 to dcButton15: kIdDcButton + n.
    kIdDcButton = 2000,
    kIdApplyTweaks = kIdDcButton + 1,
};

constexpr int BoxControlId(int box) { return kIdCheck1 + box; }
constexpr bool IsBoxControlId(int id) { return id >= kIdCheck1 && id <= kIdLastBox; }
constexpr int BoxOfControlId(int id) { return id - kIdCheck1; }
