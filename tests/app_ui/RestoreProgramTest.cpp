// Restoring with the real program: "/restore" from a script, and "Restore Backup..." in
// the window menu, against the prefix's registry and service manager.
#include "Fixture.h"

#include <sddl.h>

#include <algorithm>

#include "ServiceTestUtil.h"
#include "app/win/RestoreMenuItem.h"

namespace {
using servicetest::ServiceKeyPath;
using servicetest::SetStartType;
using servicetest::StartValueOf;

const std::wstring kControl = L"SYSTEM\\CurrentControlSet\\Control";
const std::wstring kCrashControl = kControl + L"\\CrashControl";
const std::wstring kDnsParameters = L"SYSTEM\\CurrentControlSet\\Services\\Dnscache\\Parameters";
const std::wstring kExplorerPolicies = L"Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer";
const std::vector<BYTE> kMask = {0x9E, 0x3E, 0x07, 0x80, 0x12, 0x00, 0x00, 0x00};

std::wstring ServicesBackupFile() { return BackupFolder() + L"\\VLT_Backup_Services.reg"; }
std::wstring ReportFile() { return BackupFolder() + L"\\VLT_LastRestore.csv"; }

bool WriteDword(HKEY root, const std::wstring& path, const std::wstring& name, DWORD value) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS | KEY_WOW64_64KEY, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return false;
    const bool ok = RegSetValueExW(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                                   sizeof value) == ERROR_SUCCESS;
    RegCloseKey(key);
    return ok;
}

bool WriteBinary(HKEY root, const std::wstring& path, const std::wstring& name, const std::vector<BYTE>& bytes) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS | KEY_WOW64_64KEY, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return false;
    const bool ok = RegSetValueExW(key, name.c_str(), 0, REG_BINARY, bytes.data(),
                                   static_cast<DWORD>(bytes.size())) == ERROR_SUCCESS;
    RegCloseKey(key);
    return ok;
}

class RestoreProgram : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        // Wine's own image acquisition service stands for the catalogue's services: under
        // Wine a service made by a test and deleted again can stay behind in the service
        // manager after its key is gone, which would spoil the tests after it.
        // Read from its key, which is what a restore leaves for the next start of Windows.
        stisvc_ = StartValueOf(L"stisvc");
        ASSERT_NE(stisvc_, 99u) << "the prefix has an image acquisition service";
        ASSERT_TRUE(SetStartType(L"stisvc", stisvc_));
        // The mix a first start records: values present and absent, the binary mask, a
        // quoted string with a backslash, a dword entry that holds text, a service with
        // delayed automatic start recorded, services that are not installed. (A service
        // without it, and a refused start type: tests/restore.)
        DeleteValue(HKEY_LOCAL_MACHINE, kDnsParameters, L"MaxCacheTtl");
        ASSERT_TRUE(WriteDword(HKEY_LOCAL_MACHINE, kCrashControl, L"AutoReboot", 1));
        ASSERT_TRUE(WriteBinary(HKEY_USERS, DesktopKey(), L"UserPreferencesMask", kMask));
        ASSERT_TRUE(SetString(HKEY_LOCAL_MACHINE, kControl, L"WaitToKillServiceTimeout", L"say \"C:\\x\""));
        ASSERT_TRUE(SetString(HKEY_LOCAL_MACHINE, kExplorerPolicies, L"MemCheckBoxInRunDlg", L"1"));
        ASSERT_TRUE(WriteDword(HKEY_LOCAL_MACHINE, ServiceKeyPath(L"stisvc"), L"DelayedAutostart", 1));
    }
    void TearDown() override {
        SetStartType(L"stisvc", stisvc_);
        DeleteValue(HKEY_LOCAL_MACHINE, ServiceKeyPath(L"stisvc"), L"DelayedAutostart");
        ProgramFixture::TearDown();
    }

    // A first start that records the mix and applies every box ticked, as a user who
    // ticked everything; then what the service control tool would have done to the start
    // types.
    void FirstStartAndApplyEverything() {
        DeleteFileW(BackupFile().c_str());
        DeleteFileW(ServicesBackupFile().c_str());
        for (int box = 0; box < kBoxCount; ++box) SaveBox(box, 1);
        // The service control tool of Wine changes no start type (the test does it below),
        // and the fifteen it would start could still hold the test's services when the
        // test goes on.
        SaveBox(CategorySwitchBox(Category::Services), 0);
        RunResult run = RunToEnd(sandbox.Exe(), L"/silent");
        ASSERT_TRUE(run.ended);
        ASSERT_TRUE(PathExists(BackupFile()));
        ASSERT_TRUE(PathExists(ServicesBackupFile()));
        ASSERT_TRUE(SetStartType(L"stisvc", SERVICE_DISABLED));
        DeleteValue(HKEY_LOCAL_MACHINE, ServiceKeyPath(L"stisvc"), L"DelayedAutostart");
        // The apply changed what the backup recorded.
        ASSERT_EQ(ReadDword(HKEY_LOCAL_MACHINE, kDnsParameters, L"MaxCacheTtl"), 0x3600u);
        ASSERT_EQ(ReadBinary(HKEY_USERS, DesktopKey(), L"UserPreferencesMask"),
                  (std::vector<BYTE>{0x90, 0x12, 0x03, 0x80}));
        ASSERT_EQ(ReadDword(HKEY_LOCAL_MACHINE, kCrashControl, L"AutoReboot"), 0u);
    }

    void ExpectEverythingAsSeeded() {
        EXPECT_FALSE(ReadDword(HKEY_LOCAL_MACHINE, kDnsParameters, L"MaxCacheTtl").has_value());
        EXPECT_EQ(ReadDword(HKEY_LOCAL_MACHINE, kCrashControl, L"AutoReboot"), 1u);
        EXPECT_EQ(ReadBinary(HKEY_USERS, DesktopKey(), L"UserPreferencesMask"), kMask);
        EXPECT_EQ(ReadString(HKEY_LOCAL_MACHINE, kControl, L"WaitToKillServiceTimeout"), L"say \"C:\\x\"");
        // A dword entry that held text gets the text back, not the number it spells.
        EXPECT_EQ(ReadString(HKEY_LOCAL_MACHINE, kExplorerPolicies, L"MemCheckBoxInRunDlg"), L"1");
        EXPECT_EQ(StartValueOf(L"stisvc"), stisvc_);
        EXPECT_EQ(ReadDword(HKEY_LOCAL_MACHINE, ServiceKeyPath(L"stisvc"), L"DelayedAutostart"), 1u);
    }

    DWORD stisvc_ = 99;
};

