// What the catalogue knows of each Windows: the unticked defaults that differ by version,
// and the notes each box carries there. Every case names the Windows it stands for.
#include <map>

#include "TweakTesting.h"
#include "tweaks/ServiceDefaults.h"

namespace {

// Product types of WindowsVersion: client editions on one side, servers on the other.
constexpr BYTE kClient = VER_NT_WORKSTATION;
constexpr BYTE kServer = VER_NT_SERVER;

// A named Windows whose name appears in each case's trace. The last field of the version is true
// exactly for the entries named 64-bit or x64.
struct Windows {
    const char* name;
    WindowsVersion version;
};
const Windows kXp32{"XP, 32-bit", {5, 1, kClient, 2600, false}};
// XP x64 has the same version 5.2 and build 3790 as Server 2003. Only the product type separates
// them, which the edition-limited spans depend on.
const Windows kXp64{"XP x64", {5, 2, kClient, 3790, true}};
const Windows k2003_32{"Server 2003, 32-bit", {5, 2, kServer, 3790, false}};
const Windows k2003_64{"Server 2003 x64", {5, 2, kServer, 3790, true}};
const Windows kVista{"Vista", {6, 0, kClient, 6002, true}};
const Windows kSeven32{"7, 32-bit", {6, 1, kClient, 7601, false}};
const Windows k2008R2{"Server 2008 R2", {6, 1, kServer, 7601, true}};
const Windows kEight{"8", {6, 2, kClient, 9200, true}};
// Builds 14393 and 19045 lie on either side of build 16299, the first build used in the spans
// below, so one Windows 10 falls on each side.
const Windows kTen1607{"10 version 1607", {10, 0, kClient, 14393, true}};
const Windows kTen22H2{"10 version 22H2", {10, 0, kClient, 19045, true}};
const Windows k2016{"Server 2016", {10, 0, kServer, 14393, true}};
const Windows kEleven{"11", {10, 0, kClient, 22631, true}};

// Machine-wide keys that the General and Networking categories write under HKEY_LOCAL_MACHINE.
const std::wstring kMemory = L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management";
const std::wstring kServerParameters = L"SYSTEM\\CurrentControlSet\\Services\\lanmanserver\\Parameters";

class WindowsFacts : public UserHiveTest {
protected:
    // Every box of General, Networking and Services unticked, as on that Windows.
    void ApplyUnticked(const WindowsVersion& windows) {
        // The appliers read the Windows from the context, so it must be set before they run.
        context.windows = windows;
        // Clearing the log means Started and the sc count see only the commands of this run.
        runner.started.clear();
        SetGeneralTweaks(AllBoxes<GeneralSnapshot>(0), context);
        SetNetworkTweaks(AllBoxes<NetworkSnapshot>(0), context);
        SetServiceTweaks(AllBoxes<ServicesSnapshot>(0), context);
    }
    // Only "sc" starts count, and the parameter text must match exactly.
    bool Started(const std::wstring& parameters) const {
        for (const StartedCommand& command : runner.started)
            if (command.file == L"sc" && command.parameters == parameters) return true;
        return false;
    }
};

// Unticked writes the running Windows' own default where it differs from the catalogue's.
TEST_F(WindowsFacts, UntickedWritesTheDefaultsOfThatWindows) {
    // What each Windows is expected to hold after an unticked run. ValueAbsent means the value is
    // deleted rather than written.
    const struct {
        Windows windows;
        Stored largeSystemCache;
        Stored sessionViewSize;
        Stored size;
        const wchar_t* search;
        const wchar_t* remoteRegistry;
    } cases[] = {
        {kXp32, Dword(0), Dword(48), Dword(1), L"auto", L"auto"},
        // The 48 MB are a 32-bit default: 64-bit XP and 2003 keep the value deleted.
        {kXp64, Dword(0), ValueAbsent(), Dword(1), L"auto", L"auto"},
        {k2003_32, Dword(1), Dword(48), Dword(3), L"auto", L"auto"},
        {k2003_64, Dword(1), ValueAbsent(), Dword(3), L"auto", L"auto"},
        {kVista, Dword(0), ValueAbsent(), Dword(3), L"auto", L"demand"},
        {kSeven32, Dword(0), ValueAbsent(), Dword(3), L"auto", L"demand"},
        {k2008R2, Dword(0), ValueAbsent(), Dword(3), L"auto", L"auto"},
        {kEight, Dword(0), ValueAbsent(), Dword(3), L"auto", L"disabled"},
        {kTen22H2, Dword(0), ValueAbsent(), Dword(3), L"auto", L"disabled"},
        {k2016, Dword(0), ValueAbsent(), Dword(3), L"disabled", L"auto"},
        {kEleven, Dword(0), ValueAbsent(), Dword(3), L"auto", L"disabled"},
    };
    // All cases share one user key and one machine state, so each case first overwrites the values
    // that depend on the Windows.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.windows.name);
        // A state that every default differs from.
        PutValue(HKEY_LOCAL_MACHINE, kMemory, L"LargeSystemCache", Dword(7));
        // 7 differs from every expected result (0, 1, 3, 15, 48 or deletion), so a value left over
        // from the previous case cannot pass.
        PutValue(HKEY_LOCAL_MACHINE, kMemory, L"SessionViewSize", Dword(7));
        PutValue(HKEY_LOCAL_MACHINE, kServerParameters, L"Size", Dword(7));
        PutValue(HKEY_LOCAL_MACHINE, kServerParameters, L"IRPStackSize", Dword(7));

        ApplyUnticked(c.windows.version);

        EXPECT_EQ(ReadStored(HKEY_LOCAL_MACHINE, kMemory, L"LargeSystemCache"), c.largeSystemCache);
        EXPECT_EQ(ReadStored(HKEY_LOCAL_MACHINE, kMemory, L"SessionViewSize"), c.sessionViewSize);
        // SessionPoolSize is expected deleted on every Windows.
        EXPECT_EQ(ReadStored(HKEY_LOCAL_MACHINE, kMemory, L"SessionPoolSize"), ValueAbsent());
        EXPECT_EQ(ReadStored(HKEY_LOCAL_MACHINE, kServerParameters, L"Size"), c.size);
        // IRPStackSize has no version-specific default: it comes back to 15 everywhere.
        EXPECT_EQ(ReadStored(HKEY_LOCAL_MACHINE, kServerParameters, L"IRPStackSize"), Dword(15));
        EXPECT_TRUE(Started(L"config cisvc start= demand"));
        EXPECT_TRUE(Started(std::wstring(L"config Wsearch start= ") + c.search));
        EXPECT_TRUE(Started(std::wstring(L"config RemoteRegistry start= ") + c.remoteRegistry));
        // The exposed default command must be the same text the applier started, so the two cannot
        // drift apart.
        EXPECT_EQ(RemoteRegistryDefaultCommand(c.windows.version),
                  std::wstring(L"config RemoteRegistry start= ") + c.remoteRegistry);
        // Everything else as the catalogue gives it, on every Windows.
        EXPECT_EQ(ReadStored(HKEY_LOCAL_MACHINE, kServerParameters, L"SharingViolationDelay"), Dword(0x200));
        EXPECT_EQ(ReadStored(HKEY_LOCAL_MACHINE, kMemory, L"DisablePagingExecutive"), Dword(0));
        EXPECT_TRUE(Started(L"config ERSvc start= auto"));
        // Fifteen sc commands on every Windows: a version-specific default changes a command's
        // text, never how many commands are started.
        EXPECT_EQ(runner.ParametersOf(L"sc").size(), 15u);
    }
}

