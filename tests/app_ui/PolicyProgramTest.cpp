// The administrator's policy key in whole runs and in the real window.
#include "Fixture.h"

#include "RegTestUtil.h"
#include "app/texts/AppInfo.h"
#include "app/texts/Descriptions.h"
#include "settings/Policy.h"

namespace {
const std::wstring kDnsParameters = L"SYSTEM\\CurrentControlSet\\Services\\Dnscache\\Parameters";
constexpr int kDnsBox = kFirstGeneralBox + 14;  // 4 hours in the DNS cache instead of 24
constexpr int kBootDetails = kFirstGeneralBox + 1;

// The policy key of the running program, gone again when the test ends.
class PolicyKey {
public:
    PolicyKey() { regtest::DeleteTree(HKEY_LOCAL_MACHINE, kPolicyKeyPath); }
    ~PolicyKey() { regtest::DeleteTree(HKEY_LOCAL_MACHINE, kPolicyKeyPath); }
    bool Set(int box, DWORD value) const {
        return regtest::WriteDword(HKEY_LOCAL_MACHINE, std::wstring(kPolicyKeyPath) + L"\\" + kBoxes[box].section,
                                   kBoxes[box].caption, value);
    }
};

// A click of the real mouse: a disabled control never gets it.
void MouseClick(HWND control) {
    ASSERT_TRUE(MoveMouseOver(control));
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_MOUSE;
    input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, input, sizeof input[0]);
    Sleep(300);
}

std::string Summary(const wchar_t* name) { return ReadFileBytes(BackupFolder() + L"\\" + name); }
bool Holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

using WholeProgramPolicy = ProgramFixture;

TEST_F(WholeProgramPolicy, ABoxThePolicyTicksIsWantedByCheckAndAppliedBySilent) {
    SaveCategories({0});
    SaveBox(kDnsBox, 0);
    ASSERT_TRUE(regtest::WriteDword(HKEY_LOCAL_MACHINE, kDnsParameters, L"MaxCacheTtl", 86400));
    RunResult without = RunToEnd(sandbox.Exe(), L"/check");
    ASSERT_TRUE(without.ended);
    EXPECT_TRUE(Holds(Summary(L"VLT_Check.json"), "\"selectionSource\":\"settings.ini\""));
    EXPECT_TRUE(Holds(ReadFileBytes(BackupFolder() + L"\\VLT_Check.csv"),
                      "\\Dnscache\\Parameters\\MaxCacheTtl,dword:00015180,dword:00015180,matches,\r\n"));

    PolicyKey policy;
    ASSERT_TRUE(policy.Set(kDnsBox, 1));
    ASSERT_TRUE(policy.Set(kBootDetails, 7));  // no box state: left to settings.ini
    RunResult check = RunToEnd(sandbox.Exe(), L"/check");
    ASSERT_TRUE(check.ended);
    EXPECT_EQ(check.exitCode, 1u);
    EXPECT_TRUE(Holds(ReadFileBytes(BackupFolder() + L"\\VLT_Check.csv"),
                      "\\Dnscache\\Parameters\\MaxCacheTtl,dword:00015180,dword:00003600,differs,\r\n"));
    EXPECT_TRUE(Holds(Summary(L"VLT_Check.json"), "\"selectionSource\":\"policy\""));

    RunResult silent = RunToEnd(sandbox.Exe(), L"/silent");
    ASSERT_TRUE(silent.ended);
    EXPECT_EQ(ReadDword(HKEY_LOCAL_MACHINE, kDnsParameters, L"MaxCacheTtl"), 0x3600u);
    EXPECT_TRUE(Holds(Summary(L"VLT_LastApply.json"), "\"mode\":\"silent\""));
    EXPECT_TRUE(Holds(Summary(L"VLT_LastApply.json"), "\"selectionSource\":\"policy\""));
    EXPECT_EQ(Stored(kDnsBox), L"0") << "the run keeps the user's own choice in settings.ini";

    RunResult after = RunToEnd(sandbox.Exe(), L"/check");
    ASSERT_TRUE(after.ended);
    EXPECT_TRUE(Holds(ReadFileBytes(BackupFolder() + L"\\VLT_Check.csv"),
                      "\\Dnscache\\Parameters\\MaxCacheTtl,dword:00003600,dword:00003600,matches,\r\n"));
}

