// The Services category: the start types of Windows services, set with the service
// control tool. Nothing here touches the registry directly.
#include "platform/Redirection.h"
#include "tweaks/Catalogue.h"
#include "tweaks/ServiceDefaults.h"

namespace {

// Stands in the table for the command that depends on the running Windows.
constexpr wchar_t kRemoteRegistryDefault[] = L"(Remote Registry's default)";

// The "sc" parameter texts of one box, in the order they are started; unused places
// stay empty. The blank after "start=" belongs to the text.
constexpr int kMaxCommands = 5;
struct ServiceRow {
    const wchar_t* ticked[kMaxCommands];
    const wchar_t* unticked[kMaxCommands];
};

constexpr ServiceRow kServices[] = {
    /* 0 */ {{L"config cisvc start= disabled", L"config Wsearch start= disabled"},
             {L"config cisvc start= auto", L"config Wsearch start= auto"}},
    /* 1 */ {{L"config helpsvc start= demand"},
             {L"config helpsvc start= auto"}},
    /* 2 */ {{L"config Mcx2Svc start= disabled", L"config ehRecvr start= disabled",
              L"config ehSched start= disabled", L"config ehstart start= disabled",
              L"config WMPNetworkSvc start= disabled"},
             {L"config Mcx2Svc start= demand", L"config ehRecvr start= demand",
              L"config ehSched start= demand", L"config ehstart start= demand",
              L"config WMPNetworkSvc start= demand"}},
    /* 3 */ {{L"config RemoteRegistry start= disabled"},
             {kRemoteRegistryDefault}},
    /* 4 */ {{L"config stisvc start= demand"},
             {L"config stisvc start= demand"}},
    /* 5 */ {{L"config WerSvc start= disabled", L"config ERSvc start= disabled"},
             {L"config WerSvc start= demand", L"config ERSvc start= auto"}},
    /* 6 */ {{L"config DPS start= disabled"},
             {L"config DPS start= auto"}},
    /* 7 */ {{L"config fdPHost start= demand"},
             {L"config fdPHost start= demand"}},
    /* 8 */ {{L"config SSDPSRV start= disabled"},
             {L"config SSDPSRV start= demand"}},
};
static_assert(static_cast<int>(std::size(kServices)) == kServicesBoxCount, "a row for every box");

// The parameter text of a table entry on the running Windows.
const wchar_t* Resolved(const wchar_t* parameters, const ApplyContext& context) {
    return parameters == kRemoteRegistryDefault ? RemoteRegistryDefaultCommand(context.windows)
                                                : parameters;
}

}  // namespace

StartType RemoteRegistryDefault(const WindowsVersion& windows) {
    if (windows.productType != VER_NT_WORKSTATION || windows.major < 6) return StartType::Auto;
    if (windows.major == 6 && windows.minor < 2) return StartType::Demand;
    return StartType::Disabled;
}

const wchar_t* RemoteRegistryDefaultCommand(const WindowsVersion& windows) {
    switch (RemoteRegistryDefault(windows)) {
    case StartType::Auto: return L"config RemoteRegistry start= auto";
    case StartType::Demand: return L"config RemoteRegistry start= demand";
    case StartType::Disabled: return L"config RemoteRegistry start= disabled";
    }
    return L"config RemoteRegistry start= auto";
}

ApplyResult SetServiceTweaks(const BoxReader& boxes, ApplyContext& context) {
    ApplyResult result;
    {
        FsRedirectionOff redirection;
        for (int box = 0; box < kServicesBoxCount; ++box) {
            const ServiceRow& row = kServices[box];
            const auto& commands = IsTicked(boxes(box)) ? row.ticked : row.unticked;
            for (const wchar_t* parameters : commands)
                if (parameters) StartTool(L"sc", Resolved(parameters, context), context, result);
            context.pump();
        }
    }
    context.pump();
    return result;
}