// A ticked box writes its tweak whatever the Windows: the person decides.
TEST_F(WindowsFacts, TickedWritesTheTweakOnEveryWindows) {
    // A ticked box is expected to write its value even where a note says it has no effect, such as
    // SMB2 on XP.
    for (const Windows& windows : {kXp32, k2003_32, kVista, kTen22H2, k2016}) {
        SCOPED_TRACE(windows.name);
        context.windows = windows.version;
        runner.started.clear();
        SetGeneralTweaks(AllBoxes<GeneralSnapshot>(1), context);
        SetNetworkTweaks(AllBoxes<NetworkSnapshot>(1), context);
        SetServiceTweaks(AllBoxes<ServicesSnapshot>(1), context);
        EXPECT_EQ(ReadStored(HKEY_LOCAL_MACHINE, kMemory, L"LargeSystemCache"), Dword(1));
        // 48 is written even on Vista and Server 2016, where the unticked run deletes
        // SessionViewSize.
        EXPECT_EQ(ReadStored(HKEY_LOCAL_MACHINE, kMemory, L"SessionViewSize"), Dword(48));
        EXPECT_EQ(ReadStored(HKEY_LOCAL_MACHINE, kServerParameters, L"Size"), Dword(3));
        // The ticked value 32 differs from the unticked 15 on every Windows.
        EXPECT_EQ(ReadStored(HKEY_LOCAL_MACHINE, kServerParameters, L"IRPStackSize"), Dword(32));
        EXPECT_EQ(ReadStored(HKEY_LOCAL_MACHINE, kServerParameters, L"SMB2"), Dword(0));
        EXPECT_TRUE(Started(L"config Wsearch start= disabled"));
        EXPECT_TRUE(Started(L"config RemoteRegistry start= disabled"));
    }
}

