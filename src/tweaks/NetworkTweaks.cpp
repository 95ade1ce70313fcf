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

// What some rows do on each Windows (sources: Microsoft's pages named beside each fact).
using E = Editions;
// Size: 1 on the workstations before Vista; 3 on the servers before Vista and on every
// Windows from Vista on, which the row itself writes (Microsoft, Windows Vista unattend
// reference, SMBServer Size).
constexpr Fact kServerSize[] = {
    DefaultOn(Span(NT(5, 0), NT(5, 2), E::Client), L"1"),
};
// oplocksdisabled is read by the SMB1 client, which Windows 10 no longer installs by
// default from version 1709 (build 16299) on (Microsoft, "Detect, enable and disable
// SMBv1, SMBv2, and SMBv3 in Windows").
constexpr Fact kSmb1Client[] = {
    NoteOn(Span(NT(10, 0), kNtLast, E::Any, Bitness::Any, 16299), Note::Smb1ClientNotInstalled),
};
// SMB2: the protocol came with Vista; turning it off leaves only SMB1, which Microsoft
// advises against, and where SMB1 is not installed (the default from Windows 10 1709 on)
// no file sharing at all (Microsoft, "Detect, enable and disable SMBv1, SMBv2, and SMBv3
// in Windows"). The first note that holds is the one shown.
constexpr Fact kSmb2[] = {
    NoteOn(Span(NT(5, 0), NT(5, 2)), Note::NoSmb2BeforeVista),
    NoteOn(Span(NT(10, 0), kNtLast, E::Any, Bitness::Any, 16299), Note::Smb2OffStopsSharing),
    NoteOn(Span(NT(6, 0), kNtLast), Note::Smb2OffForcesSmb1),
};

// Values, in the order they are handled within each key (the same in both states).
constexpr ValueRow kValues[] = {
    // box key   value name                    type       ticked              unticked
    {0, &N0a, L"TcpMaxDataRetransmissions",  REG_DWORD, Set(L"10"),       kDeleted},
    {0, &N0a, L"KeepAliveTime",              REG_DWORD, Set(L"30000"),    kDeleted},
    {0, &N0a, L"KeepAliveInterval",          REG_DWORD, Set(L"1000"),     kDeleted},
    {0, &N0b, L"KeepAliveEnable",            REG_DWORD, Set(L"1"),        kDeleted},
    {1, &N1a, L"autodisconnect",             REG_DWORD, Set(L"ffffffff"), kDeleted},
    {1, &N1a, L"EnableOplocks",              REG_DWORD, Set(L"0"),        kDeleted},
    {1, &N1a, L"IRPStackSize",               REG_DWORD, Set(L"20"),       Set(L"f")},
    {1, &N1a, L"SharingViolationDelay",      REG_DWORD, Set(L"0"),        Set(L"200")},
    {1, &N1a, L"SharingViolationRetries",    REG_DWORD, Set(L"0"),        Set(L"5")},
    {1, &N1a, L"Size",                       REG_DWORD, Set(L"3"),        Set(L"3"),   FactsOf(kServerSize)},
    {1, &N1b, L"oplocksdisabled",            REG_DWORD, Set(L"1"),        Set(L"0"),   FactsOf(kSmb1Client)},
    {2, &N0a, L"Tcp1323Opts",                REG_DWORD, Set(L"0"),        Set(L"3")},
    {3, &N3,  L"ShowLanErrors",              REG_DWORD, Set(L"1"),        Set(L"0")},
    {4, &N4,  L"SMB2",                       REG_DWORD, Set(L"0"),        Set(L"1"),   FactsOf(kSmb2)},
};
constexpr int kValueBoxCount = 5;
// IRPStackSize unticked: 0xF, the server's default of 15 on every Windows (KB 285089).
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
                context.note = Note::None;
                StartTool(L"netsh", ticked ? command.ticked : command.unticked, context, result);
                context.pump();
            }
        }
    }
    context.pump();
    return result;
}

std::vector<Note> NetworkNotes(int box, const WindowsVersion& windows) { return NotesOfBox(kValues, box, windows); }

Note NetworkValueNote(LONG root, const std::wstring& keyPath, const std::wstring& name, const WindowsVersion& windows) {
    return NoteOfValue(kValues, root, keyPath, name, windows);
}
