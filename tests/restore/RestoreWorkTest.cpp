// Restores against the prefix's real registry and service manager: what the first start
// recorded comes back after the tweaks, and what Windows refuses is said row by row.
#include <gtest/gtest.h>

#include "RestoreSupport.h"
#include "app/ExitCodes.h"
#include "app/texts/NoteTexts.h"
#include "app/restore/Restore.h"
#include "backup/Backup.h"
#include "backup/ServicesBackup.h"
#include "regfile/Notation.h"
#include "tweaks/Tweaks.h"

namespace {

// Starts nothing: under Wine the service control tool cannot change a start type.
class NoCommands : public CommandRunner {
public:
    bool RunProgram(const std::wstring&, const std::wstring&) override { return true; }
};

class RestoreWork : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(userKey_.created());
        // Wine's own image acquisition service stands for the catalogue's services: one made
        // by a test can linger in Wine's service manager after it was deleted. Its start type
        // is read from its key, which is what a restore leaves for the next start of Windows.
        stisvcStart_ = StartValueOf(L"stisvc");
        ASSERT_NE(stisvcStart_, 99u) << "the prefix has an image acquisition service";
        ASSERT_TRUE(SetStartType(L"stisvc", stisvcStart_));
        ASSERT_TRUE(SeedValues(SeededValues()));
        ASSERT_TRUE(WriteRaw(kHkeyLocalMachine, ServiceKeyPath(L"stisvc"), L"DelayedAutostart", Dword(1)));
    }
    void TearDown() override {
        SetStartType(L"stisvc", stisvcStart_);
        WriteRaw(kHkeyLocalMachine, ServiceKeyPath(L"stisvc"), L"DelayedAutostart", Absent());
    }

    // The first start: both backups, as the program writes them.
    void WriteBackups() {
        RegistryRoutines registry;
        ASSERT_TRUE(CreateRegistryBackup(folder_.path(), registry, kTestUserKey, nullptr, nullptr));
        ASSERT_TRUE(CreateServicesBackup(folder_.path(), registry, ServiceNames(), nullptr));
    }

    // Everything ticked, as "Select All" and "Apply Tweaks" would; the start types as the
    // service control tool would set them.
    void ApplyEverything() {
        RegistryRoutines registry;
        NoCommands runner;
        ApplyContext context{registry, runner, kTestUserKey, NoEvents, {}};
        GeneralSnapshot general;
        NetworkSnapshot network;
        VisualSnapshot visual;
        general.fill(1);
        network.fill(1);
        visual.fill(1);
        ASSERT_EQ(SetGeneralTweaks(general, context).refused, 0);
        ASSERT_EQ(SetNetworkTweaks(network, context).refused, 0);
        ASSERT_EQ(SetVisualEffects(visual, context).refused, 0);
        ASSERT_TRUE(SetStartType(L"stisvc", SERVICE_DISABLED));
        ASSERT_TRUE(WriteRaw(kHkeyLocalMachine, ServiceKeyPath(L"stisvc"), L"DelayedAutostart", Absent()));
    }

    RestoreOutcome Restore() {
        RestoreFiles files;
        RestoreOutcome outcome;
        const std::wstring refusal = LoadRestoreFiles(folder_.path() + L"\\", ServiceNames(), files);
        EXPECT_EQ(refusal, L"");
        if (!refusal.empty()) return outcome;
        RegistryRoutines registry;
        RestoreValues(files.values, registry, NoEvents, outcome, windows_);
        RestoreServices(files.services, registry, NoEvents, outcome, windows_);
        return outcome;
    }

    const ResultRow* RowOf(const RestoreOutcome& outcome, const std::wstring& tweak) {
        for (const ResultRow& row : outcome.rows)
            if (row.tweak == tweak) return &row;
        return nullptr;
    }

    // What the rows' notes speak of: a Windows 10 after 1709 (the values restored are what
    // the backup records, whatever the Windows).
    const WindowsVersion windows_{10, 0, VER_NT_WORKSTATION, 19045, true};
    RecordedValuesGuard guard_;
    FreshUserKey userKey_;
    DWORD stisvcStart_ = 99;
    TempFolder folder_;
};