// In the trace, a category shows as its number: General 0, Network 1, Services 2, Visual 3.
enum class Cat { General, Network, Services, Visual };

// Routes to each category's note function so that one table can cover all four.
std::vector<Note> NotesOf(Cat category, int box, const WindowsVersion& windows) {
    switch (category) {
    case Cat::General: return GeneralNotes(box, windows);
    case Cat::Network: return NetworkNotes(box, windows);
    case Cat::Services: return ServiceNotes(box, windows);
    case Cat::Visual: return VisualNotes(box, windows);
    }
    // Reached only for a value outside the four enumerators.
    return {};
}

// Notes are compared as whole vectors, so their order counts: on Server 2016, box 5 must list
// ErrorReportingOnServers before ErrorReportingServiceGone.
TEST(WindowsNotes, EachBoxCarriesTheNotesOfThatWindows) {
    using N = Note;
    const struct {
        Windows windows;
        Cat category;
        int box;
        std::vector<Note> notes;
    } cases[] = {
        // Session space is sized as needed from Vista on.
        {kXp32, Cat::General, 0, {}},
        {kVista, Cat::General, 0, {N::SessionSpaceDynamic}},
        // No 16-bit programs on 64-bit Windows, whatever the version.
        {kXp32, Cat::General, 3, {}},
        {kSeven32, Cat::General, 6, {}},
        {kXp64, Cat::General, 3, {N::NoVdmOn64Bit}},
        {kTen22H2, Cat::General, 6, {N::NoVdmOn64Bit}},
        {kSeven32, Cat::General, 12, {N::OpenVerbTaken}},
        {kEleven, Cat::General, 14, {}},
        // SMB1's client is not installed by default from Windows 10 1709 on.
        {kTen1607, Cat::Network, 1, {}},
        {kTen22H2, Cat::Network, 1, {N::Smb1ClientNotInstalled}},
        // SMB2: none before Vista, then the risk of falling back to SMB1 or to nothing.
        {kXp32, Cat::Network, 4, {N::NoSmb2BeforeVista}},
        {k2003_64, Cat::Network, 4, {N::NoSmb2BeforeVista}},
        {kSeven32, Cat::Network, 4, {N::Smb2OffForcesSmb1}},
        {kTen1607, Cat::Network, 4, {N::Smb2OffForcesSmb1}},
        {k2016, Cat::Network, 4, {N::Smb2OffForcesSmb1}},
        {kTen22H2, Cat::Network, 4, {N::Smb2OffStopsSharing}},
        {kEleven, Cat::Network, 4, {N::Smb2OffStopsSharing}},
        {kEleven, Cat::Network, 5, {}},
        {kSeven32, Cat::Services, 0, {}},
        {kEight, Cat::Services, 0, {N::IndexingServiceGone}},
        {kXp32, Cat::Services, 1, {}},
        {kVista, Cat::Services, 1, {N::HelpServiceGone}},
        {kTen22H2, Cat::Services, 3, {}},
        {k2016, Cat::Services, 3, {N::RemoteRegistryOnServers}},
        {k2003_32, Cat::Services, 5, {}},
        {kVista, Cat::Services, 5, {N::ErrorReportingServiceGone}},
        {k2016, Cat::Services, 5, {N::ErrorReportingOnServers, N::ErrorReportingServiceGone}},
        {kXp32, Cat::Visual, 15, {}},
        {kSeven32, Cat::Visual, 15, {}},
        {kEight, Cat::Visual, 15, {N::NoClassicStyle}},
        {kXp32, Cat::Visual, 16, {N::NoCompositionBeforeVista}},
        {k2003_64, Cat::Visual, 16, {N::NoCompositionBeforeVista}},
        {kSeven32, Cat::Visual, 16, {}},
        {kTen22H2, Cat::Visual, 16, {N::CompositionAlwaysOn}},
        {kTen22H2, Cat::Visual, 1, {}},
    };
    // The trace names the Windows, category and box, because many cases share a box number.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.windows.name << ", category " << static_cast<int>(c.category)
                                          << ", box " << c.box);
        EXPECT_EQ(NotesOf(c.category, c.box, c.windows.version), c.notes);
    }
}

