// Every value that an applier can change is one that the backup records: an import of
// the backup could not bring back any other.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

#include "BackupTestSupport.h"
#include "tweaks/Catalogue.h"

namespace {

// A value by its root, key path and name, the last two in lower case (the registry
// ignores letter case: "lanmanserver" and "LanmanServer" are one key).
using ValueId = std::tuple<LONG, std::wstring, std::wstring>;
using Values = std::map<ValueId, RawValue>;

std::wstring Lower(std::wstring text) {
    for (wchar_t& c : text) c = static_cast<wchar_t>(towlower(c));
    return text;
}

std::wstring PathOf(const KeyDef& key) {
    return (key.root == kHkeyUsers ? std::wstring(kTestUserKey) : std::wstring()) + key.parent + L"\\" + key.name;
}

// Every value directly under the key, as stored.
void AddValuesOf(LONG root, const std::wstring& path, Values& values) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(RootKeyHandle(root), path.c_str(), 0, KEY_READ | KEY_WOW64_64KEY, &key) != ERROR_SUCCESS)
        return;
    std::vector<std::wstring> names;
    for (DWORD index = 0;; ++index) {
        wchar_t name[16384];
        DWORD length = 16384;
        if (RegEnumValueW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        names.emplace_back(name, length);
    }
    RegCloseKey(key);
    for (const std::wstring& name : names)
        values[ValueId{root, Lower(path), Lower(name)}] = ReadRaw(root, path, name);
}

// The keys that the General, Networking and Visual catalogues name (Services writes no
// value: its tools are commands).
std::vector<KeyDef> CatalogueKeys() {
    std::vector<KeyDef> keys;
    for (const auto& category : {GeneralKeys(), NetworkKeys(), VisualKeys()})
        keys.insert(keys.end(), category.begin(), category.end());
    return keys;
}

Values Snapshot(const std::vector<KeyDef>& keys) {
    Values values;
    for (const KeyDef& key : keys) AddValuesOf(key.root, PathOf(key), values);
    return values;
}

// Every value that is not the same in both, or is in only one of them.
std::set<ValueId> Changed(const Values& before, const Values& after) {
    std::set<ValueId> changed;
    for (const auto& [id, value] : before) {
        auto found = after.find(id);
        if (found == after.end() || found->second != value) changed.insert(id);
    }
    for (const auto& entry : after)
        if (!before.count(entry.first)) changed.insert(entry.first);
    return changed;
}

std::set<ValueId> BackupEntryIds() {
    std::set<ValueId> ids;
    for (const BackupEntry& entry : kBackupEntries)
        ids.insert(ValueId{entry.root, Lower(TestKeyPath(entry)), Lower(entry.valueName)});
    return ids;
}

class NoCommands : public CommandRunner {
public:
    bool RunProgram(const std::wstring&, const std::wstring&) override { return true; }
};

TEST(BackupCoverage, EveryValueThatTheAppliersChangeIsABackupEntry) {
    RecordedValuesGuard guard;
    FreshUserKey userKey;
    ASSERT_TRUE(userKey.created());
    // Box 12 unticked deletes the two keys of "Edit With Notepad" whole, by design, and
    // with them any other value they hold: the backup records their default values only.
    const std::wstring open = L"*\\shell\\open";
    const std::wstring command = L"*\\shell\\open\\command";
    const std::set<std::pair<LONG, std::wstring>> deletedWhole = {{kHkeyClassesRoot, Lower(open)},
                                                                  {kHkeyClassesRoot, Lower(command)}};
    ASSERT_TRUE(WriteRaw(kHkeyClassesRoot, open, L"Extra", Sz(L"x")));
    ASSERT_TRUE(WriteRaw(kHkeyClassesRoot, command, L"Extra", Sz(L"x")));

    const std::vector<KeyDef> keys = CatalogueKeys();
    const Values start = Snapshot(keys);
    RegistryRoutines registry;
    NoCommands runner;
    ApplyContext context{registry, runner, kTestUserKey, NoEvents, {}};
    std::vector<Values> states = {start};
    // The unticked data differ by Windows: every Windows whose defaults differ, both states.
    const WindowsVersion windowsVersions[] = {
        {5, 1, VER_NT_WORKSTATION, 2600, false},  // 32-bit XP
        {5, 2, VER_NT_SERVER, 3790, false},       // 32-bit Server 2003
        {6, 1, VER_NT_WORKSTATION, 7601, true},   // 7
        {10, 0, VER_NT_SERVER, 14393, true},      // Server 2016
    };
    for (const WindowsVersion& windows : windowsVersions) {
        context.windows = windows;
        for (int state : {1, 0}) {
            const BoxReader every = [state](int) { return state; };
            SetGeneralTweaks(every, context);
            SetNetworkTweaks(every, context);
            SetServiceTweaks(every, context);
            SetVisualEffects(every, context);
            states.push_back(Snapshot(keys));
        }
    }

    std::set<ValueId> changed;
    for (size_t i = 1; i < states.size(); ++i) {
        const std::set<ValueId> step = Changed(states[i - 1], states[i]);
        changed.insert(step.begin(), step.end());
    }
    const std::set<ValueId> recorded = BackupEntryIds();
    size_t checked = 0;
    size_t byDesign = 0;
    for (const ValueId& id : changed) {
        const auto& [root, path, name] = id;
        if (!name.empty() && deletedWhole.count({root, path})) {
            ++byDesign;
            continue;
        }
        ++checked;
        EXPECT_TRUE(recorded.count(id)) << "changed but not in the backup: " << testing::PrintToString(path)
                                        << " value " << testing::PrintToString(name);
    }
    // The check saw the tweaks at work, and the keys deleted whole took their other values.
    EXPECT_GE(checked, 40u);
    EXPECT_EQ(byDesign, 2u);
}

}  // namespace
