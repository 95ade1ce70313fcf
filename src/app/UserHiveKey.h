#pragma once
// The interactive user's key directly under HKEY_USERS, named by the user's security
// identifier. The system's own short keys and the user's "_Classes" key do not count.
#include <functional>
#include <string>
#include <vector>

// Longer than 25 characters and not ending in "_Classes".
bool IsUserHiveKeyName(const std::wstring& name);

// The last qualifying name in the order given; empty when none qualifies. afterEach, when
// given, runs after each name has been looked at (start-up lets messages through there).
std::wstring FindUserHiveKey(const std::vector<std::wstring>& names,
                             const std::function<void()>& afterEach = nullptr);
