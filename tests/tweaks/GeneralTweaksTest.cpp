// The General category against the prefix's real registry.
#include "TweakTesting.h"

namespace {

const std::wstring kMemory = L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management";
const std::wstring kDesktop = L"Control Panel\\Desktop";
const std::wstring kBagsRoot = L"Software\\Classes\\Local Settings\\Software\\Microsoft\\Windows\\Shell";
const std::wstring kOpen = L"*\\shell\\open";
const std::wstring kCommand = L"*\\shell\\open\\command";

// Every value of the category as it must be stored (DWORDs as the numbers that land).
std::vector<Expectation> GeneralRows() {
    const HKEY hklm = HKEY_LOCAL_MACHINE, hkcu = HKEY_CURRENT_USER, hkcr = HKEY_CLASSES_ROOT;
    return {
        {0, hklm, kMemory, L"DisablePagingExecutive", Dword(1), Dword(0)},
        {0, hklm, kMemory, L"LargeSystemCache", Dword(1), Dword(0)},
        {0, hklm, kMemory, L"NonPagedPoolQuota", Dword(0), Dword(0)},
        {0, hklm, kMemory, L"NonPagedPoolSize", Dword(0), Dword(0)},
        {0, hklm, kMemory, L"PagedPoolQuota", Dword(0), Dword(0)},
        {0, hklm, kMemory, L"PagedPoolSize", Dword(0), Dword(0)},
        {0, hklm, kMemory, L"SessionViewSize", Dword(48), ValueAbsent()},
        {0, hklm, kMemory, L"SessionPoolSize", Dword(32), ValueAbsent()},
        {0, hklm, kMemory, L"WriteWatch", Dword(1), ValueAbsent()},
        {1, hklm, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\policies\\system", L"verbosestatus", Dword(1), Dword(0)},
        {2, hklm, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\VolumeCaches\\Compress old files", L"",
         Sz(L""), Sz(L"{B50F5260-0C21-11D2-AB56-00A0C9082678}")},
        {3, hklm, L"Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer", L"MemCheckBoxInRunDlg", Dword(1), Dword(0)},
        {4, hklm, L"SYSTEM\\CurrentControlSet\\Control\\CrashControl", L"AutoReboot", Dword(0), Dword(1)},
        {5, hkcu, kDesktop, L"WaitToKillAppTimeout", Sz(L"4000"), Sz(L"20000")},
        {5, hkcu, kDesktop, L"AutoEndTasks", Sz(L"1"), Sz(L"0")},
        {5, hklm, L"SYSTEM\\CurrentControlSet\\Control", L"WaitToKillServiceTimeout", Sz(L"2000"), Sz(L"20000")},
        {6, hklm, L"SYSTEM\\CurrentControlSet\\Control\\WOW", L"DefaultSeparateVDM", Sz(L"Yes"), Sz(L"No")},
        {7, hklm, L"SOFTWARE\\Microsoft\\Dfrg\\BootOptimizeFunction", L"Enable", Sz(L"Y"), Sz(L"Y")},
        {8, hkcu, L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer", L"DesktopProcess", Dword(1), Dword(0)},
        {8, HKEY_USERS, UserPath(L"\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced"),
         L"SeparateProcess", Dword(1), Dword(0)},
        {9, hklm, L"SYSTEM\\CurrentControlSet\\Control\\FileSystem", L"NtfsMftZoneReservation", Dword(4), Dword(1)},
        {10, hkcu, kBagsRoot, L"BagMRU Size", Dword(20000), ValueAbsent()},
        {11, hkcu, kBagsRoot + L"\\Bags\\AllFolders\\Shell", L"FolderType", Sz(L"NotSpecified"), ValueAbsent()},
        {12, hkcr, kOpen, L"", Sz(L"Edit With Notepad"), KeyAbsent()},
        {12, hkcr, kCommand, L"", Sz(L"notepad.exe %1"), KeyAbsent()},
        {13, hkcu, L"Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer", L"NoResolveTrack", Dword(1), Dword(0)},
        {14, hklm, L"SYSTEM\\CurrentControlSet\\Services\\Dnscache\\Parameters", L"MaxCacheTtl", Dword(13824), Dword(86400)},
    };
}

class GeneralTweaks : public UserHiveTest {};

TEST_F(GeneralTweaks, EveryValueIsStoredForTickedUntickedAndMixedBoxes) {
    const GeneralSnapshot mixed{1, 2, 1, 0, 1, 0, 1, 2, 1, 0, 1, 0, 2, 1, 0};  // 2: greyed
    for (const GeneralSnapshot& boxes : {AllBoxes<GeneralSnapshot>(1), AllBoxes<GeneralSnapshot>(0), mixed}) {
        SCOPED_TRACE(::testing::Message() << "box 0 = " << boxes[0] << ", box 1 = " << boxes[1]);
        // From the opposite state, so that every value has to change.
        SetGeneralTweaks(Inverse(boxes), context);
        ApplyResult result = SetGeneralTweaks(boxes, context);
        EXPECT_EQ(result.refused, 0);
        ExpectRows(GeneralRows(), [&](int box) { return boxes[box] == 1; });
    }
}

TEST_F(GeneralTweaks, Box12RemovesCommandFirstAndLeavesAnOpenKeyThatHoldsMore) {
    GeneralSnapshot boxes = AllBoxes<GeneralSnapshot>(0);
    boxes[12] = 1;
    SetGeneralTweaks(boxes, context);
    ASSERT_TRUE(KeyExists(HKEY_CLASSES_ROOT, kCommand));

    // Something else of the user's below "open": only "command" may go.
    const std::wstring other = kOpen + L"\\velotune-test-other";
    ASSERT_TRUE(CreateTestKey(HKEY_CLASSES_ROOT, other));
    boxes[12] = 0;
    ApplyResult kept = SetGeneralTweaks(boxes, context);
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, kCommand));
    EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, other));
    EXPECT_EQ(kept.refused, 0) << "a key that still holds subkeys is not a refusal";

    ASSERT_TRUE(DeleteTree(HKEY_CLASSES_ROOT, other));
    SetGeneralTweaks(AllBoxes<GeneralSnapshot>(1), context);
    ApplyResult removed = SetGeneralTweaks(boxes, context);
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, kOpen));
    EXPECT_EQ(removed.refused, 0);
    // Already gone: removing again is no refusal either.
    EXPECT_EQ(SetGeneralTweaks(boxes, context).refused, 0);
}

