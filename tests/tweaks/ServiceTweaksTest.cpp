// The Services category through a recording runner: which "sc" commands, in which order.
#include "TweakTesting.h"
#include "tweaks/ServiceDefaults.h"

namespace {

constexpr BYTE kWorkstation = VER_NT_WORKSTATION;
constexpr BYTE kServer = VER_NT_SERVER;
constexpr WindowsVersion kWindowsXp{5, 1, kWorkstation};

// Remote Registry unticked gives back the default of the Windows it runs on.
TEST(ServiceTweaks, RemoteRegistryDefaultFollowsTheWindowsVersion) {
    const struct {
        const char* windows;
        WindowsVersion version;
        const wchar_t* command;
    } cases[] = {
        {"XP", {5, 1, kWorkstation}, L"config RemoteRegistry start= auto"},
        {"XP x64", {5, 2, kWorkstation}, L"config RemoteRegistry start= auto"},
        {"Server 2003 (5.1 server)", {5, 1, kServer}, L"config RemoteRegistry start= auto"},
        {"Server 2003", {5, 2, kServer}, L"config RemoteRegistry start= auto"},
        {"Vista", {6, 0, kWorkstation}, L"config RemoteRegistry start= demand"},
        {"7", {6, 1, kWorkstation}, L"config RemoteRegistry start= demand"},
        {"Server 2008 R2", {6, 1, kServer}, L"config RemoteRegistry start= auto"},
        {"Server 2008 R2, domain controller", {6, 1, VER_NT_DOMAIN_CONTROLLER},
         L"config RemoteRegistry start= auto"},
        {"8", {6, 2, kWorkstation}, L"config RemoteRegistry start= disabled"},
        {"8.1", {6, 3, kWorkstation}, L"config RemoteRegistry start= disabled"},
        {"10 and 11", {10, 0, kWorkstation}, L"config RemoteRegistry start= disabled"},
        {"Server 2016 and later", {10, 0, kServer}, L"config RemoteRegistry start= auto"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.windows);
        EXPECT_STREQ(RemoteRegistryDefaultCommand(c.version), c.command);

        // The applier starts that command for the unticked box, and only for it.
        RegistryRoutines registry;
        RecordingRunner runner;
        ApplyContext context{registry, runner, kTestUserKey, NoEvents, {}};
        context.windows = c.version;
        ServicesSnapshot boxes = AllBoxes<ServicesSnapshot>(1);
        boxes[3] = 0;
        SetServiceTweaks(boxes, context);
        const std::vector<std::wstring> started = runner.ParametersOf(L"sc");
        ASSERT_EQ(started.size(), 15u);
        EXPECT_EQ(started[8], c.command);
        boxes[3] = 1;
        RecordingRunner tickedRunner;
        ApplyContext ticked{registry, tickedRunner, kTestUserKey, NoEvents, {}};
        ticked.windows = c.version;
        SetServiceTweaks(boxes, ticked);
        EXPECT_EQ(tickedRunner.ParametersOf(L"sc").at(8), L"config RemoteRegistry start= disabled");
    }
}

TEST(ServiceTweaks, EachSelectionStartsItsCommandsInOrder) {
    struct Case {
        const char* name;
        ServicesSnapshot boxes;
        std::vector<std::wstring> commands;
    };
    const Case cases[] = {
        {"all unticked", AllBoxes<ServicesSnapshot>(0),
         {L"config cisvc start= demand", L"config Wsearch start= auto", L"config helpsvc start= auto",
          L"config Mcx2Svc start= demand", L"config ehRecvr start= demand", L"config ehSched start= demand",
          L"config ehstart start= demand", L"config WMPNetworkSvc start= demand",
          L"config RemoteRegistry start= auto", L"config stisvc start= demand", L"config WerSvc start= demand",
          L"config ERSvc start= auto", L"config DPS start= auto", L"config fdPHost start= demand",
          L"config SSDPSRV start= demand"}},
        {"all ticked", AllBoxes<ServicesSnapshot>(1),
         {L"config cisvc start= disabled", L"config Wsearch start= disabled", L"config helpsvc start= demand",
          L"config Mcx2Svc start= disabled", L"config ehRecvr start= disabled",
          L"config ehSched start= disabled", L"config ehstart start= disabled",
          L"config WMPNetworkSvc start= disabled", L"config RemoteRegistry start= disabled",
          L"config stisvc start= demand", L"config WerSvc start= disabled", L"config ERSvc start= disabled",
          L"config DPS start= disabled", L"config fdPHost start= demand", L"config SSDPSRV start= disabled"}},
        {"box 2 ticked, box 5 greyed", {0, 0, 1, 0, 0, 2, 0, 0, 0},
         {L"config cisvc start= demand", L"config Wsearch start= auto", L"config helpsvc start= auto",
          L"config Mcx2Svc start= disabled", L"config ehRecvr start= disabled",
          L"config ehSched start= disabled", L"config ehstart start= disabled",
          L"config WMPNetworkSvc start= disabled", L"config RemoteRegistry start= auto",
          L"config stisvc start= demand", L"config WerSvc start= demand", L"config ERSvc start= auto",
          L"config DPS start= auto", L"config fdPHost start= demand", L"config SSDPSRV start= demand"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RegistryRoutines registry;
        RecordingRunner runner;
        ApplyContext context{registry, runner, kTestUserKey, NoEvents, {}};
        context.windows = kWindowsXp;  // Remote Registry's default is automatic there
        // (cisvc unticked: demand, the Indexing Service's own default)

        ApplyResult result = SetServiceTweaks(c.boxes, context);

        EXPECT_EQ(runner.ParametersOf(L"sc"), c.commands);
        EXPECT_EQ(runner.started.size(), c.commands.size()) << "only the service tool is started";
        EXPECT_EQ(result.attempted, 15);
        EXPECT_EQ(result.refused, 0);
        // Nothing of this category goes to the registry object.
        EXPECT_EQ(registry.hkey, 0);
    }
}

TEST(ServiceTweaks, StartsThatFailAreCountedAndTheRestStillRun) {
    RegistryRoutines registry;
    RecordingRunner runner;
    runner.startsSucceed = false;
    ApplyContext context{registry, runner, kTestUserKey, NoEvents, {}};
    ApplyResult result = SetServiceTweaks(AllBoxes<ServicesSnapshot>(1), context);
    EXPECT_EQ(runner.started.size(), 15u);
    EXPECT_EQ(result.refused, 15);
}

}  // namespace
