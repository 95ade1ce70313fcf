// The Services category through a recording runner: which "sc" commands, in which order.
#include "TweakTesting.h"

namespace {

TEST(ServiceTweaks, EachSelectionStartsItsCommandsInOrder) {
    struct Case {
        const char* name;
        ServicesSnapshot boxes;
        std::vector<std::wstring> commands;
    };
    const Case cases[] = {
        {"all unticked", AllBoxes<ServicesSnapshot>(0),
         {L"config cisvc start= auto", L"config Wsearch start= auto", L"config helpsvc start= auto",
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
         {L"config cisvc start= auto", L"config Wsearch start= auto", L"config helpsvc start= auto",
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
