// The Networking category: registry values under HKEY_LOCAL_MACHINE (boxes 0 to 4) and
// two global TCP settings through the network shell (boxes 5 and 6).
#include "platform/Redirection.h"
#include "tweaks/Catalogue.h"

namespace {

constexpr LONG HKLM = kHkeyLocalMachine;

// Keys: root, parent path, key name. N1a and N4 differ only in letter case: one key.
constexpr KeyDef N0a{HKLM, L"SYSTEM\\CurrentControlSet\\Services\\Tcpip", L"Parameters"};
constexpr KeyDef N0b{HKLM, L"SYSTEM\\CurrentControlSet\\Control", L"Terminal Server"};
constexpr KeyDef N1a{HKLM, L"SYSTEM\\CurrentControlSet\\Services\\lanmanserver", L"Parameters"};
constexpr KeyDef N1b{HKLM, L"SYSTEM\\CurrentControlSet\\Services\\MRxSmb", L"Parameters"};
constexpr KeyDef N3{HKLM, L"SYSTEM\\CurrentControlSet\\Control\\Network\\Connections", L"StatMon"};
constexpr KeyDef N4{HKLM, L"SYSTEM\\CurrentControlSet\\Services\\LanmanServer", L"Parameters"};

// Values, in the order they are handled within each key (the same in both states).
constexpr ValueRow kValues[] = {
    // box key   value name                    type       ticked              unticked
    {0, &N0a, L"TcpMaxDataRetransmissions",  REG_DWORD, Set(L"10"),       kDeleted},
    {0, &N0a, L"KeepAliveTime",              REG_DWORD, Set(L"30000"),    kDeleted},
    {0, &N0a, L"KeepAliveInterval",          REG_DWORD, Set(L"1000"),     kDeleted},
    {0, &N0b, L"KeepAliveEnable",            REG_DWORD, Set(L"1"),        kDeleted},
    {1, &N1a, L"autodisconnect",             REG_DWORD, Set(L"ffffffff"), kDeleted},
    {1, &N1a, L"EnableOplocks",              REG_DWORD, Set(L"0"),        kDeleted},
    {1, &N1a, L"IRPStackSize",               REG_DWORD, Set(L"20"),       Set(L"15")},
    {1, &N1a, L"SharingViolationDelay",      REG_DWORD, Set(L"0"),        Set(L"200")},
    {1, &N1a, L"SharingViolationRetries",    REG_DWORD, Set(L"0"),        Set(L"5")},
    {1, &N1a, L"Size",                       REG_DWORD, Set(L"3"),        Set(L"2")},
    {1, &N1b, L"oplocksdisabled",            REG_DWORD, Set(L"1"),        Set(L"0")},
    {2, &N0a, L"Tcp1323Opts",                REG_DWORD, Set(L"0"),        Set(L"3")},
    {3, &N3,  L"ShowLanErrors",              REG_DWORD, Set(L"1"),        Set(L"0")},
    {4, &N4,  L"SMB2",                       REG_DWORD, Set(L"0"),        Set(L"1")},
};
constexpr int kValueBoxCount = 5;
static_assert(CoversBoxesInOrder(kValues, kValueBoxCount), "one or more rows per box, in box order");

// Commands: the network shell with the parameter text of the box's state.
struct CommandRow {
    int box;
    const wchar_t* ticked;
    const wchar_t* unticked;
};
constexpr CommandRow kCommands[] = {
    {5, L"interface tcp set global autotuninglevel=disabled", L"interface tcp set global autotuninglevel=normal"},
    {6, L"interface tcp set global rss=disabled",             L"interface tcp set global rss=enabled"},
};
static_assert(kValueBoxCount + static_cast<int>(std::size(kCommands)) == kNetworkBoxCount, "a row for every box");

}  // namespace

std::vector<KeyDef> NetworkKeys() { return KeysOfRows(kValues); }

ApplyResult SetNetworkTweaks(const BoxReader& boxes, ApplyContext& context) {
    ApplyResult result;
    {
        FsRedirectionOff redirection;
        for (int box = 0; box < kNetworkBoxCount; ++box) {
            context.box = box;
            bool ticked = IsTicked(boxes(box));
            ApplyBoxRows(kValues, std::size(kValues), box, ticked, context, result);
            for (const CommandRow& command : kCommands) {
                if (command.box != box) continue;
                StartTool(L"netsh", ticked ? command.ticked : command.unticked, context, result);
                context.pump();
            }
        }
    }
    context.pump();
    return result;
}