using WholeProgramRestore = RestoreProgram;

TEST_F(WholeProgramRestore, WithoutABackupNothingIsRestored) {
    DeleteFileW(BackupFile().c_str());
    DeleteFileW(ServicesBackupFile().c_str());
    DeleteFileW(ReportFile().c_str());
    RunResult run = RunToEnd(sandbox.Exe(), L"/restore");
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 2u);
    EXPECT_FALSE(run.showedSomething);
    // It writes no backup: there would be nothing to restore from it. The folder is there:
    // the reason stands where the rows would.
    EXPECT_FALSE(PathExists(BackupFile()));
    EXPECT_FALSE(PathExists(ServicesBackupFile()));
    EXPECT_EQ(ResultFileLines(ReportFile()).size(), 2u);
}

TEST_F(WholeProgramRestore, RoundTripBringsEveryValueAndStartTypeBack) {
    FirstStartAndApplyEverything();
    const std::string backup = ReadFileBytes(BackupFile());
    RunResult run = RunToEnd(sandbox.Exe(), L"/RESTORE");
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_FALSE(run.showedSomething);
    ExpectEverythingAsSeeded();
    // The backup stays as it was; the boxes' file too.
    EXPECT_EQ(ReadFileBytes(BackupFile()), backup);
    EXPECT_EQ(Stored(kFirstGeneralBox), L"1");

    const std::vector<std::string> lines = ResultFileLines(ReportFile());
    ASSERT_EQ(lines.size(), 1u + 56u + 15u);
    EXPECT_EQ(lines[0], "Category,Tweak,Target,Before,After,Result,On this Windows");
    for (size_t i = 1; i < lines.size(); ++i)
        EXPECT_TRUE(lines[i].find(",changed") != std::string::npos ||
                    lines[i].find(",unchanged") != std::string::npos ||
                    lines[i].find(",not installed") != std::string::npos)
            << lines[i];
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "General,MaxCacheTtl,HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\Dnscache\\"
                        "Parameters\\MaxCacheTtl,dword:00003600,absent,changed,"),
              lines.end());
    const std::string stisvcRow = "Services,stisvc,HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\stisvc\\Start,";
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [&](const std::string& line) {
                               return line.rfind(stisvcRow, 0) == 0 && line.find(",refused") == std::string::npos;
                           }),
              lines.end());
}

