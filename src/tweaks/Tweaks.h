#pragma once
// The four categories of tweaks and what applying them needs. Each applier walks its
// category's fixed catalogue and reads each box when it comes to it: a box whose state
// is 1 is ticked, any other state (0, 2 for a greyed box, anything else) is unticked. Every step is tried on its own and the next one runs; the result counts
// what was attempted and what the system refused, and nothing else is reported.
#include <windows.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/EventPump.h"
#include "platform/WindowsVersion.h"
#include "registry/RegistryRoutines.h"
#include "settings/Settings.h"
#include "tweaks/WindowsFacts.h"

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

// Starts a command-line tool with a parameter text and does not wait for it. The
// appliers run the event pump after every start.
class CommandRunner {
public:
    virtual ~CommandRunner() = default;
    // file is the tool's bare name ("sc", "netsh"). False when the start failed.
    virtual bool RunProgram(const std::wstring& file, const std::wstring& parameters) = 0;
};

// The real runner: the shell's "open" verb on the tool in the system folder, by its
// full path, started minimized, never awaited. The tools run as administrator, so a
// bare name that the shell would look up in the current or the program's folder is
// never used; redirection is off for the start, so a 32-bit process on 64-bit Windows
// reaches the 64-bit tools.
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
    // Decides the defaults and notes that differ between Windows versions.
    WindowsVersion windows = RunningWindowsVersion();
    // The box whose steps run now, set by the appliers for whoever watches the registry
    // object or the runner (the result file, the preview). A Visual value that no single
    // box decides carries kDecidedByCategory or kDecidedByMaskGroup.
    int box = 0;
    // The note of the step that runs now, on `windows`: what that Windows makes of it.
    Note note = Note::None;
};

constexpr int kDecidedByCategory = -1;  // written the same in both states
constexpr int kDecidedByMaskGroup = -2;  // ticked only when every box of the mask group is

// The state of one box of the category by its index, read at the moment the applier
// needs it: the event pump runs between the boxes, and a box that the user changes
// meanwhile is applied as it then stands.
using BoxReader = std::function<int(int index)>;

ApplyResult SetGeneralTweaks(const BoxReader& boxes, ApplyContext& context);
ApplyResult SetNetworkTweaks(const BoxReader& boxes, ApplyContext& context);
ApplyResult SetServiceTweaks(const BoxReader& boxes, ApplyContext& context);
ApplyResult SetVisualEffects(const BoxReader& boxes, ApplyContext& context);

// A fixed selection, as tests and the benchmark give it.
using GeneralSnapshot = std::array<int, kGeneralBoxCount>;
using NetworkSnapshot = std::array<int, kNetworkBoxCount>;
using ServicesSnapshot = std::array<int, kServicesBoxCount>;
using VisualSnapshot = std::array<int, kVisualBoxCount>;

template <size_t N>
BoxReader ReadFrom(const std::array<int, N>& boxes) {
    return [&boxes](int index) { return boxes[index]; };
}
inline ApplyResult SetGeneralTweaks(const GeneralSnapshot& boxes, ApplyContext& context) {
    return SetGeneralTweaks(ReadFrom(boxes), context);
}
inline ApplyResult SetNetworkTweaks(const NetworkSnapshot& boxes, ApplyContext& context) {
    return SetNetworkTweaks(ReadFrom(boxes), context);
}
inline ApplyResult SetServiceTweaks(const ServicesSnapshot& boxes, ApplyContext& context) {
    return SetServiceTweaks(ReadFrom(boxes), context);
}
inline ApplyResult SetVisualEffects(const VisualSnapshot& boxes, ApplyContext& context) {
    return SetVisualEffects(ReadFrom(boxes), context);
}

// The notes that a box's rows have on that Windows, each once, in table order: what that
// Windows makes of the tweak, for whoever shows it.
std::vector<Note> GeneralNotes(int box, const WindowsVersion& windows);
std::vector<Note> NetworkNotes(int box, const WindowsVersion& windows);
std::vector<Note> ServiceNotes(int box, const WindowsVersion& windows);
std::vector<Note> VisualNotes(int box, const WindowsVersion& windows);

// The note on that Windows of the catalogue's registry value root\keyPath\name (keyPath
// below the root; under HKEY_USERS below the user's key, so beginning with a backslash;
// letter case aside), or of a service by its name; Note::None for one the catalogue does
// not know or that has no note there. For what names a value without an applier at work
// (a restore).
Note ValueNote(LONG root, const std::wstring& keyPath, const std::wstring& name, const WindowsVersion& windows);
Note ServiceNote(const std::wstring& service, const WindowsVersion& windows);

// The services whose start types the Services category sets, each once, in the order
// of their first command.
std::vector<std::wstring> ServiceNames();

// The two texts of "UserPreferencesMask": each byte as two hexadecimal digits and a space.
inline constexpr wchar_t txtValue[] = L"9e 3e 07 80 ";   // effects on
inline constexpr wchar_t txtValue2[] = L"90 12 03 80 ";  // effects off

// The Visual boxes that share "UserPreferencesMask", in the order they are set and saved.
inline constexpr int kMaskGroup[] = {1, 2, 3, 4, 5, 8, 11};
bool IsMaskGroupBox(int index);

// Parses hexadecimal byte text ("9e 3e 07 80 "): upper-cased, then groups of two hex
// digits and a space, the last group too. On success the bytes replace `bytes` and the
// result is true; on a malformed text `bytes` is left as it was.
bool ParseByteArray(const std::wstring& text, std::vector<BYTE>& bytes);
// Parse txtValue (On) or txtValue2 (Off) into context.MaskBytes.
bool pbParseByteArrayOn(ApplyContext& context);
bool pbParseByteArrayOff(ApplyContext& context);
// The value of one upper-case hexadecimal digit given by its character code; -1 for any
// other character.
int UnHex4BitsASCII(int code);
// The byte of two upper-case hexadecimal digits ("A0" gives 0xA0); 0 for other text.
BYTE UnHexByte(const std::wstring& digits);