TEST_F(RestoreWork, PutsEveryValueAndStartTypeBack) {
    WriteBackups();
    ApplyEverything();
    const std::vector<SeededValue> seeded = SeededValues();
    size_t changed = 0;
    for (size_t i = 0; i < seeded.size(); ++i)
        if (ReadEntry(kBackupEntries[i]) != seeded[i].restored) ++changed;
    ASSERT_GT(changed, 40u) << "the tweaks changed most of what the backup records";

    const RestoreOutcome outcome = Restore();
    EXPECT_EQ(outcome.refused, 0);
    EXPECT_EQ(outcome.restored, 56 + 1);
    for (size_t i = 0; i < seeded.size(); ++i)
        EXPECT_EQ(ReadEntry(kBackupEntries[i]), seeded[i].restored)
            << "entry " << i + 1 << ": " << TestKeyPath(kBackupEntries[i]);
    EXPECT_EQ(StartValueOf(L"stisvc"), stisvcStart_);
    EXPECT_EQ(ReadRaw(kHkeyLocalMachine, ServiceKeyPath(L"stisvc"), L"DelayedAutostart"), Dword(1));

    // One row per value and per service, saying what was found and what was put back, and
    // what the running Windows makes of it.
    ASSERT_EQ(outcome.rows.size(), 56u + 15u);
    const struct {
        const wchar_t* tweak;
        Note note;
    } notes[] = {
        {L"CompositionPolicy", Note::CompositionAlwaysOn},
        {L"SMB2", Note::Smb2OffStopsSharing},
        {L"ERSvc", Note::ErrorReportingServiceGone},
        {L"MaxCacheTtl", Note::None},
        {L"stisvc", Note::None},
    };
    for (const auto& n : notes) {
        const ResultRow* row = RowOf(outcome, n.tweak);
        ASSERT_NE(row, nullptr) << testing::PrintToString(std::wstring(n.tweak));
        EXPECT_EQ(row->onThisWindows, NoteText(n.note)) << testing::PrintToString(std::wstring(n.tweak));
    }
    const ResultRow* mask = RowOf(outcome, L"UserPreferencesMask");
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->category, L"Visual");
    EXPECT_EQ(mask->target, L"HKEY_USERS\\" + std::wstring(kTestUserKey) + L"\\Control Panel\\Desktop\\UserPreferencesMask");
    EXPECT_EQ(mask->before, L"hex:90,12,03,80");
    EXPECT_EQ(mask->after, L"hex:9E,3E,07,80,12,00,00,00");
    EXPECT_EQ(mask->result, L"changed");
    const ResultRow* stisvc = RowOf(outcome, L"stisvc");
    ASSERT_NE(stisvc, nullptr);
    EXPECT_EQ(stisvc->target, L"HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\stisvc\\Start");
    EXPECT_EQ(stisvc->after, StartTypeWord(stisvcStart_, true));
    EXPECT_NE(stisvc->result, L"refused");
    const ResultRow* cisvc = RowOf(outcome, L"cisvc");
    ASSERT_NE(cisvc, nullptr);
    EXPECT_EQ(cisvc->result, L"not installed");

    // A second restore finds every value as recorded.
    const RestoreOutcome again = Restore();
    EXPECT_EQ(again.refused, 0);
    for (const ResultRow& row : again.rows) {
        if (row.category != L"Services") {
            EXPECT_EQ(row.result, L"unchanged") << row.target;
        }
    }
}

// Whatever type and shape a value had, the restore gives back that type and those bytes,
// and reports it restored only then.
TEST_F(RestoreWork, EveryKindOfValueComesBackWithItsTypeAndBytes) {
    ASSERT_TRUE(SetEnvironmentVariableW(L"VT_BACKUP_DIR", L"C:\\dir"));
    const std::vector<RawValue> seeded = EveryKindOfValue();
    ASSERT_EQ(seeded.size(), kBackupEntryCount);
    for (size_t i = 0; i < seeded.size(); ++i)
        ASSERT_TRUE(WriteEntry(kBackupEntries[i], seeded[i])) << "entry " << i + 1;
    WriteBackups();
    // Other data of another type everywhere, every other value deleted.
    for (size_t i = 0; i < seeded.size(); ++i)
        ASSERT_TRUE(WriteEntry(kBackupEntries[i], seeded[i].present && i % 2 == 0 ? Absent() : Dword(0x0BADF00D)));
    const RestoreOutcome outcome = Restore();
    EXPECT_EQ(outcome.refused, 0);
    for (size_t i = 0; i < seeded.size(); ++i)
        EXPECT_EQ(ReadEntry(kBackupEntries[i]), seeded[i]) << "entry " << i + 1 << ": " << TestKeyPath(kBackupEntries[i]);
    // A second restore finds everything as recorded.
    for (const ResultRow& row : Restore().rows) {
        if (row.category != L"Services") {
            EXPECT_EQ(row.result, L"unchanged") << row.target;
        }
    }
    SetEnvironmentVariableW(L"VT_BACKUP_DIR", nullptr);
}

