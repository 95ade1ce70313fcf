// The preview, the check and the apply's result rows against the real registry: what the
// appliers name, what the PC holds, and that reading it never writes.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "RegTestUtil.h"
#include "app/runs/CheckRun.h"
#include "app/compare/Rows.h"
#include "app/engine/RealTweakEngine.h"

namespace {

using regtest::kTestUserSid;

constexpr Category kAll[] = {Category::General, Category::Network, Category::Services,
                             Category::Visual};

BoxStates Boxes(Category, int state) {
    return [state](int) { return state; };
}

HKEY RootOf(const std::wstring& target, std::wstring& path) {
    static const struct {
        const wchar_t* name;
        HKEY root;
    } roots[] = {{L"HKEY_LOCAL_MACHINE\\", HKEY_LOCAL_MACHINE}, {L"HKEY_CURRENT_USER\\", HKEY_CURRENT_USER},
                 {L"HKEY_CLASSES_ROOT\\", HKEY_CLASSES_ROOT}, {L"HKEY_USERS\\", HKEY_USERS}};
    for (const auto& r : roots) {
        std::wstring prefix = r.name;
        if (target.compare(0, prefix.size(), prefix) == 0) {
            path = target.substr(prefix.size());
            return r.root;
        }
    }
    return nullptr;
}

// Everything a key holds: its values (type and bytes) and its subkeys' names, or a mark
// that it is not there.
std::wstring KeyContents(HKEY root, const std::wstring& path) {
    regtest::Key key;
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ | KEY_WOW64_64KEY, key.put()) != ERROR_SUCCESS)
        return L"<no key>";
    std::wstring text;
    for (DWORD i = 0;; ++i) {
        wchar_t name[512];
        DWORD nameLength = 512, type = 0, size = 4096;
        BYTE data[4096];
        if (RegEnumValueW(key.get(), i, name, &nameLength, nullptr, &type, data, &size) != ERROR_SUCCESS)
            break;
        text += std::wstring(name, nameLength) + L"=" + std::to_wstring(type) + L":";
        for (DWORD b = 0; b < size; ++b) text += std::to_wstring(data[b]) + L",";
        text += L"\n";
    }
    for (DWORD i = 0;; ++i) {
        wchar_t name[512];
        DWORD nameLength = 512;
        if (RegEnumKeyExW(key.get(), i, name, &nameLength, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        text += L"[" + std::wstring(name, nameLength) + L"]\n";
    }
    return text;
}

// Records each start instead of starting the tool; refuses the names in `refuse`.
class ToolRecorder : public CommandRunner {
public:
    bool RunProgram(const std::wstring& file, const std::wstring& parameters) override {
        started.push_back(file + L" " + parameters);
        return refuse.count(parameters) == 0;
    }
    std::vector<std::wstring> started;
    std::set<std::wstring> refuse;
};

class CompareTest : public ::testing::Test {
protected:
    void SetUp() override {
        regtest::DeleteTree(HKEY_USERS, kTestUserSid);
        regtest::DeleteTree(HKEY_USERS, std::wstring(kTestUserSid) + L"_Classes");
        ASSERT_TRUE(regtest::WriteText(HKEY_USERS, std::wstring(kTestUserSid) + L"\\Control Panel\\Desktop",
                                       L"DragFullWindows", L"1"));
        engine.SetUserHiveKey(kTestUserSid);
    }
    void TearDown() override { regtest::DeleteTree(HKEY_USERS, kTestUserSid); }

    // Every key that the rows of both states name, and each one's parent.
    std::set<std::wstring> NamedKeys() {
        std::set<std::wstring> keys;
        for (Category category : kAll)
            for (int state : {0, 1})
                for (const ResultRow& row : engine.Compare(category, Boxes(category, state))) {
                    if (IsCommandRow(row)) {
                        std::wstring service = row.target.substr(10, row.target.find(L" start=") - 10);
                        keys.insert(L"HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\" + service);
                        continue;
                    }
                    keys.insert(row.target);
                    keys.insert(row.target.substr(0, row.target.rfind(L'\\')));
                }
        return keys;
    }
    std::map<std::wstring, std::wstring> Snapshot(const std::set<std::wstring>& keys) {
        std::map<std::wstring, std::wstring> contents;
        for (const std::wstring& target : keys) {
            std::wstring path;
            HKEY root = RootOf(target, path);
            if (root) contents[target] = KeyContents(root, path);
        }
        return contents;
    }
    std::vector<ResultRow> Only(const std::vector<ResultRow>& rows, const wchar_t* result) {
        std::vector<ResultRow> out;
        for (const ResultRow& row : rows)
            if (row.result == result) out.push_back(row);
        return out;
    }

    ToolRecorder tools;
    RealTweakEngine engine{&tools};
};

TEST_F(CompareTest, ReadingEverythingLeavesTheRegistryAsItWas) {
    const std::set<std::wstring> keys = NamedKeys();
    ASSERT_GT(keys.size(), 40u);
    // Something in each kind of target that a write would change: a value the unticked
    // state deletes, a key it deletes, a value the ticked state writes.
    const std::wstring memory = L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management";
    ASSERT_TRUE(regtest::WriteDword(HKEY_LOCAL_MACHINE, memory, L"WriteWatch", 1));
    regtest::DeleteValue(HKEY_LOCAL_MACHINE, memory, L"LargeSystemCache");
    ASSERT_TRUE(regtest::WriteText(HKEY_CLASSES_ROOT, L"*\\shell\\open\\command", L"", L"notepad.exe %1"));
    const auto before = Snapshot(keys);

    for (Category category : kAll)
        for (int state : {0, 1}) engine.Compare(category, Boxes(category, state));
    int boxes[kBoxCount] = {1, 1, 1, 1};
    CheckSelection(engine, boxes);
    engine.SetUserHiveKey(L"");
    CheckSelection(engine, boxes);

    EXPECT_EQ(Snapshot(keys), before);
    EXPECT_TRUE(tools.started.empty());
    regtest::DeleteTree(HKEY_CLASSES_ROOT, L"*\\shell\\open");
}

TEST_F(CompareTest, PreviewListsExactlyWhatTheApplyThenChanges) {
    regtest::WriteDword(HKEY_LOCAL_MACHINE, L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management",
                        L"WriteWatch", 1);
    regtest::WriteDword(HKEY_LOCAL_MACHINE, L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management",
                        L"PagedPoolSize", 0);
    for (Category category : {Category::General, Category::Visual}) {
        for (int state : {1, 0}) {
            std::vector<ResultRow> preview = engine.Compare(category, Boxes(category, state));
            engine.Apply(category, Boxes(category, state));
            std::vector<ResultRow> applied = engine.TakeApplyRows();
            ASSERT_EQ(applied.size(), preview.size());
            for (size_t i = 0; i < preview.size(); ++i) {
                const ResultRow& p = preview[i];
                const ResultRow& a = applied[i];
                EXPECT_EQ(a.target, p.target);
                EXPECT_EQ(a.tweak, p.tweak);
                EXPECT_EQ(a.before, p.before) << p.target;
                EXPECT_EQ(a.after, p.after) << p.target;
                const std::wstring expected = p.result == L"differs" ? L"changed" : L"unchanged";
                EXPECT_EQ(a.result, expected) << p.target << " " << state;
            }
            // Once applied, the same selection matches everywhere.
            for (const ResultRow& row : engine.Compare(category, Boxes(category, state)))
                EXPECT_EQ(row.result, L"matches") << row.target;
        }
    }
    regtest::DeleteTree(HKEY_CLASSES_ROOT, L"*\\shell\\open");
}

TEST_F(CompareTest, RowsSayWhatEachTargetHoldsAndWants) {
    const std::wstring mm = L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management";
    regtest::WriteDword(HKEY_LOCAL_MACHINE, mm, L"WriteWatch", 1);
    regtest::WriteText(HKEY_LOCAL_MACHINE, mm, L"LargeSystemCache", L"1");  // a string where a dword belongs
    std::vector<ResultRow> rows = engine.Compare(Category::General, Boxes(Category::General, 0));
    std::map<std::wstring, ResultRow> byTarget;
    for (const ResultRow& row : rows) byTarget[row.target] = row;
    const std::wstring prefix = L"HKEY_LOCAL_MACHINE\\" + mm + L"\\";

    const ResultRow& writeWatch = byTarget[prefix + L"WriteWatch"];
    EXPECT_EQ(writeWatch.before, L"dword:00000001");
    EXPECT_EQ(writeWatch.after, L"absent");
    EXPECT_EQ(writeWatch.result, L"differs");
    EXPECT_EQ(writeWatch.category, L"General");
    EXPECT_EQ(writeWatch.tweak, L"Memory Tweaks - Cuts Down How Often Windows Accesses The Hard Drive");

    const ResultRow& cache = byTarget[prefix + L"LargeSystemCache"];
    EXPECT_EQ(cache.before, L"\"1\"");
    EXPECT_EQ(cache.after, L"dword:00000000");
    EXPECT_EQ(cache.result, L"differs");

    const ResultRow& perUser = byTarget[L"HKEY_USERS\\" + std::wstring(kTestUserSid) +
                                        L"\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced\\SeparateProcess"];
    EXPECT_EQ(perUser.before, L"absent");
    EXPECT_EQ(perUser.result, L"differs");

    const ResultRow& key = byTarget[L"HKEY_CLASSES_ROOT\\*\\shell\\open"];
    EXPECT_EQ(key.after, L"absent");

    regtest::DeleteValue(HKEY_LOCAL_MACHINE, mm, L"LargeSystemCache");
}

TEST_F(CompareTest, ServicesReadTheirStartTypeOrSayNotInstalled) {
    const std::wstring services = L"SYSTEM\\CurrentControlSet\\Services\\";
    regtest::DeleteTree(HKEY_LOCAL_MACHINE, services + L"DPS");
    regtest::DeleteTree(HKEY_LOCAL_MACHINE, services + L"SSDPSRV");
    regtest::DeleteTree(HKEY_LOCAL_MACHINE, services + L"WerSvc");
    ASSERT_TRUE(regtest::WriteDword(HKEY_LOCAL_MACHINE, services + L"DPS", L"Start", 2));
    ASSERT_TRUE(regtest::WriteDword(HKEY_LOCAL_MACHINE, services + L"DPS", L"DelayedAutostart", 1));
    ASSERT_TRUE(regtest::WriteDword(HKEY_LOCAL_MACHINE, services + L"SSDPSRV", L"Start", 4));

    std::map<std::wstring, ResultRow> byTarget;
    for (const ResultRow& row : engine.Compare(Category::Services, Boxes(Category::Services, 0)))
        byTarget[row.target] = row;
    const struct {
        const wchar_t* target;
        const wchar_t* before;
        const wchar_t* result;
    } cases[] = {
        {L"sc config DPS start= auto", L"delayed-auto", L"matches"},
        {L"sc config SSDPSRV start= demand", L"disabled", L"differs"},
        {L"sc config WerSvc start= demand", L"not installed", L"not installed"},
    };
    for (const auto& c : cases) {
        const ResultRow& row = byTarget[c.target];
        EXPECT_EQ(row.before, c.before) << c.target;
        EXPECT_EQ(row.result, c.result) << c.target;
    }
    for (const wchar_t* name : {L"DPS", L"SSDPSRV"}) regtest::DeleteTree(HKEY_LOCAL_MACHINE, services + name);

    // The network shell's settings are never guessed.
    for (const ResultRow& row : engine.Compare(Category::Network, Boxes(Category::Network, 1))) {
        if (IsCommandRow(row)) {
            EXPECT_EQ(row.result, L"not checked") << row.target;
        }
    }
    EXPECT_TRUE(tools.started.empty()) << "a comparison starts nothing";
}

TEST_F(CompareTest, CheckSaysOneBeforeZeroAfterAndTwoWithoutTheUserKey) {
    int boxes[kBoxCount] = {1, 0, 0, 1};  // General and Visual, every tweak unticked
    regtest::WriteDword(HKEY_LOCAL_MACHINE, L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management",
                        L"WriteWatch", 1);
    EXPECT_EQ(CheckSelection(engine, boxes).exitCode, 1);
    for (Category category : {Category::General, Category::Visual}) engine.Apply(category, Boxes(category, 0));
    engine.TakeApplyRows();
    CheckOutcome after = CheckSelection(engine, boxes);
    EXPECT_EQ(after.exitCode, 0);
    EXPECT_TRUE(Only(after.rows, L"differs").empty());

    engine.SetUserHiveKey(L"");
    CheckOutcome noUser = CheckSelection(engine, boxes);
    EXPECT_EQ(noUser.exitCode, 2);
    EXPECT_EQ(Only(noUser.rows, L"unreadable").size(), 14u) << "13 Visual values and SeparateProcess";
}

TEST_F(CompareTest, AKeyThatMayNotBeOpenedIsUnreadableAndSaysTwo) {
    int boxes[kBoxCount] = {0, 0, 0, 1};  // Visual, every box unticked
    engine.Apply(Category::Visual, Boxes(Category::Visual, 0));
    engine.TakeApplyRows();
    ASSERT_EQ(CheckSelection(engine, boxes).exitCode, 0);

    const std::wstring desktop = std::wstring(kTestUserSid) + L"\\Control Panel\\Desktop";
    regtest::RestrictedKey locked(HKEY_USERS, desktop, KEY_SET_VALUE);
    ASSERT_TRUE(locked.active());
    CheckOutcome outcome = CheckSelection(engine, boxes);
    EXPECT_EQ(outcome.exitCode, 2);
    // DragFullWindows, UserPreferencesMask, FontSmoothing, SmoothScroll; not WindowMetrics below it.
    std::vector<ResultRow> unreadable = Only(outcome.rows, L"unreadable");
    ASSERT_EQ(unreadable.size(), 4u);
    for (const ResultRow& row : unreadable) {
        EXPECT_NE(row.target.find(L"\\Control Panel\\Desktop\\"), std::wstring::npos) << row.target;
        EXPECT_EQ(row.before, L"");
    }
}

TEST_F(CompareTest, ApplyRowsSayRefusedWhereTheWriteDidNotTake) {
    engine.SetUserHiveKey(L"");  // per-user paths cannot be written without the user's key
    engine.Apply(Category::Visual, Boxes(Category::Visual, 0));
    std::vector<ResultRow> rows = engine.TakeApplyRows();
    ASSERT_EQ(rows.size(), 13u);
    for (const ResultRow& row : rows) EXPECT_EQ(row.result, L"refused") << row.target;
    EXPECT_TRUE(engine.TakeApplyRows().empty()) << "taken rows are gone";
}

TEST_F(CompareTest, CommandRowsSayWhetherTheToolStarted) {
    tools.refuse.insert(L"config DPS start= auto");
    engine.Apply(Category::Services, Boxes(Category::Services, 0));
    std::vector<ResultRow> rows = engine.TakeApplyRows();
    ASSERT_EQ(rows.size(), tools.started.size());
    ASSERT_EQ(rows.size(), 15u);
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].target, tools.started[i]);
        EXPECT_EQ(rows[i].category, L"Services");
        const bool refused = rows[i].target == L"sc config DPS start= auto";
        EXPECT_EQ(rows[i].result, refused ? L"not started" : L"started") << rows[i].target;
    }
    EXPECT_EQ(rows[0].after, L"auto");
    EXPECT_EQ(rows[0].tweak, L"Search Indexer - Disabled");
}

}  // namespace
