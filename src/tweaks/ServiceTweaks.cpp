// The Services category: the start types of Windows services, set with the service
// control tool. Nothing here touches the registry directly.
#include "platform/Redirection.h"
#include "tweaks/Catalogue.h"

namespace {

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
             {L"config RemoteRegistry start= auto"}},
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

}  // namespace

ApplyResult SetServiceTweaks(const ServicesSnapshot& boxes, ApplyContext& context) {
    ApplyResult result;
    {
        FsRedirectionOff redirection;
        for (int box = 0; box < kServicesBoxCount; ++box) {
            context.box = box;
            const ServiceRow& row = kServices[box];
            const auto& commands = IsTicked(boxes[box]) ? row.ticked : row.unticked;
            for (const wchar_t* parameters : commands)
                if (parameters) StartTool(L"sc", parameters, context, result);
            context.pump();
        }
    }
    context.pump();
    return result;
}