// A note either marks a step as having no effect on that Windows or warns of a risk.
TEST(WindowsNotes, KindsSayNoEffectOrRisk) {
    EXPECT_EQ(KindOf(Note::CompositionAlwaysOn), NoteKind::NoEffect);
    EXPECT_EQ(KindOf(Note::NoSmb2BeforeVista), NoteKind::NoEffect);
    EXPECT_EQ(KindOf(Note::Smb2OffStopsSharing), NoteKind::Risk);
    EXPECT_EQ(KindOf(Note::OpenVerbTaken), NoteKind::Risk);
}

// The note of each step travels with it in the context, for whoever watches the steps.
class NoteWatch : public RegistryRoutines, public CommandRunner {
public:
    // Must be pointed at the context before any applier runs. Each override reads the note the
    // context holds at the moment of the call.
    const ApplyContext* context = nullptr;
    // A later step on the same name or parameter text overwrites the earlier note.
    std::map<std::wstring, Note> notes;  // by value name or parameter text
    bool SetRegistryValue(std::wstring valueName, const RegValue&, DWORD) override {
        notes[valueName] = context->note;
        return true;
    }
    LONG DeleteValue(std::wstring valueName) override {
        notes[valueName] = context->note;
        return ERROR_SUCCESS;
    }
    using RegistryRoutines::CreateKey;
    // Key steps are answered with success but leave no note: only values and commands are checked.
    bool CreateKey(const std::wstring&) override { return true; }
    LONG DeleteKey(const std::wstring&) override { return ERROR_SUCCESS; }
    bool RunProgram(const std::wstring&, const std::wstring& parameters) override {
        notes[parameters] = context->note;
        return true;
    }
};

// All four categories run unticked on Server 2016. Each value name or command text must have seen
// the note of its own row.
TEST(WindowsNotes, EachStepCarriesItsRowsNote) {
    NoteWatch watch;
    // One object stands in for both the registry and the runner, so registry steps and started
    // commands land in the same map.
    ApplyContext context{watch, watch, kTestUserKey, NoEvents, {}};
    watch.context = &context;
    context.windows = k2016.version;
    SetGeneralTweaks(AllBoxes<GeneralSnapshot>(0), context);
    SetNetworkTweaks(AllBoxes<NetworkSnapshot>(0), context);
    SetServiceTweaks(AllBoxes<ServicesSnapshot>(0), context);
    SetVisualEffects(AllBoxes<VisualSnapshot>(0), context);
    // Server 2016 notes: SMB2 warns of falling back to SMB1, as in the table above. Rows without a
    // note must record Note::None, not a note left over from an earlier step.
    const std::map<std::wstring, Note> expected = {
        {L"SessionViewSize", Note::SessionSpaceDynamic},
        {L"SessionPoolSize", Note::SessionSpaceDynamic},
        {L"WriteWatch", Note::None},
        {L"DefaultSeparateVDM", Note::NoVdmOn64Bit},
        {L"Size", Note::None},
        {L"SMB2", Note::Smb2OffForcesSmb1},
        {L"interface tcp set global rss=enabled", Note::None},
        {L"config RemoteRegistry start= auto", Note::RemoteRegistryOnServers},
        {L"config stisvc start= demand", Note::None},
        {L"config ERSvc start= auto", Note::ErrorReportingServiceGone},
        {L"ThemeActive", Note::NoClassicStyle},
        {L"CompositionPolicy", Note::CompositionAlwaysOn},
        {L"UserPreferencesMask", Note::None},
    };
    for (const auto& [target, note] : expected) {
        SCOPED_TRACE(std::string(target.begin(), target.end()));
        // Asserting first keeps operator[] below from inserting a Note::None entry that would pass
        // for a step that never ran.
        ASSERT_TRUE(watch.notes.count(target));
        EXPECT_EQ(watch.notes[target], note);
    }
}

