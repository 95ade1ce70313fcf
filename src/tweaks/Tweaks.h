#pragma once
// The four categories of tweaks and what applying them needs. Each applier walks its
// category's fixed catalogue for the boxes' states at the moment of the call: a box
// whose state is 1 is ticked, any other state (0, 2 for a greyed box, anything else)
// is unticked. Every step is tried on its own and the next one runs; the result counts
// what was attempted and what the system refused, and nothing else is reported.
#include <windows.h>

#include <array>
#include <string>
#include <vector>

#include "platform/EventPump.h"
#include "registry/RegistryRoutines.h"
#include "settings/Settings.h"

// How many changes an applier attempted and how many of them the system refused.
struct ApplyResult {
    int attempted = 0;
    int refused = 0;
    ApplyResult& operator+=(const ApplyResult& other) {
        attempted += other.attempted;
        refused += other.refused;
        return *this;
    }
};

// Starts a command-line tool with a parameter text and does not wait for it.
class CommandRunner {
public:
    virtual ~CommandRunner() = default;
    // file is the tool's bare name ("sc", "netsh"). False when the start failed.
    virtual bool RunProgram(const std::wstring& file, const std::wstring& parameters) = 0;
};

// The real runner: the shell's "open" verb on the tool in the system folder.
class ShellCommandRunner : public CommandRunner {
public:
    bool RunProgram(const std::wstring& file, const std::wstring& parameters) override;
};

// What every applier works with; lives as long as the program.
struct ApplyContext {
    RegistryRoutines& registry;
    CommandRunner& runner;
    std::wstring userHiveKey;        // may be empty
    EventPump pump = NoEvents;
    std::vector<BYTE> MaskBytes;     // last parsed "UserPreferencesMask" data
};

using GeneralSnapshot = std::array<int, kGeneralBoxCount>;
using NetworkSnapshot = std::array<int, kNetworkBoxCount>;
using ServicesSnapshot = std::array<int, kServicesBoxCount>;
using VisualSnapshot = std::array<int, kVisualBoxCount>;

ApplyResult SetGeneralTweaks(const GeneralSnapshot& boxes, ApplyContext& context);
ApplyResult SetNetworkTweaks(const NetworkSnapshot& boxes, ApplyContext& context);
ApplyResult SetServiceTweaks(const ServicesSnapshot& boxes, ApplyContext& context);
ApplyResult SetVisualEffects(const VisualSnapshot& boxes, ApplyContext& context);

// The Visual page's boxes as the handlers below see them: the window implements it.
class VisualBoxes {
public:
    virtual ~VisualBoxes() = default;
    virtual int Get(int index) const = 0;
    virtual void Set(int index, int state) = 0;
};

// Mouse button released over CheckVisual(index): keeps the mask group together and
// saves the clicked box (or the whole group) in section "Visual".
void VisualBoxReleased(VisualBoxes& boxes, int index, const std::wstring& settingsPath);

// "Program Default": ticks all 17 boxes, then unticks 10, 13, 14, 15 and 16, saving
// each box as it goes. Writes nothing to the registry.
void ProgramDefault(VisualBoxes& boxes, const std::wstring& settingsPath, EventPump pump);