TEST_F(WholeProgramRestore, BackupItWouldNotWriteIsRefusedWholeAndNothingIsWritten) {
    FirstStartAndApplyEverything();
    const std::string good = ReadFileBytes(BackupFile());
    const size_t crash = good.find("[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\CrashControl]");
    ASSERT_NE(crash, std::string::npos);
    std::string foreign = good;
    foreign.replace(crash, good.find("\r\n", crash) - crash,
                    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run]");
    std::string utf16 = "\xFF\xFE";
    for (char c : good) utf16 += std::string{c, '\0'};
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"one foreign line", foreign},
        {"truncated", good.substr(0, good.size() * 2 / 3)},
        {"another encoding", utf16},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(WriteFileBytes(BackupFile(), c.bytes)) << c.what;
        DeleteFileW(ReportFile().c_str());
        RunResult run = RunToEnd(sandbox.Exe(), L"/restore");
        ASSERT_TRUE(run.ended) << c.what;
        EXPECT_EQ(run.exitCode, 2u) << c.what;
        EXPECT_FALSE(run.showedSomething) << c.what;
        // Not one value and not one start type was put back.
        EXPECT_EQ(ReadDword(HKEY_LOCAL_MACHINE, kDnsParameters, L"MaxCacheTtl"), 0x3600u) << c.what;
        EXPECT_EQ(ReadDword(HKEY_LOCAL_MACHINE, kCrashControl, L"AutoReboot"), 0u) << c.what;
        EXPECT_EQ(StartValueOf(L"stisvc"), static_cast<DWORD>(SERVICE_DISABLED)) << c.what;
        // The reason is where the rows would have been.
        const std::vector<std::string> lines = ResultFileLines(ReportFile());
        ASSERT_EQ(lines.size(), 2u) << c.what;
        EXPECT_NE(lines[1].find("refused: The backup is not restored"), std::string::npos) << lines[1];
    }
    // A services file with a foreign line refuses the registry values too.
    ASSERT_TRUE(WriteFileBytes(BackupFile(), good));
    std::string services = ReadFileBytes(ServicesBackupFile());
    const size_t stisvc = services.find("\\stisvc]");
    ASSERT_NE(stisvc, std::string::npos);
    services.replace(stisvc, 8, "\\Spooler]");
    ASSERT_TRUE(WriteFileBytes(ServicesBackupFile(), services));
    RunResult run = RunToEnd(sandbox.Exe(), L"/restore");
    EXPECT_EQ(run.exitCode, 2u);
    EXPECT_EQ(ReadDword(HKEY_LOCAL_MACHINE, kDnsParameters, L"MaxCacheTtl"), 0x3600u);
}

TEST_F(WholeProgramRestore, RefusedWritesGiveExitCode1AndTheirRowsSaySo) {
    FirstStartAndApplyEverything();
    ReadOnlyKey locked(HKEY_USERS, DesktopKey());
    ASSERT_TRUE(locked.active());
    RunResult run = RunToEnd(sandbox.Exe(), L"/restore");
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 1u);
    EXPECT_FALSE(run.showedSomething);
    // The rest was restored.
    EXPECT_FALSE(ReadDword(HKEY_LOCAL_MACHINE, kDnsParameters, L"MaxCacheTtl").has_value());
    EXPECT_EQ(StartValueOf(L"stisvc"), stisvc_);
    int refused = 0;
    for (const std::string& line : ResultFileLines(ReportFile())) {
        if (line.find(",refused,") == std::string::npos) continue;
        ++refused;
        EXPECT_NE(line.find("\\Control Panel\\Desktop\\"), std::string::npos) << line;
    }
    // DragFullWindows, UserPreferencesMask, FontSmoothing, SmoothScroll.
    EXPECT_EQ(refused, 4);
}