// A value or a service named without an applier at work (a restore) finds its row's note.
TEST(WindowsNotes, ValuesAndServicesByNameFindTheirRowsNote) {
    const WindowsVersion ten = kTen22H2.version;
    const WindowsVersion xp = kXp32.version;
    const LONG hklm = kHkeyLocalMachine;
    // The note of a value depends on the Windows: SMB2 gives one note on 10 and another on XP.
    EXPECT_EQ(ValueNote(hklm, L"SYSTEM\\CurrentControlSet\\Services\\LanmanServer\\Parameters", L"SMB2", ten),
              Note::Smb2OffStopsSharing);
    // Letter case aside, as the registry has it.
    EXPECT_EQ(ValueNote(hklm, L"system\\currentcontrolset\\services\\lanmanserver\\parameters", L"smb2", xp),
              Note::NoSmb2BeforeVista);
    EXPECT_EQ(ValueNote(hklm, L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management",
                        L"SessionPoolSize", ten),
              Note::SessionSpaceDynamic);
    // Under the user root, the path is the part after the user key, so it starts with a backslash.
    EXPECT_EQ(ValueNote(kHkeyUsers, L"\\Software\\Microsoft\\Windows\\DWM", L"CompositionPolicy", ten),
              Note::CompositionAlwaysOn);
    // An empty name stands for the key's default value.
    EXPECT_EQ(ValueNote(kHkeyClassesRoot, L"*\\shell\\open", L"", xp), Note::OpenVerbTaken);
    // The same path under another root, another value of a noted key, a value it does not know.
    EXPECT_EQ(ValueNote(kHkeyCurrentUser, L"\\Software\\Microsoft\\Windows\\DWM", L"CompositionPolicy", ten),
              Note::None);
    // Notes belong to single values, not to a whole key: another value of the noted key gets none.
    EXPECT_EQ(ValueNote(hklm, L"SYSTEM\\CurrentControlSet\\Services\\LanmanServer\\Parameters", L"Size", ten),
              Note::None);
    EXPECT_EQ(ValueNote(hklm, L"SOFTWARE\\Elsewhere", L"SMB2", ten), Note::None);

    EXPECT_EQ(ServiceNote(L"ERSvc", ten), Note::ErrorReportingServiceGone);
    // Service names also match regardless of letter case.
    EXPECT_EQ(ServiceNote(L"remoteregistry", k2016.version), Note::RemoteRegistryOnServers);
    // RemoteRegistry is noted only on servers, so Windows 10 gets nothing.
    EXPECT_EQ(ServiceNote(L"RemoteRegistry", ten), Note::None);
    EXPECT_EQ(ServiceNote(L"Spooler", ten), Note::None);
}

// Which Windows a span takes in: versions, editions, bitness, and the first build.
TEST(WindowsSpans, HoldOnTheirWindowsOnly) {
    // Span takes the first and last NT version, then optionally editions, bitness and the first
    // build.
    const struct {
        WindowsSpan span;
        Windows windows;
        bool holds;
    } cases[] = {
        {Span(NT(5, 0), NT(5, 2)), kXp32, true},
        {Span(NT(5, 0), NT(5, 2)), kVista, false},
        {Span(NT(6, 0), NT(6, 1)), kSeven32, true},
        {Span(NT(6, 0), NT(6, 1)), kEight, false},
        {Span(NT(5, 2), NT(5, 2), Editions::Server), k2003_64, true},
        {Span(NT(5, 2), NT(5, 2), Editions::Server), kXp64, false},
        {Span(NT(5, 0), NT(5, 2), Editions::Client), k2003_32, false},
        {Span(NT(6, 0), kNtLast, Editions::Server), {"domain controller", {6, 1, VER_NT_DOMAIN_CONTROLLER, 7601, true}}, true},
        {Span(NT(5, 0), NT(5, 2), Editions::Any, Bitness::Only32), k2003_32, true},
        {Span(NT(5, 0), NT(5, 2), Editions::Any, Bitness::Only32), k2003_64, false},
        {Span(NT(5, 0), kNtLast, Editions::Any, Bitness::Only64), kSeven32, false},
        {Span(NT(10, 0), kNtLast, Editions::Any, Bitness::Any, 16299), kTen1607, false},
        {Span(NT(10, 0), kNtLast, Editions::Any, Bitness::Any, 16299), kTen22H2, true},
        // A Windows that did not say its version is in no span.
        {Span(NT(5, 0), kNtLast), {"unknown", {}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.windows.name);
        EXPECT_EQ(Holds(c.span, c.windows.version), c.holds);
    }
}

}  // namespace
