#include <gtest/gtest.h>

#include "RegTestUtil.h"
#include "registry/RegistryRoutines.h"

namespace {

constexpr wchar_t kParent[] = L"Software\\VelotuneTest";
constexpr wchar_t kKey[] = L"Registry";
const std::wstring kPath = std::wstring(kParent) + L"\\" + kKey;

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        regtest::DeleteTree(HKEY_CURRENT_USER, kParent);
        reg.hkey = kHkeyCurrentUser;
        reg.KeyRoot = kParent;
        reg.Subkey = kKey;
        ASSERT_TRUE(reg.CreateKey(kKey));
    }
    void TearDown() override { regtest::DeleteTree(HKEY_CURRENT_USER, kParent); }
    RegistryRoutines reg;
};

TEST(RootKeys, ThirtyTwoBitValuesBecomeThePredefinedHandles) {
    // On 64-bit Windows the handles are sign-extended; widening without it breaks them.
    EXPECT_EQ(RootKeyHandle(kHkeyClassesRoot), HKEY_CLASSES_ROOT);
    EXPECT_EQ(RootKeyHandle(kHkeyCurrentUser), HKEY_CURRENT_USER);
    EXPECT_EQ(RootKeyHandle(kHkeyLocalMachine), HKEY_LOCAL_MACHINE);
    EXPECT_EQ(RootKeyHandle(kHkeyUsers), HKEY_USERS);
}