// A key that did not exist before the first change goes again, unless someone has put
// something of their own into it since.
TEST_F(RestoreWork, KeysThatDidNotExistGoAgainUnlessTheyHoldSomethingElse) {
    const std::wstring open = L"*\\shell\\open";
    const std::wstring command = open + L"\\command";
    for (bool somethingElse : {false, true}) {
        SCOPED_TRACE(somethingElse ? "with a value of someone else's" : "as the apply left it");
        DeleteKeyTree(kHkeyClassesRoot, open);
        ASSERT_FALSE(KeyExists(kHkeyClassesRoot, open));
        WriteBackups();
        const std::string backup = ReadFileBytes(folder_.path() + L"\\VLT_Backup.reg");
        EXPECT_NE(backup.find("\r\n[-HKEY_CLASSES_ROOT\\*\\shell\\open]\r\n@=-\r\n"), std::string::npos);
        EXPECT_NE(backup.find("\r\n[-HKEY_CLASSES_ROOT\\*\\shell\\open\\command]\r\n@=-\r\n"), std::string::npos);
        ApplyEverything();
        ASSERT_TRUE(KeyExists(kHkeyClassesRoot, command));
        if (somethingElse) {
            ASSERT_TRUE(WriteRaw(kHkeyClassesRoot, open, L"MUIVerb", Sz(L"Open it")));
        }
        const RestoreOutcome outcome = Restore();
        EXPECT_EQ(outcome.refused, 0);
        EXPECT_FALSE(KeyExists(kHkeyClassesRoot, command));
        EXPECT_EQ(KeyExists(kHkeyClassesRoot, open), somethingElse);
        if (somethingElse) {
            EXPECT_EQ(ReadRaw(kHkeyClassesRoot, open, L"MUIVerb"), Sz(L"Open it"));
            EXPECT_EQ(ReadRaw(kHkeyClassesRoot, open, L""), Absent());
        }
        DeleteFileW((folder_.path() + L"\\VLT_Backup.reg").c_str());
        DeleteFileW((folder_.path() + L"\\VLT_Backup_Services.reg").c_str());
    }
    DeleteKeyTree(kHkeyClassesRoot, open);
}

TEST_F(RestoreWork, RefusedStartTypeIsSaidInItsRowAndTheRestGoesOn) {
    // A service that is gone by the time of the restore. (A start type no service has,
    // such as boot start, refuses the whole file: RestoreLinesTest.)
    {
        ServiceKey dps(L"DPS", SERVICE_DEMAND_START, false);
        ASSERT_TRUE(dps.written());
        WriteBackups();
    }
    ApplyEverything();
    const RestoreOutcome outcome = Restore();
    EXPECT_EQ(outcome.refused, 1);
    const ResultRow* dps = RowOf(outcome, L"DPS");
    ASSERT_NE(dps, nullptr);
    EXPECT_EQ(dps->before, L"not installed");
    EXPECT_EQ(dps->result, L"refused");
    // The values went back all the same.
    EXPECT_EQ(ReadEntry(kBackupEntries[45]), SeededValues()[45].restored);
    EXPECT_EQ(RestoreExitCode(outcome), kRestorePartly);
}

