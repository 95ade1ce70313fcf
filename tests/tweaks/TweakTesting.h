#pragma once
// What the category tests share: a runner that records instead of starting, a fresh
// interactive-user key under HKEY_USERS, and a table check of stored values.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RegProbe.h"
#include "tweaks/Tweaks.h"

struct StartedCommand {
    std::wstring file;
    std::wstring parameters;
};

// Records every start instead of starting; answers each with startsSucceed.
class RecordingRunner : public CommandRunner {
public:
    bool RunProgram(const std::wstring& file, const std::wstring& parameters) override {
        started.push_back({file, parameters});
        return startsSucceed;
    }
    std::vector<std::wstring> ParametersOf(const std::wstring& file) const;
    std::vector<StartedCommand> started;
    bool startsSucceed = true;
};

// One value that a category writes: the box that decides it, where it lies, and what
// it must hold when the box is ticked and when it is not.
struct Expectation {
    int box;
    HKEY root;
    std::wstring path;
    std::wstring name;
    Stored ticked;
    Stored unticked;
};

// The interactive user's key path of the tests: kTestUserKey followed by tail.
std::wstring UserPath(const std::wstring& tail);

// Checks every row against the registry; ticked(box) says which column applies.
void ExpectRows(const std::vector<Expectation>& rows, const std::function<bool(int box)>& ticked);

// Gives every test a fresh, empty user key under HKEY_USERS and removes it afterwards,
// so no later test program finds a user key left behind.
class UserHiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(DeleteTree(HKEY_USERS, kTestUserKey));
        ASSERT_TRUE(CreateTestKey(HKEY_USERS, kTestUserKey));
    }
    void TearDown() override { DeleteTree(HKEY_USERS, kTestUserKey); }

    RegistryRoutines registry;
    RecordingRunner runner;
    ApplyContext context{registry, runner, kTestUserKey, NoEvents, {}};
};

// A snapshot with every box set to the same state.
template <typename Snapshot>
Snapshot AllBoxes(int state) {
    Snapshot boxes{};
    boxes.fill(state);
    return boxes;
}

// A snapshot with the ticked boxes unticked and all others ticked.
template <typename Snapshot>
Snapshot Inverse(const Snapshot& boxes) {
    Snapshot inverse{};
    for (size_t i = 0; i < boxes.size(); ++i) inverse[i] = boxes[i] == 1 ? 0 : 1;
    return inverse;
}
