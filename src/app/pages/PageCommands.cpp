#include "app/pages/PageCommands.h"

#include "app/pages/ControlIds.h"
#include "app/texts/PageTexts.h"

namespace {
using A = ButtonAction;

constexpr ButtonCommand kButtons[] = {
    {1, A::ApplyTweaks, 0},
    {2, A::SelectTab, 1},   // Welcome: Next
    {3, A::SelectTab, 2},   // General: Next
    {4, A::SelectTab, 3},   // Networking and Services: Next
    {5, A::SelectAll, 2},
    {6, A::UnselectAll, 2},
    {7, A::SelectTab, 2},   // Visual: Back
    {8, A::SelectTab, 1},   // Networking and Services: Back
    {9, A::SelectTab, 0},   // General: Back
    {10, A::SelectAll, 3},
    {11, A::UnselectAll, 3},
    {12, A::ProgramDefault, 3},
    {13, A::OpenBackupFolder, 0},
    {14, A::SelectAll, 1},
    {15, A::UnselectAll, 1},
};
static_assert(sizeof kButtons / sizeof kButtons[0] == kDcButtonCount, "every button has a command");

constexpr Category kGeneralPage[] = {Category::General};
constexpr Category kNetworkPage[] = {Category::Network, Category::Services};
constexpr Category kVisualPage[] = {Category::Visual};

// The left column's three links on each page, and the article link of tab 2.
struct LinkControl {
    int firstId;
    int lastId;
    Link link;
};
constexpr LinkControl kLinks[] = {
    {kIdImage5, kIdImage5 + 4, Link::HomePage},
    {kIdImage2, kIdImage2 + 4, Link::SocialPage},
    {kIdLabel7, kIdLabel7 + 4, Link::SocialPage},
    {kIdLabelNetworkTweaks, kIdLabelNetworkTweaks, Link::NetworkTweaks},
};
}  // namespace

const ButtonCommand* ButtonCommandOf(int dcButton) {
    for (const ButtonCommand& command : kButtons)
        if (command.dcButton == dcButton) return &command;
    return nullptr;
}

const Category* PageCategories(int page, int& count) {
    switch (page) {
    case 1: count = 1; return kGeneralPage;
    case 2: count = 2; return kNetworkPage;
    case 3: count = 1; return kVisualPage;
    }
    count = 0;
    return nullptr;
}

bool LinkOfControl(int controlId, Link& link) {
    for (const LinkControl& control : kLinks) {
        if (controlId < control.firstId || controlId > control.lastId) continue;
        link = control.link;
        return true;
    }
    return false;
}

const wchar_t* LinkAddress(Link link) {
    switch (link) {
    case Link::HomePage: return kHomePageUrl;
    case Link::SocialPage: return kSocialPageUrl;
    case Link::NetworkTweaks: return kNetworkTweaksUrl;
    }
    return L"";
}