TEST_F(GeneralTweaks, WithoutAUserKeyOnlyTheUserValueIsRefused) {
    context.userHiveKey.clear();
    const std::wstring explorer = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer";
    ASSERT_TRUE(PutValue(HKEY_CURRENT_USER, explorer, L"DesktopProcess", Dword(0)));

    ApplyResult result = SetGeneralTweaks(AllBoxes<GeneralSnapshot>(1), context);

    EXPECT_EQ(ReadStored(HKEY_CURRENT_USER, explorer, L"DesktopProcess"), Dword(1));
    EXPECT_EQ(result.refused, 2) << "creating the user's key and writing SeparateProcess";
    // The path that began with a backslash landed nowhere.
    EXPECT_FALSE(KeyExists(HKEY_USERS, L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced"));
    // Everything after box 8 still ran.
    EXPECT_EQ(ReadStored(HKEY_LOCAL_MACHINE, L"SYSTEM\\CurrentControlSet\\Services\\Dnscache\\Parameters",
                         L"MaxCacheTtl"),
              Dword(13824));
}

// A key that cannot be created, and a value of another type already in place: the
// first is counted and skipped, the second overwritten, and every later box runs.
class GeneralTweaksRefused : public UserHiveTest {
protected:
    void SetUp() override {
        UserHiveTest::SetUp();
        // Below a volatile key the system refuses to create a lasting one.
        ASSERT_TRUE(DeleteTree(HKEY_CURRENT_USER, kBags));
        ASSERT_TRUE(CreateTestKey(HKEY_CURRENT_USER, kBags, true));
    }
    void TearDown() override {
        DeleteTree(HKEY_CURRENT_USER, kBags);
        UserHiveTest::TearDown();
    }
    const std::wstring kBags = kBagsRoot + L"\\Bags";
};

TEST_F(GeneralTweaksRefused, EveryStepRunsWhateverTheRegistryRefuses) {
    SetGeneralTweaks(AllBoxes<GeneralSnapshot>(0), context);
    ASSERT_TRUE(PutValue(HKEY_CURRENT_USER, kDesktop, L"WaitToKillAppTimeout", Dword(7)));

    ApplyResult result = SetGeneralTweaks(AllBoxes<GeneralSnapshot>(1), context);

    EXPECT_EQ(result.refused, 2) << "creating K11's key and writing FolderType";
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kBags + L"\\AllFolders"));
    EXPECT_EQ(ReadStored(HKEY_CURRENT_USER, kDesktop, L"WaitToKillAppTimeout"), Sz(L"4000"));
    // Boxes 12 to 14 come after the refusal.
    EXPECT_EQ(ReadStored(HKEY_CLASSES_ROOT, kCommand, L""), Sz(L"notepad.exe %1"));
    EXPECT_EQ(ReadStored(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer",
                         L"NoResolveTrack"),
              Dword(1));
    EXPECT_EQ(ReadStored(HKEY_LOCAL_MACHINE, L"SYSTEM\\CurrentControlSet\\Services\\Dnscache\\Parameters",
                         L"MaxCacheTtl"),
              Dword(13824));
}

}  // namespace
