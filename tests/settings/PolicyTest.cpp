#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>

#include "RegTestUtil.h"
#include "registry/RegistryRoutines.h"
#include "settings/Policy.h"

namespace {

// A policy key of the test's own, so cases never meet a policy that another test left.
class PolicyKey {
public:
    PolicyKey() {
        static int counter = 0;
        path_ = L"SOFTWARE\\VelotuneTest\\Policy_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
                std::to_wstring(++counter);
        regtest::DeleteTree(HKEY_LOCAL_MACHINE, path_);
    }
    ~PolicyKey() { regtest::DeleteTree(HKEY_LOCAL_MACHINE, path_); }
    const std::wstring& path() const { return path_; }
    std::wstring Section(const BoxInfo& box) const { return path_ + L"\\" + box.section; }
    void Dword(const BoxInfo& box, DWORD value) const {
        ASSERT_TRUE(regtest::WriteDword(HKEY_LOCAL_MACHINE, Section(box), box.caption, value));
    }

private:
    std::wstring path_;
};

TEST(PolicyValue, OnlyADwordOfZeroOrOneCounts) {
    const DWORD one = 1, zero = 0, two = 2, minus = 0xFFFFFFFF;
    const unsigned long long wide = 1;
    const wchar_t text[] = L"1";
    struct Case {
        const char* name;
        DWORD type;
        const void* data;
        size_t size;
        bool valid;
        int state;
    } cases[] = {
        {"dword 1", REG_DWORD, &one, 4, true, 1},
        {"dword 0", REG_DWORD, &zero, 4, true, 0},
        {"dword 2", REG_DWORD, &two, 4, false, 7},
        {"dword -1", REG_DWORD, &minus, 4, false, 7},
        {"text 1", REG_SZ, text, sizeof text, false, 7},
        {"binary 1", REG_BINARY, &one, 4, false, 7},
        {"qword 1", REG_QWORD, &wide, 8, false, 7},
        {"short dword", REG_DWORD, &one, 2, false, 7},
        {"big-endian dword", REG_DWORD_BIG_ENDIAN, &one, 4, false, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int state = 7;
        EXPECT_EQ(ParsePolicyValue(c.type, static_cast<const unsigned char*>(c.data), c.size, state), c.valid);
        EXPECT_EQ(state, c.state);
    }
}

TEST(Policy, WithoutTheKeyNothingIsSet) {
    PolicyKey key;
    RegistryRoutines registry;
    EXPECT_EQ(ReadPolicy(registry, key.path()).Count(), 0);
    // The real key is absent in the test prefix too.
    EXPECT_EQ(ReadPolicy(registry).Count(), 0);
}

TEST(Policy, ReadsEachBoxByItsSectionAndKeyAndIgnoresWhatIsNoBoxState) {
    PolicyKey key;
    const BoxInfo& general5 = GeneralBoxInfo()[5];    // with its doubled ampersand
    const BoxInfo& general12 = GeneralBoxInfo()[12];  // with its double quotes
    const BoxInfo& check1 = MainBoxInfo()[0];
    const BoxInfo& visual16 = VisualBoxInfo()[16];
    const BoxInfo& services3 = ServicesBoxInfo()[3];
    key.Dword(general5, 1);
    key.Dword(general12, 1);
    key.Dword(check1, 0);
    key.Dword(visual16, 2);  // no box state: left to settings.ini
    ASSERT_TRUE(regtest::WriteText(HKEY_LOCAL_MACHINE, key.Section(services3), services3.caption, L"1"));
    // The right name in the wrong section is not the box.
    ASSERT_TRUE(regtest::WriteDword(HKEY_LOCAL_MACHINE, key.path() + L"\\Network",
                                    GeneralBoxInfo()[0].caption, 1));

    RegistryRoutines registry;
    const PolicyBoxes policy = ReadPolicy(registry, key.path());
    EXPECT_EQ(policy.Count(), 3);
    const int general5Index = static_cast<int>(&general5 - kBoxes);
    const int general12Index = static_cast<int>(&general12 - kBoxes);
    EXPECT_TRUE(policy.set[general5Index]);
    EXPECT_EQ(policy.state[general5Index], 1);
    EXPECT_TRUE(policy.set[general12Index]);
    EXPECT_EQ(policy.state[general12Index], 1);
    EXPECT_TRUE(policy.set[0]);
    EXPECT_EQ(policy.state[0], 0);
    EXPECT_FALSE(policy.set[&visual16 - kBoxes]);
    EXPECT_FALSE(policy.set[&services3 - kBoxes]);
    EXPECT_FALSE(policy.set[&GeneralBoxInfo()[0] - kBoxes]);
}

TEST(Policy, IsReadInThe64BitView) {
    PolicyKey key;
    const BoxInfo& box = NetworkBoxInfo()[2];
    // Only the 32-bit view holds it: a 32-bit program on 64-bit Windows would see it
    // without the 64-bit view, and the policy editors write the 64-bit one.
    HKEY written;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, key.Section(box).c_str(), 0, nullptr, 0,
                              KEY_ALL_ACCESS | KEY_WOW64_32KEY, nullptr, &written, nullptr),
              ERROR_SUCCESS);
    const DWORD one = 1;
    RegSetValueExW(written, box.caption, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), sizeof one);
    RegCloseKey(written);
    RegistryRoutines registry;
    EXPECT_FALSE(ReadPolicy(registry, key.path()).set[&box - kBoxes]);
    regtest::DeleteTree(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Wow6432Node" + key.path().substr(8));
    key.Dword(box, 1);
    EXPECT_TRUE(ReadPolicy(registry, key.path()).set[&box - kBoxes]);
}

TEST(Selection, PolicyOverridesBoxByBoxAndNamesTheSource) {
    const int shutdown = kMainBoxCount + 5;  // General 5
    const int composition = kBoxCount - 1;   // Visual 16
    int boxes[kBoxCount];
    for (int box = 0; box < kBoxCount; ++box) boxes[box] = kBoxes[box].initial;
    boxes[shutdown] = 1;  // as settings.ini gave it
    int expected[kBoxCount];
    std::copy(boxes, boxes + kBoxCount, expected);
    PolicyBoxes policy;
    ApplyPolicy(policy, boxes);
    EXPECT_TRUE(std::equal(boxes, boxes + kBoxCount, expected)) << "no policy, nothing changes";

    policy.set[shutdown] = true;  // unticks what settings.ini ticks
    policy.state[shutdown] = 0;
    policy.set[composition] = true;  // ticks what nothing ticks
    policy.state[composition] = 1;
    ApplyPolicy(policy, boxes);
    expected[shutdown] = 0;
    expected[composition] = 1;
    EXPECT_TRUE(std::equal(boxes, boxes + kBoxCount, expected));

    struct Case {
        bool withPolicy;
        bool fromFile;
        SelectionSource source;
        const wchar_t* name;
    } cases[] = {
        {false, false, SelectionSource::Initial, L"initial"},
        {false, true, SelectionSource::SettingsFile, L"settings.ini"},
        {true, false, SelectionSource::Policy, L"policy"},
        {true, true, SelectionSource::Policy, L"policy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.withPolicy << c.fromFile);
        const SelectionSource source = SourceOf(c.withPolicy ? policy : PolicyBoxes(), c.fromFile);
        EXPECT_EQ(source, c.source);
        EXPECT_STREQ(SelectionSourceName(source), c.name);
    }
}

}  // namespace
