// The backup brings every recorded value back when the registry editor imports it.
#include <gtest/gtest.h>

#include "BackupTestSupport.h"
#include "RunAndWait.h"
#include "backup/Backup.h"
#include "tweaks/Tweaks.h"
#include "platform/Files.h"
#include "platform/Redirection.h"

namespace {

// Imports a .reg file with the system's own 64-bit registry editor; its exit code.
DWORD ImportWithReg(const std::wstring& file) {
    // A 32-bit program reaches the 64-bit reg.exe only with redirection off, and the
    // 64-bit registry view only with /reg:64.
    FsRedirectionOff redirection;
    wchar_t windows[MAX_PATH] = {};
    GetWindowsDirectoryW(windows, MAX_PATH);
    std::wstring program = std::wstring(windows) + L"\\system32\\reg.exe";
    return RunAndWait(program, L"reg.exe import \"" + file + L"\" /reg:64", 120000);
}

struct RoundTripRow {
    int number;  // the entry's number, from 1
    RawValue before;  // what the registry holds when the backup is written
    RawValue restored;  // what the import gives back
};

std::vector<RoundTripRow> Rows() {
    const std::vector<BYTE> mask = {0x9E, 0x3E, 0x07, 0x80, 0x12, 0x00, 0x00, 0x00};
    const std::wstring twoItems(L"Y\0second", 8);
    const std::wstring themeName = L"Th\u00E8me \u4E2D";
    const std::wstring editor = L"\"C:\\Program Files\\Editor\\edit.exe\" \"%1\"";
    return {
        {1, Dword(0), Dword(0)},
        {2, Dword(1), Dword(1)},
        {3, Absent(), Absent()},
        {4, Dword(0xFFFFFFFF), Dword(0xFFFFFFFF)},
        {5, Dword(20000), Dword(20000)},
        {6, Absent(), Absent()},
        {7, Dword(0x80000000), Dword(0x80000000)},
        {8, Absent(), Absent()},
        {9, Dword(48), Dword(48)},
        {10, Sz(L"Yes"), Sz(L"Yes")},
        {11, Sz(L"1234567890"), Sz(L"1234567890")},
        {12, Dword(1), Dword(1)},
        // A missing default value is recorded as an empty one.
        {13, Absent(), Sz(L"")},
        // A dword entry holding the text "1" is recorded as the dword 1.
        {14, Sz(L"1"), Dword(1)},
        {15, Binary({0x01, 0x02}), Binary({0x01, 0x02})},
        {16, Sz(L"20000"), Sz(L"20000")},
        // Empty text is recorded as a deletion.
        {17, Sz(L""), Absent()},
        {18, Sz(L"say \"C:\\x\""), Sz(L"say \"C:\\x\"")},
        {19, Absent(), Absent()},
        // Of several items the first comes back, as a string.
        {20, MultiSz(twoItems), Sz(L"Y")},
        {21, Dword(0), Dword(0)},
        {22, Dword(1), Dword(1)},
        {23, Absent(), Absent()},
        {24, Dword(10000), Dword(10000)},
        // Expandable text is recorded as it reads, expanded.
        {25, ExpandSz(L"%VT_BACKUP_DIR%\\Temp"), Sz(L"C:\\dir\\Temp")},
        {26, Sz(L"Open"), Sz(L"Open")},
        {27, Sz(editor), Sz(editor)},
        {28, Absent(), Absent()},
        {29, Dword(86400), Dword(86400)},
        {30, Dword(5), Dword(5)},
        {31, Dword(300000), Dword(300000)},
        {32, Absent(), Absent()},
        {33, Dword(1), Dword(1)},
        {34, Dword(0xFFFFFFFF), Dword(0xFFFFFFFF)},
        {35, Absent(), Absent()},
        {36, Dword(32), Dword(32)},
        {37, Dword(0), Dword(0)},
        {38, Absent(), Absent()},
        {39, Dword(3), Dword(3)},
        {40, Dword(1), Dword(1)},
        {41, Absent(), Absent()},
        {42, Dword(0), Dword(0)},
        {43, Dword(0), Dword(0)},
        {44, Dword(2), Dword(2)},
        {45, Sz(L"1"), Sz(L"1")},
        {46, Binary(mask), Binary(mask)},
        {47, Sz(L"2"), Sz(L"2")},
        {48, Absent(), Absent()},
        // Text ends at a line break.
        {49, Sz(L"line1\r\nline2"), Sz(L"line1")},
        {50, Dword(0), Dword(0)},
        {51, Absent(), Absent()},
        {52, Dword(0), Dword(0)},
        {53, Dword(1), Dword(1)},
        {54, Absent(), Absent()},
        // The file is ANSI text: what the code page lacks is lost the usual way.
        {55, Sz(themeName), Sz(FromAnsi(ToAnsi(themeName)))},
        {56, Dword(1), Dword(1)},
    };
}

class RoundTrip : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(SetEnvironmentVariableW(L"VT_BACKUP_DIR", L"C:\\dir")); }
    void TearDown() override { SetEnvironmentVariableW(L"VT_BACKUP_DIR", nullptr); }

    RecordedValuesGuard guard_;
    FreshUserKey userKey_;
    TempFolder folder_;
};

