// The Networking category: values against the prefix's real registry, and the network
// shell commands through a recording runner.
#include "TweakTesting.h"

namespace {

const std::wstring kTcpip = L"SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters";
const std::wstring kServer = L"SYSTEM\\CurrentControlSet\\Services\\lanmanserver\\Parameters";

std::vector<Expectation> NetworkRows() {
    const HKEY hklm = HKEY_LOCAL_MACHINE;
    return {
        {0, hklm, kTcpip, L"TcpMaxDataRetransmissions", Dword(16), ValueAbsent()},
        {0, hklm, kTcpip, L"KeepAliveTime", Dword(196608), ValueAbsent()},
        {0, hklm, kTcpip, L"KeepAliveInterval", Dword(4096), ValueAbsent()},
        {0, hklm, L"SYSTEM\\CurrentControlSet\\Control\\Terminal Server", L"KeepAliveEnable", Dword(1), ValueAbsent()},
        {1, hklm, kServer, L"autodisconnect", Dword(0xFFFFFFFF), ValueAbsent()},
        {1, hklm, kServer, L"EnableOplocks", Dword(0), ValueAbsent()},
        {1, hklm, kServer, L"IRPStackSize", Dword(32), Dword(15)},
        {1, hklm, kServer, L"SharingViolationDelay", Dword(0), Dword(512)},
        {1, hklm, kServer, L"SharingViolationRetries", Dword(0), Dword(5)},
        // Size unticked on the prefix's Windows (7 or later): 3. Other Windows: WindowsFactsTest.
        {1, hklm, kServer, L"Size", Dword(3), Dword(3)},
        {1, hklm, L"SYSTEM\\CurrentControlSet\\Services\\MRxSmb\\Parameters", L"oplocksdisabled", Dword(1), Dword(0)},
        {2, hklm, kTcpip, L"Tcp1323Opts", Dword(0), Dword(3)},
        {3, hklm, L"SYSTEM\\CurrentControlSet\\Control\\Network\\Connections\\StatMon", L"ShowLanErrors", Dword(1), Dword(0)},
        // The same key as box 1's, named in other letter case.
        {4, hklm, L"SYSTEM\\CurrentControlSet\\Services\\LanmanServer\\Parameters", L"SMB2", Dword(0), Dword(1)},
    };
}

class NetworkTweaks : public UserHiveTest {};

TEST_F(NetworkTweaks, ValuesAndCommandsFollowEachBox) {
    struct Case {
        NetworkSnapshot boxes;
        std::vector<std::wstring> commands;
    };
    const Case cases[] = {
        {AllBoxes<NetworkSnapshot>(1),
         {L"interface tcp set global autotuninglevel=disabled", L"interface tcp set global rss=disabled"}},
        {AllBoxes<NetworkSnapshot>(0),
         {L"interface tcp set global autotuninglevel=normal", L"interface tcp set global rss=enabled"}},
        {{0, 1, 2, 1, 0, 2, 1},  // 2: greyed, handled as unticked
         {L"interface tcp set global autotuninglevel=normal", L"interface tcp set global rss=disabled"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "box 1 = " << c.boxes[1] << ", box 5 = " << c.boxes[5]);
        SetNetworkTweaks(Inverse(c.boxes), context);
        runner.started.clear();

        ApplyResult result = SetNetworkTweaks(c.boxes, context);

        EXPECT_EQ(result.refused, 0);
        ExpectRows(NetworkRows(), [&](int box) { return c.boxes[box] == 1; });
        EXPECT_EQ(runner.ParametersOf(L"netsh"), c.commands);
        EXPECT_EQ(runner.started.size(), c.commands.size()) << "only the network shell is started";
    }
}

TEST_F(NetworkTweaks, TimestampsAreRestoredAfterTickedThenUnticked) {
    NetworkSnapshot boxes = AllBoxes<NetworkSnapshot>(0);
    boxes[2] = 1;
    SetNetworkTweaks(boxes, context);
    EXPECT_EQ(ReadStored(HKEY_LOCAL_MACHINE, kTcpip, L"Tcp1323Opts"), Dword(0));
    boxes[2] = 0;
    SetNetworkTweaks(boxes, context);
    EXPECT_EQ(ReadStored(HKEY_LOCAL_MACHINE, kTcpip, L"Tcp1323Opts"), Dword(3));
}

}  // namespace