TEST_F(RestoreWork, PerUserValuesGoOnlyIntoTheRecordedUsersKey) {
    WriteBackups();
    ApplyEverything();
    // A second user is logged on as well: the values are not theirs.
    const std::wstring otherUser = L"S-1-5-21-3623811015-3361044348-30300820-1099";
    ASSERT_TRUE(WriteRaw(kHkeyUsers, otherUser + L"\\Environment", L"TEMP", Sz(L"C:\\Temp")));
    RestoreFiles files;
    ASSERT_EQ(LoadRestoreFiles(folder_.path() + L"\\", ServiceNames(), files), L"");
    ASSERT_EQ(files.values.userKey, kTestUserKey);
    RestoreOutcome outcome;
    RegistryRoutines registry;
    RestoreValues(files.values, registry, NoEvents, outcome, RunningWindowsVersion());
    EXPECT_EQ(outcome.refused, 0);
    EXPECT_EQ(ReadEntry(kBackupEntries[45]), SeededValues()[45].restored);
    EXPECT_FALSE(KeyExists(kHkeyUsers, otherUser + L"\\Control Panel"));
    EXPECT_FALSE(KeyExists(kHkeyUsers, otherUser + L"\\Software"));
    DeleteKeyTree(kHkeyUsers, otherUser);

    // The recorded user is not logged on now: the per-user rows are refused and say why,
    // and nothing lands under HKEY_USERS, neither under that user's name nor another's.
    DeleteKeyTree(kHkeyUsers, kTestUserKey);
    ASSERT_TRUE(WriteRaw(kHkeyUsers, otherUser + L"\\Environment", L"TEMP", Sz(L"C:\\Temp")));
    RestoreOutcome withoutUser;
    RestoreValues(files.values, registry, NoEvents, withoutUser, RunningWindowsVersion());
    EXPECT_EQ(withoutUser.refused, 13 + 1);
    EXPECT_EQ(RestoreExitCode(withoutUser), kRestorePartly);
    EXPECT_FALSE(KeyExists(kHkeyUsers, kTestUserKey));
    EXPECT_FALSE(KeyExists(kHkeyUsers, otherUser + L"\\Control Panel"));
    EXPECT_FALSE(KeyExists(kHkeyUsers, otherUser + L"\\Software"));
    EXPECT_FALSE(KeyExists(kHkeyUsers, L"Control Panel"));
    const ResultRow* mask = RowOf(withoutUser, L"UserPreferencesMask");
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->result, L"refused: the user " + std::wstring(kTestUserKey) +
                                L" whose values these are is not logged on");
    DeleteKeyTree(kHkeyUsers, otherUser);
}

TEST_F(RestoreWork, BackupWithoutAUserRestoresNoUsersValues) {
    RegistryRoutines registry;
    ASSERT_TRUE(CreateRegistryBackup(folder_.path(), registry, L"", nullptr, nullptr));
    ASSERT_TRUE(CreateServicesBackup(folder_.path(), registry, ServiceNames(), nullptr));
    ApplyEverything();
    const RawValue applied = ReadEntry(kBackupEntries[45]);
    const RestoreOutcome outcome = Restore();
    EXPECT_EQ(outcome.refused, 0);
    // The file records no value of the user's: the user's settings stay as they are.
    EXPECT_EQ(ReadEntry(kBackupEntries[45]), applied);
    const ResultRow* mask = RowOf(outcome, L"UserPreferencesMask");
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->result, L"not checked");
}

TEST_F(RestoreWork, FileOthersMayChangeIsRefusedUnread) {
    WriteBackups();
    for (const wchar_t* name : {L"VLT_Backup.reg", L"VLT_Backup_Services.reg"}) {
        const std::wstring path = folder_.path() + L"\\" + name;
        ASSERT_TRUE(GrantEveryoneWrite(path));
        RestoreFiles files;
        const std::wstring refusal = LoadRestoreFiles(folder_.path() + L"\\", ServiceNames(), files);
        EXPECT_NE(refusal.find(L"is not the program's own file"), std::wstring::npos) << refusal;
        EXPECT_NE(refusal.find(name), std::wstring::npos) << refusal;
        // Put back for the next name.
        ASSERT_TRUE(DeleteFileW(path.c_str()));
        WriteBackups();
    }
}

TEST_F(RestoreWork, MissingFileIsNoBackup) {
    WriteBackups();
    ASSERT_TRUE(DeleteFileW((folder_.path() + L"\\VLT_Backup_Services.reg").c_str()));
    RestoreFiles files;
    const std::wstring refusal = LoadRestoreFiles(folder_.path() + L"\\", ServiceNames(), files);
    EXPECT_NE(refusal.find(L"There is no backup to restore"), std::wstring::npos) << refusal;
}

}  // namespace
