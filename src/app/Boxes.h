#pragma once
// The 52 check boxes by their place in the settings table (kBoxes): the four category
// boxes Check1 to Check4 first, then the tweak boxes of each category from index 0 up.
#include "settings/Settings.h"

enum class Category { General, Network, Services, Visual };
constexpr int kCategoryCount = 4;
// The order in which the categories are applied, compared and checked.
constexpr Category kCategoryOrder[kCategoryCount] = {Category::General, Category::Network,
                                                     Category::Services, Category::Visual};

constexpr int kFirstGeneralBox = kMainBoxCount;
constexpr int kFirstNetworkBox = kFirstGeneralBox + kGeneralBoxCount;
constexpr int kFirstServicesBox = kFirstNetworkBox + kNetworkBoxCount;
constexpr int kFirstVisualBox = kFirstServicesBox + kServicesBoxCount;
static_assert(kFirstVisualBox + kVisualBoxCount == kBoxCount, "every box has a place");

// The category box (Check1 to Check4) that switches a category on.
constexpr int CategorySwitchBox(Category category) { return static_cast<int>(category); }

constexpr int FirstBoxOf(Category category) {
    return category == Category::General    ? kFirstGeneralBox
           : category == Category::Network  ? kFirstNetworkBox
           : category == Category::Services ? kFirstServicesBox
                                            : kFirstVisualBox;
}

constexpr int BoxCountOf(Category category) {
    return category == Category::General    ? kGeneralBoxCount
           : category == Category::Network  ? kNetworkBoxCount
           : category == Category::Services ? kServicesBoxCount
                                            : kVisualBoxCount;
}

constexpr bool IsVisualBox(int box) { return box >= kFirstVisualBox && box < kBoxCount; }
