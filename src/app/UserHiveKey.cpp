#include "app/UserHiveKey.h"

bool IsUserHiveKeyName(const std::wstring& name) {
    static const std::wstring suffix = L"_Classes";
    if (name.size() <= 25) return false;
    return name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0;
}

std::wstring FindUserHiveKey(const std::vector<std::wstring>& names,
                             const std::function<void()>& afterEach) {
    std::wstring found;
    for (const auto& name : names) {
        if (IsUserHiveKeyName(name)) found = name;
        if (afterEach) afterEach();
    }
    return found;
}
