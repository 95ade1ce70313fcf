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

// Every value comes back as it was: its type and its bytes. Text that the file's ANSI
// code page cannot hold cannot come back through the import of an ANSI file at all (the
// import reads the bytes of text types as ANSI): here entry 55 holds text the code page
// has; the restore brings the other back too (RestoreWorkTest).
std::vector<RoundTripRow> Rows() {
    std::vector<RoundTripRow> rows;
    for (const RawValue& value : EveryKindOfValue())
        rows.push_back({static_cast<int>(rows.size() + 1), value, value});
    const RawValue ansiTheme = Sz(FromAnsi(ToAnsi(L"Th\u00E8me \u4E2D")));
    rows[54].before = rows[54].restored = ansiTheme;
    return rows;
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

// A number comes back as a number whatever the form of its entry, text as text, and a
// REG_DWORD of another size than four bytes as the bytes it was.
TEST_F(RoundTrip, NumbersComeBackAsNumbersUnderEveryForm) {
    const struct {
        int number;
        RawValue before;
        RawValue restored;
    } rows[] = {
        {1, RawValue{true, REG_DWORD, {0x34, 0x12}}, RawValue{true, REG_DWORD, {0x34, 0x12}}},  // two bytes
        {2, RawValue{true, REG_DWORD, {}}, RawValue{true, REG_DWORD, {}}},                      // no data
        {13, Dword(5), Dword(5)},                                      // default
        {16, Dword(0x4E20), Dword(0x4E20)},                            // string
        {46, Dword(0x80073E9E), Dword(0x80073E9E)},                    // hex: a DWORD mask
        {14, Sz(L"abc"), Sz(L"abc")},                                  // dword entry holding text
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
