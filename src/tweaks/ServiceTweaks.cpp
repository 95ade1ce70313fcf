// The Services category: the start types of Windows services, set with the service
// control tool. Nothing here touches the registry directly.
#include "platform/Redirection.h"
#include "tweaks/Catalogue.h"
#include "tweaks/ServiceDefaults.h"

namespace {

using E = Editions;

// What some commands do on each Windows (sources: the pages named beside each fact).
// The Indexing Service starts on demand where it exists, and is gone from Windows 8 on
// (Microsoft, IAdminIndexServer::EnableCI).
constexpr Fact kIndexing[] = {
    NoteOn(Span(NT(6, 2), kNtLast), Note::IndexingServiceGone),
};
// Windows Search is disabled on a fresh Server 2016 and later (Microsoft, "Guidance on
// disabling system services on Windows Server 2016 with Desktop Experience").
constexpr Fact kSearch[] = {
    DefaultOn(Span(NT(10, 0), kNtLast, E::Server), L"config Wsearch start= disabled"),
};
// The Help and Support service and the old Error Reporting service are XP and 2003
// services: not among Vista's and 7's services (smallvoid's service tables) nor among
// Server 2016's (Microsoft's guidance above).
constexpr Fact kHelp[] = {
    NoteOn(Span(NT(6, 0), kNtLast), Note::HelpServiceGone),
};
constexpr Fact kOldErrorReporting[] = {
    NoteOn(Span(NT(6, 0), kNtLast), Note::ErrorReportingServiceGone),
};
// Remote Registry: automatic on XP, 2003 and every server, manual on Vista and 7,
// disabled on the clients from Windows 8 on (Microsoft Learn, RegConnectRegistryW;
// administrators' reports for 10 and 11). Microsoft advises against disabling it on
// Server 2016 (the guidance above).
constexpr Fact kRemoteRegistry[] = {
    DefaultOn(Span(NT(6, 0), NT(6, 1), E::Client), L"config RemoteRegistry start= demand"),
    DefaultOn(Span(NT(6, 2), kNtLast, E::Client), L"config RemoteRegistry start= disabled"),
    NoteOn(Span(NT(10, 0), kNtLast, E::Server), Note::RemoteRegistryOnServers),
};
// Windows Error Reporting: Microsoft advises against disabling it on Server 2016 (the
// guidance above).
constexpr Fact kErrorReporting[] = {
    NoteOn(Span(NT(10, 0), kNtLast, E::Server), Note::ErrorReportingOnServers),
};

// One "sc" command of a box: its parameter texts for the ticked and the unticked box,
// and what it does on each Windows. A box's commands are started in table order; the
// blank after "start=" belongs to the text.
struct ServiceRow {
    int box;
    const wchar_t* ticked;
    const wchar_t* unticked;
    Facts facts = {};
};

constexpr ServiceRow kServices[] = {
    // cisvc unticked: demand, its default (EnableCI above).
    {0, L"config cisvc start= disabled",          L"config cisvc start= demand",          FactsOf(kIndexing)},
    {0, L"config Wsearch start= disabled",        L"config Wsearch start= auto",          FactsOf(kSearch)},
    {1, L"config helpsvc start= demand",          L"config helpsvc start= auto",          FactsOf(kHelp)},
    {2, L"config Mcx2Svc start= disabled",        L"config Mcx2Svc start= demand"},
    {2, L"config ehRecvr start= disabled",        L"config ehRecvr start= demand"},
    {2, L"config ehSched start= disabled",        L"config ehSched start= demand"},
    {2, L"config ehstart start= disabled",        L"config ehstart start= demand"},
    {2, L"config WMPNetworkSvc start= disabled",  L"config WMPNetworkSvc start= demand"},
    {3, L"config RemoteRegistry start= disabled", L"config RemoteRegistry start= auto",   FactsOf(kRemoteRegistry)},
    {4, L"config stisvc start= demand",           L"config stisvc start= demand"},
    {5, L"config WerSvc start= disabled",         L"config WerSvc start= demand",         FactsOf(kErrorReporting)},
    {5, L"config ERSvc start= disabled",          L"config ERSvc start= auto",            FactsOf(kOldErrorReporting)},
    {6, L"config DPS start= disabled",            L"config DPS start= auto"},
    {7, L"config fdPHost start= demand",          L"config fdPHost start= demand"},
    {8, L"config SSDPSRV start= disabled",        L"config SSDPSRV start= demand"},
};

constexpr bool CoversServiceBoxesInOrder() {
    int expected = 0;
    for (const ServiceRow& row : kServices) {
        if (row.box == expected) ++expected;
        else if (row.box != expected - 1) return false;
    }
    return expected == kServicesBoxCount;
}
static_assert(CoversServiceBoxesInOrder(), "one or more commands per box, in box order");

const ServiceRow& RemoteRegistryRow() {
    for (const ServiceRow& row : kServices)
        if (row.facts.items == kRemoteRegistry) return row;
    return kServices[0];
}

}  // namespace

StartType RemoteRegistryDefault(const WindowsVersion& windows) {
    const std::wstring command = RemoteRegistryDefaultCommand(windows);
    if (command.find(L"= demand") != std::wstring::npos) return StartType::Demand;
    if (command.find(L"= disabled") != std::wstring::npos) return StartType::Disabled;
    return StartType::Auto;
}

const wchar_t* RemoteRegistryDefaultCommand(const WindowsVersion& windows) {
    const ServiceRow& row = RemoteRegistryRow();
    return UntickedDataOn(row.facts, row.unticked, windows);
}

ApplyResult SetServiceTweaks(const BoxReader& boxes, ApplyContext& context) {
    ApplyResult result;
    {
        FsRedirectionOff redirection;
        for (int box = 0; box < kServicesBoxCount; ++box) {
            context.box = box;
            const bool ticked = IsTicked(boxes(box));
            for (const ServiceRow& row : kServices) {
                if (row.box != box) continue;
                context.note = NoteOnWindows(row.facts, context.windows);
                StartTool(L"sc", ticked ? row.ticked : UntickedDataOn(row.facts, row.unticked, context.windows),
                          context, result);
            }
            context.pump();
        }
    }
    context.pump();
    return result;
}

namespace {
// The service that a parameter text "config <name> start= <type>" names.
std::wstring ServiceOf(const wchar_t* parameters) {
    const std::wstring text = parameters;
    if (text.compare(0, 7, L"config ") != 0) return std::wstring();
    const size_t begin = 7;
    return text.substr(begin, text.find(L' ', begin) - begin);
}
}  // namespace

Note ServiceNote(const std::wstring& service, const WindowsVersion& windows) {
    for (const ServiceRow& row : kServices)
        if (_wcsicmp(ServiceOf(row.ticked).c_str(), service.c_str()) == 0) return NoteOnWindows(row.facts, windows);
    return Note::None;
}

std::vector<std::wstring> ServiceNames() {
    // Every parameter text reads "config <name> start= <type>".
    std::vector<std::wstring> names;
    auto add = [&names](const wchar_t* parameters) {
        const std::wstring name = ServiceOf(parameters);
        if (name.empty()) return;
        for (const std::wstring& known : names)
            if (_wcsicmp(known.c_str(), name.c_str()) == 0) return;
        names.push_back(name);
    };
    for (const ServiceRow& row : kServices) {
        add(row.ticked);
        add(row.unticked);
    }
    return names;
}

std::vector<Note> ServiceNotes(int box, const WindowsVersion& windows) { return NotesOfBox(kServices, box, windows); }