TEST_F(WholeProgramRestore, BackupOthersMayChangeIsRefused) {
    FirstStartAndApplyEverything();
    PSECURITY_DESCRIPTOR everyoneWrites = nullptr;
    ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:(A;;FA;;;WD)", SDDL_REVISION_1,
                                                                     &everyoneWrites, nullptr));
    ASSERT_TRUE(SetFileSecurityW(BackupFile().c_str(), DACL_SECURITY_INFORMATION, everyoneWrites));
    LocalFree(everyoneWrites);
    RunResult run = RunToEnd(sandbox.Exe(), L"/restore");
    EXPECT_EQ(run.exitCode, 2u);
    EXPECT_EQ(ReadDword(HKEY_LOCAL_MACHINE, kDnsParameters, L"MaxCacheTtl"), 0x3600u);
    const std::vector<std::string> lines = ResultFileLines(ReportFile());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find("is not the program's own file"), std::string::npos) << lines[1];
    // The next start sets it aside, keeps it, and writes a new backup.
    const std::string planted = ReadFileBytes(BackupFile());
    DeleteFileW((BackupFile() + L".untrusted").c_str());
    SaveCategories({});
    run = RunToEnd(sandbox.Exe(), L"/silent");
    EXPECT_EQ(ReadFileBytes(BackupFile() + L".untrusted"), planted);
    EXPECT_TRUE(PathExists(BackupFile()));
    DeleteFileW((BackupFile() + L".untrusted").c_str());
}

using WindowRestore = RestoreProgram;

TEST_F(WindowRestore, MenuItemAsksThenRestoresAndOffersTheRestart) {
    FirstStartAndApplyEverything();
    DeleteFileW(ReportFile().c_str());
    const std::string settings = ReadFileBytes(sandbox.Settings());
    Program program(sandbox.Exe(), L"");
    HWND main = program.WaitForMainWindow();
    ASSERT_NE(main, nullptr);

    // The item itself is chosen as the window menu sends it (another process cannot read
    // the menu under Wine).
    // No to the question leaves everything as it is.
    PostMessageW(main, WM_SYSCOMMAND, RestoreMenuItem::kCommand, 0);
    HWND question = program.WaitForMessageBox();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(MessageBoxText(question).rfind(L"Restore the 56 registry values and ", 0), 0u)
        << MessageBoxText(question);
    EXPECT_NE(MessageBoxText(question).find(L" service start types recorded on "), std::wstring::npos);
    EXPECT_TRUE(HasButton(question, IDYES));
    EXPECT_TRUE(HasButton(question, IDNO));
    EXPECT_NE(GetWindowLongW(GetDlgItem(question, IDNO), GWL_STYLE) & BS_DEFPUSHBUTTON, 0) << "No is the default";
    Press(question, IDNO);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(question); }));
    Sleep(500);
    EXPECT_EQ(ReadDword(HKEY_LOCAL_MACHINE, kDnsParameters, L"MaxCacheTtl"), 0x3600u);
    EXPECT_FALSE(PathExists(ReportFile()));

    PostMessageW(main, WM_SYSCOMMAND, RestoreMenuItem::kCommand, 0);
    question = program.WaitForMessageBox();
    ASSERT_NE(question, nullptr);
    Press(question, IDYES);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(question); }));
    HWND summary = program.WaitForMessageBox();
    ASSERT_NE(summary, nullptr);
    const std::wstring said = MessageBoxText(summary);
    EXPECT_NE(said.find(L" restored, 0 refused."), std::wstring::npos) << said;
    EXPECT_NE(said.find(ReportFile()), std::wstring::npos) << said;
    Press(summary, IDOK);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(summary); }));
    HWND restart = program.WaitForMessageBox();
    ASSERT_NE(restart, nullptr);
    EXPECT_EQ(MessageBoxText(restart),
              L"The system needs to restart for changes to take effect.\r\nWould you like to restart now?");
    Press(restart, IDNO);

    ExpectEverythingAsSeeded();
    EXPECT_EQ(ResultFileLines(ReportFile()).size(), 1u + 56u + 15u);
    // The boxes and settings.ini do not change.
    EXPECT_EQ(Checked(Box(main, kFirstGeneralBox)), 1);
    EXPECT_EQ(ReadFileBytes(sandbox.Settings()), settings);
    PostMessageW(main, WM_CLOSE, 0, 0);
    DWORD code = 99;
    EXPECT_TRUE(program.WaitForExit(10000, &code));
}
}  // namespace
