// The General category: fifteen registry tweaks, one per box.
#include "platform/Redirection.h"
#include "tweaks/Catalogue.h"

namespace {

constexpr LONG HKLM = kHkeyLocalMachine;
constexpr LONG HKCU = kHkeyCurrentUser;
constexpr LONG HKCR = kHkeyClassesRoot;
constexpr LONG HKU = kHkeyUsers;

// Keys: root, parent path, key name.
constexpr KeyDef K0{HKLM, L"SYSTEM\\CurrentControlSet\\Control\\Session Manager", L"Memory Management"};
constexpr KeyDef K1{HKLM, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\policies", L"system"};
constexpr KeyDef K2{HKLM, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\VolumeCaches", L"Compress old files"};
constexpr KeyDef K3{HKLM, L"Software\\Microsoft\\Windows\\CurrentVersion\\Policies", L"Explorer"};
constexpr KeyDef K4{HKLM, L"SYSTEM\\CurrentControlSet\\Control", L"CrashControl"};
constexpr KeyDef K5a{HKCU, L"Control Panel", L"Desktop"};
constexpr KeyDef K5b{HKLM, L"SYSTEM\\CurrentControlSet", L"Control"};
constexpr KeyDef K6{HKLM, L"SYSTEM\\CurrentControlSet\\Control", L"WOW"};
constexpr KeyDef K7{HKLM, L"SOFTWARE\\Microsoft\\Dfrg", L"BootOptimizeFunction"};
constexpr KeyDef K8a{HKCU, L"Software\\Microsoft\\Windows\\CurrentVersion", L"Explorer"};
constexpr KeyDef K8b{HKU, L"\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer", L"Advanced"};
constexpr KeyDef K9{HKLM, L"SYSTEM\\CurrentControlSet\\Control", L"FileSystem"};
constexpr KeyDef K10{HKCU, L"Software\\Classes\\Local Settings\\Software\\Microsoft\\Windows", L"Shell"};
constexpr KeyDef K11{HKCU, L"Software\\Classes\\Local Settings\\Software\\Microsoft\\Windows\\Shell\\Bags\\AllFolders", L"Shell"};
constexpr KeyDef K12a{HKCR, L"*\\shell", L"open"};
constexpr KeyDef K12b{HKCR, L"*\\shell\\open", L"command"};
constexpr KeyDef K13{HKCU, L"Software\\Microsoft\\Windows\\CurrentVersion\\Policies", L"Explorer"};
constexpr KeyDef K14{HKLM, L"SYSTEM\\CurrentControlSet\\Services\\Dnscache", L"Parameters"};

// What some rows do on each Windows (sources: Microsoft's pages named beside each fact).
using E = Editions;
using B = Bitness;
// LargeSystemCache: Server 2003 ships it at 1, the workstations at 0 (KB 895932).
constexpr Fact kLargeSystemCache[] = {
    DefaultOn(Span(NT(5, 2), NT(5, 2), E::Server), L"1"),
};
// SessionViewSize: 32-bit XP and 2003 ship it at 48 MB; without it they fall back to
// 20 MB of desktop heap (Microsoft ntdebugging blog, "Desktop Heap, part 2"; KB 840342).
// From Vista on, session space is sized as needed and the value is ignored (Microsoft
// Learn, "Memory Management Registry Keys").
constexpr Fact kSessionViewSize[] = {
    DefaultOn(Span(NT(5, 0), NT(5, 2), E::Any, B::Only32), L"30"),
    NoteOn(Span(NT(6, 0), kNtLast), Note::SessionSpaceDynamic),
};
// SessionPoolSize: ignored from Vista on (Microsoft Learn, "Memory Management Registry Keys").
constexpr Fact kSessionPoolSize[] = {
    NoteOn(Span(NT(6, 0), kNtLast), Note::SessionSpaceDynamic),
};
// 16-bit programs need NTVDM, which no 64-bit Windows has (Microsoft Learn, "Running
// 32-bit Applications").
constexpr Fact kSixteenBit[] = {
    NoteOn(Span(NT(5, 0), kNtLast, E::Any, B::Only64), Note::NoVdmOn64Bit),
};
// "Edit With Notepad" becomes the default value of *\shell\open, the canonical verb of
// every file type; Microsoft's verb documentation says not to set an Open key's
// default (Microsoft, "Verbs and File Associations").
constexpr Fact kOpenVerb[] = {
    NoteOn(Span(NT(5, 0), kNtLast), Note::OpenVerbTaken),
};

// Values, in the order they are handled within each key (the same in both states).
constexpr ValueRow kValues[] = {
    // box key    value name                     type       ticked          unticked
    {0,  &K0,   L"DisablePagingExecutive",     REG_DWORD, Set(L"1"),    Set(L"0")},
    {0,  &K0,   L"LargeSystemCache",           REG_DWORD, Set(L"1"),    Set(L"0"),    FactsOf(kLargeSystemCache)},
    {0,  &K0,   L"NonPagedPoolQuota",          REG_DWORD, Set(L"0"),    Set(L"0")},
    {0,  &K0,   L"NonPagedPoolSize",           REG_DWORD, Set(L"0"),    Set(L"0")},
    {0,  &K0,   L"PagedPoolQuota",             REG_DWORD, Set(L"0"),    Set(L"0")},
    {0,  &K0,   L"PagedPoolSize",              REG_DWORD, Set(L"0"),    Set(L"0")},
    {0,  &K0,   L"SessionViewSize",            REG_DWORD, Set(L"30"),   kDeleted,     FactsOf(kSessionViewSize)},
    {0,  &K0,   L"SessionPoolSize",            REG_DWORD, Set(L"20"),   kDeleted,     FactsOf(kSessionPoolSize)},
    {0,  &K0,   L"WriteWatch",                 REG_DWORD, Set(L"1"),    kDeleted},
    {1,  &K1,   L"verbosestatus",              REG_DWORD, Set(L"1"),    Set(L"0")},
    {2,  &K2,   L"",                           REG_SZ,    Set(L""),     Set(L"{B50F5260-0C21-11D2-AB56-00A0C9082678}")},
    {3,  &K3,   L"MemCheckBoxInRunDlg",        REG_DWORD, Set(L"1"),    Set(L"0"),    FactsOf(kSixteenBit)},
    {4,  &K4,   L"AutoReboot",                 REG_DWORD, Set(L"0"),    Set(L"1")},
    {5,  &K5a,  L"WaitToKillAppTimeout",       REG_SZ,    Set(L"4000"), Set(L"20000")},
    {5,  &K5a,  L"AutoEndTasks",               REG_SZ,    Set(L"1"),    Set(L"0")},
    {5,  &K5b,  L"WaitToKillServiceTimeout",   REG_SZ,    Set(L"2000"), Set(L"20000")},
    {6,  &K6,   L"DefaultSeparateVDM",         REG_SZ,    Set(L"Yes"),  Set(L"No"),   FactsOf(kSixteenBit)},
    {7,  &K7,   L"Enable",                     REG_SZ,    Set(L"Y"),    Set(L"Y")},
    {8,  &K8a,  L"DesktopProcess",             REG_DWORD, Set(L"1"),    Set(L"0")},
    {8,  &K8b,  L"SeparateProcess",            REG_DWORD, Set(L"1"),    Set(L"0")},
    {9,  &K9,   L"NtfsMftZoneReservation",     REG_DWORD, Set(L"4"),    Set(L"1")},
    {10, &K10,  L"BagMRU Size",                REG_DWORD, Set(L"4e20"), kDeleted},
    {11, &K11,  L"FolderType",                 REG_SZ,    Set(L"NotSpecified"), kDeleted},
    {12, &K12a, L"",                           REG_SZ,    Set(L"Edit With Notepad"), kKeyDeleted, FactsOf(kOpenVerb)},
    {12, &K12b, L"",                           REG_SZ,    Set(L"notepad.exe %1"), kKeyDeleted, FactsOf(kOpenVerb)},
    {13, &K13,  L"NoResolveTrack",             REG_DWORD, Set(L"1"),    Set(L"0")},
    {14, &K14,  L"MaxCacheTtl",                REG_DWORD, Set(L"3600"), Set(L"15180")},
};
// MaxCacheTtl unticked: 0x15180 is 86400 seconds, the DNS client's own default of a day.
static_assert(CoversBoxesInOrder(kValues, kGeneralBoxCount), "one or more rows per box, in box order");

// A box whose rows delete their keys when unticked (box 12) removes those keys instead,
// the deepest (the last written) first, and creates nothing.
bool RemovesKeysWhenUnticked(int box) {
    for (const ValueRow& row : kValues)
        if (row.box == box && row.unticked.op == Op::DeleteKey) return true;
    return false;
}

void RemoveKeysOf(int box, ApplyContext& context, ApplyResult& result) {
    for (size_t i = std::size(kValues); i-- > 0;) {
        const ValueRow& row = kValues[i];
        if (row.box != box || row.unticked.op != Op::DeleteKey) continue;
        context.note = NoteOnWindows(row.facts, context.windows);
        RemoveKey(*row.key, context, result);
        context.pump();
    }
}

}  // namespace

std::vector<KeyDef> GeneralKeys() { return KeysOfRows(kValues); }

ApplyResult SetGeneralTweaks(const BoxReader& boxes, ApplyContext& context) {
    ApplyResult result;
    {
        FsRedirectionOff redirection;
        for (int box = 0; box < kGeneralBoxCount; ++box) {
            context.box = box;
            bool ticked = IsTicked(boxes(box));
            if (!ticked && RemovesKeysWhenUnticked(box)) {
                RemoveKeysOf(box, context, result);
                continue;
            }
            ApplyBoxRows(kValues, std::size(kValues), box, ticked, context, result);
        }
    }
    context.pump();
    return result;
}

std::vector<Note> GeneralNotes(int box, const WindowsVersion& windows) { return NotesOfBox(kValues, box, windows); }

Note ValueNote(LONG root, const std::wstring& keyPath, const std::wstring& name, const WindowsVersion& windows) {
    for (Note note : {NoteOfValue(kValues, root, keyPath, name, windows), NetworkValueNote(root, keyPath, name, windows),
                      VisualValueNote(root, keyPath, name, windows)})
        if (note != Note::None) return note;
    return Note::None;
}