TEST_F(RoundTrip, ImportBringsEveryRecordedValueBack) {
    const std::vector<RoundTripRow> rows = Rows();
    ASSERT_EQ(rows.size(), kBackupEntryCount);
    ASSERT_TRUE(userKey_.created());
    for (size_t i = 0; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i].number, static_cast<int>(i + 1));
        ASSERT_TRUE(WriteEntry(kBackupEntries[i], rows[i].before)) << "entry " << i + 1;
    }

    RegistryRoutines registry;
    ASSERT_TRUE(CreateRegistryBackup(folder_.path(), registry, kTestUserKey, nullptr, nullptr));

    // Change every value. This is done by direct writes, not through the tweak
    // appliers, and goes further than they do: of the values that the import must give
    // back, every other one is deleted; the rest, and every value that the import must
    // delete, get other data of another type. The key of entry 49 goes altogether, so
    // that the import has to make it again.
    for (size_t i = 0; i < rows.size(); ++i) {
        const bool deleteIt = rows[i].restored.present && i % 2 == 0;
        ASSERT_TRUE(WriteEntry(kBackupEntries[i], deleteIt ? Absent() : Dword(0x0BADF00D)))
            << "entry " << i + 1;
    }
    DeleteKeyTree(kHkeyUsers, TestKeyPath(kBackupEntries[48]));
    for (size_t i = 0; i < rows.size(); ++i)
        ASSERT_NE(ReadEntry(kBackupEntries[i]), rows[i].restored) << "entry " << i + 1;

    ASSERT_EQ(ImportWithReg(folder_.path() + L"\\" + kBackupFileName), 0u);

    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(ReadEntry(kBackupEntries[i]), rows[i].restored)
            << "entry " << i + 1 << ": " << TestKeyPath(kBackupEntries[i]);
}

// A number comes back as a number whatever the form of its entry, a REG_DWORD shorter
// than four bytes as the number its bytes make.
TEST_F(RoundTrip, NumbersComeBackAsNumbersUnderEveryForm) {
    const struct {
        int number;
        RawValue before;
        RawValue restored;
    } rows[] = {
        {1, RawValue{true, REG_DWORD, {0x34, 0x12}}, Dword(0x1234)},  // dword, two bytes of data
        {2, RawValue{true, REG_DWORD, {}}, Dword(0)},                  // dword without data
        {13, Dword(5), Dword(5)},                                      // default
        {16, Dword(0x4E20), Dword(0x4E20)},                            // string
        {46, Dword(0x80073E9E), Dword(0x80073E9E)},                    // hex: a DWORD mask
        {14, Sz(L"abc"), Dword(0xABC)},                                // dword holding digits as text
    };
    ASSERT_TRUE(userKey_.created());
    for (const auto& row : rows)
        ASSERT_TRUE(WriteEntry(kBackupEntries[row.number - 1], row.before)) << "entry " << row.number;

    RegistryRoutines registry;
    ASSERT_TRUE(CreateRegistryBackup(folder_.path(), registry, kTestUserKey, nullptr, nullptr));
    for (const auto& row : rows)
        ASSERT_TRUE(WriteEntry(kBackupEntries[row.number - 1], Sz(L"changed"))) << "entry " << row.number;

    ASSERT_EQ(ImportWithReg(folder_.path() + L"\\" + kBackupFileName), 0u);

    for (const auto& row : rows)
        EXPECT_EQ(ReadEntry(kBackupEntries[row.number - 1]), row.restored)
            << "entry " << row.number << ": " << TestKeyPath(kBackupEntries[row.number - 1]);
}

// Starts nothing: the service and network commands are not recorded in the backup.
class NoCommands : public CommandRunner {
public:
    bool RunProgram(const std::wstring&, const std::wstring&) override { return true; }
};

TEST_F(RoundTrip, ImportUndoesTheTweaksTickedAndUnticked) {
    const std::vector<RoundTripRow> rows = Rows();
    ASSERT_TRUE(userKey_.created());
    for (size_t i = 0; i < rows.size(); ++i)
        ASSERT_TRUE(WriteEntry(kBackupEntries[i], rows[i].before)) << "entry " << i + 1;

    RegistryRoutines registry;
    ASSERT_TRUE(CreateRegistryBackup(folder_.path(), registry, kTestUserKey, nullptr, nullptr));

    // What a user does after the first start: apply everything, then take it all back.
    NoCommands runner;
    ApplyContext context{registry, runner, kTestUserKey, NoEvents, {}};
    for (int state : {1, 0}) {
        GeneralSnapshot general;
        NetworkSnapshot network;
        ServicesSnapshot services;
        VisualSnapshot visual;
        general.fill(state);
        network.fill(state);
        services.fill(state);
        visual.fill(state);
        EXPECT_EQ(SetGeneralTweaks(general, context).refused, 0);
        EXPECT_EQ(SetNetworkTweaks(network, context).refused, 0);
        EXPECT_EQ(SetServiceTweaks(services, context).refused, 0);
        EXPECT_EQ(SetVisualEffects(visual, context).refused, 0);
    }
    // The tweaks changed what they touch (the mask, for one, is now the four-byte one).
    EXPECT_NE(ReadEntry(kBackupEntries[45]), rows[45].restored);

    ASSERT_EQ(ImportWithReg(folder_.path() + L"\\" + kBackupFileName), 0u);

    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(ReadEntry(kBackupEntries[i]), rows[i].restored)
            << "entry " << i + 1 << ": " << TestKeyPath(kBackupEntries[i]);
}

}  // namespace
