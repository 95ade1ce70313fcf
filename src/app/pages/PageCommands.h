#pragma once
// What the page buttons (dcButton1 to dcButton15) and the links of the pages do, as
// tables: the window hands a click over by number, the logic looks the command up.
#include "app/Boxes.h"

enum class ButtonAction { ApplyTweaks, SelectTab, SelectAll, UnselectAll, ProgramDefault, OpenBackupFolder };

struct ButtonCommand {
    int dcButton;
    ButtonAction action;
    int argument;  // SelectTab: the tab it selects; SelectAll / UnselectAll: their page
};

// The command of dcButton<number>; nullptr for a number that names no button.
const ButtonCommand* ButtonCommandOf(int dcButton);

// The categories whose boxes a page's selection commands set, in their order; count
// receives how many (0 for a page without boxes).
const Category* PageCategories(int page, int& count);

enum class Link { HomePage, SocialPage, NetworkTweaks };

// The link that a control of the window opens; false when the control is no link.
bool LinkOfControl(int controlId, Link& link);

// The web address a link opens.
const wchar_t* LinkAddress(Link link);
