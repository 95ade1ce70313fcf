#pragma once
// Every control identifier of the main window, in one place. The window, its layout
// table and the test driver that finds controls by identifier all use these.
#include "app/Boxes.h"

enum ControlId : int {
    kIdPage = 90,  // + the page's tab index: the window that holds a page's controls
    kIdXTab1 = 100,
    kIdTextInfo = 101,
    kIdStatus = 102,
    kIdLabelStatus = 103,  // a child of the status panel
    kIdFrameNetworking = 110,
    kIdFrameServices = 111,

    // Welcome page texts.
    kIdWelcomeSystems = 120,
    kIdWelcomeIntro = 121,
    kIdWelcomeParagraph = 122,
    kIdWelcomeBackup = 123,

    // The left column, one element per page: + the element's index (0, 1, 2 and 4 in
    // tab order, as the link handlers know them).
    kIdPicture = 200,           // the page illustration
    kIdNetworkPicture = 210,    // the Networking and Services page's second picture
    kIdMoreProgramsText = 220,  // "More FREE programs can be found at:"
    kIdImage5 = 230,            // the maker's logo
    kIdImage2 = 240,            // the social-network icon
    kIdLabel7 = 250,            // "Follow Corvalen on Facebook"

    kIdLabelNetworkTweaks = 260,

    // Visual page: the two notes and the lines that join the mask group to its note.
    kIdMaskNote = 270,
    kIdGlassNote = 271,
    kIdMaskLineVertical = 280,
    kIdMaskLineToNote = 281,
    kIdMaskLine = 282,  // + the box's place in the mask group (0 to 6)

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

constexpr int kDcButtonCount = 15;

constexpr int BoxControlId(int box) { return kIdCheck1 + box; }
constexpr bool IsBoxControlId(int id) { return id >= kIdCheck1 && id <= kIdLastBox; }
constexpr int BoxOfControlId(int id) { return id - kIdCheck1; }

constexpr int DcButtonId(int number) { return kIdDcButton + number; }
constexpr bool IsDcButtonId(int id) { return id > kIdDcButton && id <= kIdDcButton + kDcButtonCount; }
constexpr int DcButtonOfId(int id) { return id - kIdDcButton; }

// The left column's elements by page: Image5(0), Image5(1), Image5(2), Image5(4).
constexpr int kLeftColumnIndex[4] = {0, 1, 2, 4};