using WindowPolicy = ProgramFixture;

TEST_F(WindowPolicy, PolicyBoxesAreShownSetAndDisabledAndSayWhoSetThem) {
    SaveCategories({0, 1, 2, 3});
    SaveBox(kDnsBox, 0);
    SaveBox(kBootDetails, 1);
    ASSERT_TRUE(regtest::WriteDword(HKEY_LOCAL_MACHINE, kDnsParameters, L"MaxCacheTtl", 86400));
    PolicyKey policy;
    ASSERT_TRUE(policy.Set(kDnsBox, 1));
    ASSERT_TRUE(policy.Set(1, 0));  // the Networking category box, on the window itself

    Program program(sandbox.Exe(), L"");
    HWND main = program.WaitForMainWindow();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(GoToTab(main, 1));
    HWND dns = Box(main, kDnsBox);
    HWND boot = Box(main, kBootDetails);
    HWND networking = Box(main, 1);
    ASSERT_TRUE(IsWindowVisible(dns));
    EXPECT_EQ(Checked(dns), 1);
    EXPECT_FALSE(IsWindowEnabled(dns));
    EXPECT_EQ(Checked(networking), 0);
    EXPECT_FALSE(IsWindowEnabled(networking));
    EXPECT_EQ(Checked(boot), 1);
    EXPECT_TRUE(IsWindowEnabled(boot));

    // The panel of a disabled box: its description (which ends its last line), an empty
    // line, then who set it.
    HWND panel = ControlOf(main, kIdTextInfo);
    const std::wstring setBy = std::wstring(L"\r\n") + kSetByAdministratorText;
    ASSERT_TRUE(MoveMouseOver(dns));
    EXPECT_TRUE(WaitUntil([&] { return WindowText(panel) == GeneralDescription(14) + setBy; }))
        << WindowText(panel).c_str();
    ASSERT_TRUE(MoveMouseOver(boot));
    EXPECT_TRUE(WaitUntil([&] { return WindowText(panel) == GeneralDescription(1); }));
    ASSERT_TRUE(MoveMouseOver(networking));
    EXPECT_TRUE(WaitUntil([&] { return WindowText(panel) == kSetByAdministratorText; }))
        << WindowText(panel).c_str();

    // Clicks and the page's commands leave them as the policy sets them, and unsaved.
    MouseClick(dns);
    MouseClick(networking);
    Click(dns);  // as if sent by another program: the box goes back to what the policy sets
    Click(DcButton(main, 15));  // Unselect All of the General page
    ASSERT_TRUE(WaitUntil([&] { return Stored(kBootDetails) == L"0"; }));
    EXPECT_EQ(Checked(dns), 1);
    EXPECT_EQ(Checked(networking), 0);
    EXPECT_EQ(Stored(kDnsBox), L"0");
    EXPECT_EQ(Stored(1), L"1");

    // An apply from the window takes the boxes as shown, and says where they came from.
    Click(Box(main, 2));
    Click(Box(main, 3));
    ASSERT_TRUE(WaitUntil([&] { return Checked(Box(main, 2)) == 0 && Checked(Box(main, 3)) == 0; }));
    DeleteFileW((BackupFolder() + L"\\VLT_LastApply.json").c_str());
    Click(DcButton(main, 1));
    HWND question = program.WaitForMessageBox(60000);
    ASSERT_NE(question, nullptr);
    Press(question, IDNO);
    const std::string summary = Summary(L"VLT_LastApply.json");
    EXPECT_TRUE(Holds(summary, "\"mode\":\"window-apply\"")) << summary;
    EXPECT_TRUE(Holds(summary, "\"selectionSource\":\"policy\"")) << summary;
    EXPECT_EQ(ReadDword(HKEY_LOCAL_MACHINE, kDnsParameters, L"MaxCacheTtl"), 0x3600u);
}

}  // namespace