TEST_F(RegistryTest, DwordDataTravelsAsHexadecimalText) {
    struct Case {
        const wchar_t* written;
        DWORD stored;
        const wchar_t* readBack;
    } cases[] = {
        {L"4e20", 20000, L"4E20"},          {L"ffffffff", 4294967295u, L"FFFFFFFF"},
        {L"3600", 13824, L"3600"},          {L"86400", 549888, L"86400"},
        {L"", 0, L"0"},                     {L"1", 1, L"1"},
        {L"00000030", 48, L"30"},           {L"FfFf", 65535, L"FFFF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        ASSERT_TRUE(reg.SetRegistryValue(L"v", c.written, REG_DWORD));
        auto raw = regtest::Read(HKEY_CURRENT_USER, kPath, L"v");
        EXPECT_EQ(raw.type, static_cast<DWORD>(REG_DWORD));
        EXPECT_EQ(raw.data.size(), 4u);
        EXPECT_EQ(raw.Dword(), c.stored);
        EXPECT_EQ(reg.GetRegistryValue(L"v").text(), c.readBack);
    }
}

TEST_F(RegistryTest, DwordTextThatIsNotHexadecimalIsRefusedAndWritesNothing) {
    for (const wchar_t* bad : {L"xyz", L"0x10", L"123456789", L"12 3"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(reg.SetRegistryValue(L"bad", bad, REG_DWORD));
        EXPECT_FALSE(regtest::Read(HKEY_CURRENT_USER, kPath, L"bad").exists);
    }
}

// A REG_DWORD is the first four bytes of the zero-filled buffer, whatever its size.
TEST_F(RegistryTest, DwordDataOfAnySizeReadsAsTheNumberItsFirstFourBytesMake) {
    const BYTE bytes[] = {0x34, 0x12, 0xAB, 0x7F, 0x99, 0x88};
    struct Case {
        DWORD size;
        const wchar_t* text;
    } cases[] = {
        {0, L"0"}, {1, L"34"}, {2, L"1234"}, {3, L"AB1234"}, {4, L"7FAB1234"}, {6, L"7FAB1234"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        ASSERT_TRUE(regtest::Write(HKEY_CURRENT_USER, kPath, L"short", REG_DWORD, c.size ? bytes : nullptr, c.size));
        RegValue value = reg.GetRegistryValue(L"short");
        EXPECT_TRUE(value.IsText());
        EXPECT_TRUE(value.IsDword());
        EXPECT_EQ(value.text(), c.text);
    }
    // Text stored as text is no number, however it reads.
    ASSERT_TRUE(reg.SetRegistryValue(L"text", L"1234", REG_SZ));
    EXPECT_FALSE(reg.GetRegistryValue(L"text").IsDword());
}

TEST_F(RegistryTest, TextFormsAreStoredWithTheirTerminatingNuls) {
    ASSERT_TRUE(reg.SetRegistryValue(L"sz", L"0", REG_SZ));
    auto sz = regtest::Read(HKEY_CURRENT_USER, kPath, L"sz");
    EXPECT_EQ(sz.type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(sz.data.size(), 2 * sizeof(wchar_t));  // "0" and one NUL
    EXPECT_EQ(reg.GetRegistryValue(L"sz").text(), L"0");

    ASSERT_TRUE(reg.SetRegistryValue(L"multi", std::wstring(L"a\0b", 3), REG_MULTI_SZ));
    auto multi = regtest::Read(HKEY_CURRENT_USER, kPath, L"multi");
    EXPECT_EQ(multi.type, static_cast<DWORD>(REG_MULTI_SZ));
    EXPECT_EQ(multi.data.size(), 5 * sizeof(wchar_t));  // a NUL b NUL NUL
    EXPECT_EQ(reg.GetRegistryValue(L"multi").text(), std::wstring(L"a\0b", 3));

    ASSERT_TRUE(reg.SetRegistryValue(L"bin", std::vector<BYTE>{0x9E, 0x3E, 0x07, 0x80}, REG_BINARY));
    auto bin = regtest::Read(HKEY_CURRENT_USER, kPath, L"bin");
    EXPECT_EQ(bin.type, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(bin.data, (std::vector<BYTE>{0x9E, 0x3E, 0x07, 0x80}));

    // A type code outside the five writes nothing and counts as done.
    EXPECT_TRUE(reg.SetRegistryValue(L"odd", L"x", 11));
    EXPECT_FALSE(regtest::Read(HKEY_CURRENT_USER, kPath, L"odd").exists);
    // Binary data must be bytes.
    EXPECT_FALSE(reg.SetRegistryValue(L"bin2", L"9e", REG_BINARY));
}

TEST_F(RegistryTest, ReadingGivesNothingTextOrBytesByWhatIsStored) {
    const std::wstring big(700, L'x');  // 1,402 bytes with its NUL: more than one buffer
    const wchar_t emptyMulti[] = L"\0second\0";
    const BYTE four[] = {1, 2, 3, 4};
    HKEY hkcu = HKEY_CURRENT_USER;
    ASSERT_TRUE(regtest::WriteText(hkcu, kPath, L"empty", L""));
    ASSERT_TRUE(regtest::Write(hkcu, kPath, L"nodata", REG_SZ, nullptr, 0));
    ASSERT_TRUE(regtest::WriteText(hkcu, kPath, L"big", big));
    ASSERT_TRUE(regtest::Write(hkcu, kPath, L"emptyfirst", REG_MULTI_SZ, emptyMulti, sizeof(emptyMulti)));
    ASSERT_TRUE(regtest::Write(hkcu, kPath, L"four", REG_BINARY, four, sizeof(four)));
    ASSERT_TRUE(regtest::Write(hkcu, kPath, L"nobytes", REG_BINARY, nullptr, 0));
    ASSERT_TRUE(regtest::WriteText(hkcu, kPath, L"expand", L"%SystemRoot%\\x", REG_EXPAND_SZ));
    ASSERT_TRUE(regtest::WriteDword(hkcu, kPath, L"zero", 0));
    ASSERT_TRUE(regtest::Write(hkcu, kPath, L"qword", REG_QWORD, "12345678", 8));

    wchar_t expanded[MAX_PATH];
    ExpandEnvironmentStringsW(L"%SystemRoot%\\x", expanded, MAX_PATH);
    ASSERT_NE(std::wstring(expanded), L"%SystemRoot%\\x");

    const RegValue def(L"default");
    struct Case {
        const wchar_t* name;
        RegValue::Kind kind;
        std::wstring text;
    } cases[] = {
        {L"missing", RegValue::Kind::Text, L"default"},
        {L"empty", RegValue::Kind::Text, L""},
        {L"nodata", RegValue::Kind::Text, L"default"},
        {L"big", RegValue::Kind::Text, big},
        {L"emptyfirst", RegValue::Kind::Text, L"default"},
        {L"nobytes", RegValue::Kind::Text, L"default"},
        {L"expand", RegValue::Kind::Text, expanded},
        {L"zero", RegValue::Kind::Text, L"0"},
        {L"qword", RegValue::Kind::Text, L"default"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RegValue v = reg.GetRegistryValue(c.name, def);
        EXPECT_EQ(v.kind(), c.kind);
        EXPECT_EQ(v.text(), c.text);
    }

    RegValue bytes = reg.GetRegistryValue(L"four");
    ASSERT_TRUE(bytes.IsBytes());
    EXPECT_EQ(bytes.bytes(), (std::vector<BYTE>{1, 2, 3, 4}));

    // Without a default, a missing value is nothing, which as text is the empty text.
    RegValue none = reg.GetRegistryValue(L"missing");
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_EQ(none.text(), L"");
}

TEST_F(RegistryTest, SeveralValuesOfOneKeyReadAsEachAloneWould) {
    const std::wstring big(700, L'x');  // more than the buffer on the stack
    HKEY hkcu = HKEY_CURRENT_USER;
    ASSERT_TRUE(regtest::WriteDword(hkcu, kPath, L"Start", 2));
    ASSERT_TRUE(regtest::WriteText(hkcu, kPath, L"big", big));

    QueriedValue values[] = {{L"Start"}, {L"missing"}, {L"big"}};
    ASSERT_EQ(reg.QueryStoredValues(kHkeyCurrentUser, kPath, values, 3), ERROR_SUCCESS);
    for (QueriedValue& value : values) {
        SCOPED_TRACE(value.name);
        DWORD type = REG_NONE;
        std::vector<BYTE> data;
        EXPECT_EQ(value.status, reg.QueryStoredValue(kHkeyCurrentUser, kPath, value.name, type, data));
        EXPECT_EQ(value.type, type);
        EXPECT_EQ(value.data, data);
    }
    EXPECT_EQ(values[0].type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(values[1].status, ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(values[2].data.size(), (big.size() + 1) * sizeof(wchar_t));

    // A missing key: its code, and nothing left over from the read before.
    EXPECT_EQ(reg.QueryStoredValues(kHkeyCurrentUser, kPath + L"\\Missing", values, 3), ERROR_FILE_NOT_FOUND);
    for (const QueriedValue& value : values) {
        EXPECT_EQ(value.status, ERROR_FILE_NOT_FOUND) << value.name;
        EXPECT_TRUE(value.data.empty()) << value.name;
    }
}

TEST_F(RegistryTest, WritesNeverCreateTheKey) {
    reg.Subkey = L"Missing";
    EXPECT_FALSE(reg.SetRegistryValue(L"v", L"1", REG_DWORD));
    EXPECT_FALSE(regtest::KeyExists(HKEY_CURRENT_USER, std::wstring(kParent) + L"\\Missing"));
    EXPECT_EQ(reg.DeleteValue(L"v"), ERROR_FILE_NOT_FOUND);  // the failed open's code
    EXPECT_TRUE(reg.GetRegistryValue(L"v").IsEmpty());
}

TEST_F(RegistryTest, DeleteValueReportsTheSystemsCode) {
    ASSERT_TRUE(reg.SetRegistryValue(L"gone", L"1", REG_DWORD));
    EXPECT_EQ(reg.DeleteValue(L"gone"), ERROR_SUCCESS);
    EXPECT_FALSE(regtest::Read(HKEY_CURRENT_USER, kPath, L"gone").exists);
    EXPECT_EQ(reg.DeleteValue(L"gone"), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, CreateKeyMakesParentsAndDeleteKeyIsNotRecursive) {
    reg.KeyRoot = kPath + L"\\a\\b";
    ASSERT_TRUE(reg.CreateKey(L"c"));
    EXPECT_TRUE(regtest::KeyExists(HKEY_CURRENT_USER, kPath + L"\\a\\b\\c"));
    EXPECT_EQ(reg.Subkey, kKey);  // CreateKey leaves Subkey alone

    reg.KeyRoot = kPath + L"\\a";
    EXPECT_NE(reg.DeleteKey(L"b"), ERROR_SUCCESS);  // b still holds c
    EXPECT_TRUE(regtest::KeyExists(HKEY_CURRENT_USER, kPath + L"\\a\\b\\c"));

    reg.KeyRoot = kPath + L"\\a\\b";
    EXPECT_EQ(reg.DeleteKey(L"c"), ERROR_SUCCESS);
    reg.KeyRoot = kPath + L"\\a";
    EXPECT_EQ(reg.DeleteKey(L"b"), ERROR_SUCCESS);
    EXPECT_FALSE(regtest::KeyExists(HKEY_CURRENT_USER, kPath + L"\\a\\b"));
    EXPECT_TRUE(regtest::KeyExists(HKEY_CURRENT_USER, kPath + L"\\a"));
}

TEST(RegistryEnum, ListsTheUsersKeysInIndexOrder) {
    HKEY made;
    ASSERT_EQ(RegCreateKeyExW(HKEY_USERS, regtest::kTestUserSid, 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &made, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(made);

    std::vector<std::wstring> expected;
    for (DWORD i = 0;; ++i) {
        wchar_t name[260];
        DWORD len = 260;
        if (RegEnumKeyExW(HKEY_USERS, i, name, &len, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        expected.emplace_back(name, len);
    }
    RegistryRoutines reg;
    reg.hkey = kHkeyLocalMachine;  // not used by the listing
    auto names = reg.EnumRegistryKeys(kHkeyUsers, L"");
    EXPECT_EQ(names, expected);
    EXPECT_NE(std::find(names.begin(), names.end(), regtest::kTestUserSid), names.end());
    EXPECT_EQ(reg.hkey, kHkeyLocalMachine);

    // Below a path, and a path that does not exist.
    EXPECT_FALSE(reg.EnumRegistryKeys(kHkeyLocalMachine, L"SOFTWARE").empty());
    EXPECT_TRUE(reg.EnumRegistryKeys(kHkeyLocalMachine, L"SOFTWARE\\NoSuchVelotuneKey").empty());
    regtest::DeleteTree(HKEY_USERS, regtest::kTestUserSid);
}

TEST(RegistryView, KeysBelowSoftwareLieInTheSixtyFourBitView) {
    // From the 32-bit build on 64-bit Windows this is where redirection would bite: the key
    // that CreateKey makes must be the one SetRegistryValue writes, in the 64-bit view.
    const std::wstring path = L"SOFTWARE\\VelotuneViewTest";
    regtest::DeleteTree(HKEY_LOCAL_MACHINE, path);
    RegistryRoutines reg;
    reg.hkey = kHkeyLocalMachine;
    reg.KeyRoot = L"SOFTWARE";
    ASSERT_TRUE(reg.CreateKey(L"VelotuneViewTest"));
    reg.Subkey = L"VelotuneViewTest";
    ASSERT_TRUE(reg.SetRegistryValue(L"v", L"2a", REG_DWORD));

    EXPECT_EQ(regtest::Read(HKEY_LOCAL_MACHINE, path, L"v", KEY_WOW64_64KEY).Dword(), 42u);
    EXPECT_FALSE(regtest::KeyExists(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Wow6432Node\\VelotuneViewTest"));
    EXPECT_FALSE(regtest::KeyExists(HKEY_LOCAL_MACHINE, path, KEY_WOW64_32KEY));
    regtest::DeleteTree(HKEY_LOCAL_MACHINE, path);
}

TEST(RegistryBadPaths, FailWithoutCrashing) {
    struct Case {
        const wchar_t* what;
        LONG root;
        std::wstring keyRoot;
    } cases[] = {
        {L"leading backslash", kHkeyUsers, L"\\Software\\Microsoft"},
        {L"no root", 0, L"Software"},
        {L"not a root", 0x12345, L"Software"},
        {L"too long", kHkeyCurrentUser, L"Software\\" + std::wstring(600, L'k')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RegistryRoutines reg;
        reg.hkey = c.root;
        reg.KeyRoot = c.keyRoot;
        reg.Subkey = L"Leaf";
        EXPECT_FALSE(reg.CreateKey(L"Leaf"));
        EXPECT_FALSE(reg.SetRegistryValue(L"v", L"1", REG_DWORD));
        EXPECT_NE(reg.DeleteValue(L"v"), ERROR_SUCCESS);
        EXPECT_NE(reg.DeleteKey(L"Leaf"), ERROR_SUCCESS);
        EXPECT_TRUE(reg.GetRegistryValue(L"v").IsEmpty());
        EXPECT_TRUE(reg.EnumRegistryKeys(c.root, c.keyRoot).empty());
    }
}

TEST(RegistryText, TrimNullCutsAtTheFirstNul) {
    EXPECT_EQ(RegistryRoutines::TrimNull(L"abc"), L"abc");
    EXPECT_EQ(RegistryRoutines::TrimNull(std::wstring(L"ab\0cd", 5)), L"ab");
    EXPECT_EQ(RegistryRoutines::TrimNull(std::wstring(L"\0x", 2)), L"");
    EXPECT_EQ(RegistryRoutines::TrimNull(L""), L"");
}

}  // namespace
