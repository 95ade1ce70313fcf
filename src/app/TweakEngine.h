#pragma once
// Everything the logic asks of the layers below the window: the registry's user keys,
// the backup writer and the four appliers. One real implementation calls them; the
// logic tests use a recording double.
#include <functional>
#include <string>
#include <vector>

#include "app/Boxes.h"
#include "app/ResultRow.h"
#include "tweaks/ServiceDefaults.h"
#include "tweaks/Tweaks.h"

struct RestoreFiles;
struct RestoreOutcome;

// The state of one box of a category by its index from 0, read when it is asked for:
// an applier asks as it comes to each box.
using BoxStates = std::function<int(int index)>;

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

    // Writes folder\VLT_Backup_Services.reg. True when the file is in place afterwards.
    virtual bool CreateServicesBackup(const std::wstring& folder) = 0;
    // Reads and checks both backup files of the folder. Empty when both are taken,
    // otherwise the message that says why nothing can be restored.
    virtual std::wstring LoadBackup(const std::wstring& folder, RestoreFiles& files) = 0;
    // Writes back every value and start type that the files record.
    virtual RestoreOutcome Restore(const RestoreFiles& files) = 0;

    // Applies one category, reading each box when its turn comes.
    virtual ApplyResult Apply(Category category, const BoxStates& boxes) = 0;

    // What applying one category with these box states would write against what the PC
    // holds, one row per value, key and command, through the appliers themselves. Writes
    // nothing and starts nothing.
    virtual std::vector<ResultRow> Compare(Category category, const BoxStates& boxes) = 0;
    // The rows of everything applied since the last call: Before as read before the first
    // write to each target, After as read now.
    virtual std::vector<ResultRow> TakeApplyRows() = 0;
    // Remote Registry's start type on a fresh install of the running Windows, which an
    // unticked box gives back and the description names.
    virtual StartType RemoteRegistryDefault() = 0;
    // What the running Windows makes of one box (index from 0): its notes of no effect
    // and of risk, each once.
    virtual std::vector<Note> NotesOf(Category category, int box) = 0;
};
