#pragma once
// Everything the logic asks of the layers below the window: the registry's user keys,
// the backup writer and the four appliers. One real implementation calls them; the
// logic tests use a recording double.
#include <functional>
#include <string>
#include <vector>

#include "app/Boxes.h"
#include "tweaks/Tweaks.h"

// The states of one category's boxes at the moment they were read, index 0 first.
using BoxStates = std::vector<int>;

class TweakEngine {
public:
    virtual ~TweakEngine() = default;

    // The names of the keys directly under HKEY_USERS, in the registry's own order.
    virtual std::vector<std::wstring> UserKeyNames() = 0;
    // The user's key that the appliers and the backup address; may be empty.
    virtual void SetUserHiveKey(const std::wstring& userHiveKey) = 0;

    // Writes folder\VLT_Backup.reg. True when the file is in place afterwards.
    virtual bool CreateRegistryBackup(const std::wstring& folder,
                                      const std::function<void(const std::wstring&)>& setStatus) = 0;

    // Applies one category for the given box states.
    virtual ApplyResult Apply(Category category, const BoxStates& boxes) = 0;
};
