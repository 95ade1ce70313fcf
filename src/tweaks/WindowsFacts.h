#pragma once
// What a catalogue row does on each Windows: constant data beside the row. A fact holds
// on a span of Windows versions and either gives the row's true unticked default there
// (where it differs from the row's own) or a note: the row has no effect there, or a
// documented risk. Only facts from Microsoft's own pages change what is written; every
// fact names its source in a comment beside it.
#include <cstddef>

#include "platform/WindowsVersion.h"

// A Windows version as major.minor in one number, for spans: NT(6, 1) is Windows 7.
constexpr unsigned NT(unsigned major, unsigned minor) { return major << 8 | minor; }
constexpr unsigned kNtLast = NT(255, 255);

enum class Editions { Any, Client, Server };  // client: VER_NT_WORKSTATION
enum class Bitness { Any, Only32, Only64 };

// The Windows a fact holds for: versions from..to (both included), the editions, the
// bitness, and, where a Windows 10 release matters, the first build.
struct WindowsSpan {
    unsigned from;
    unsigned to;
    Editions editions;
    Bitness bits;
    unsigned long fromBuild;
};
constexpr WindowsSpan Span(unsigned from, unsigned to, Editions editions = Editions::Any,
                           Bitness bits = Bitness::Any, unsigned long fromBuild = 0) {
    return {from, to, editions, bits, fromBuild};
}
bool Holds(const WindowsSpan& span, const WindowsVersion& windows);

// The notes the program can show. Their texts live with the program's other texts.
enum class Note : unsigned char {
    None,
    SessionSpaceDynamic,     // no effect: session space sizes are ignored from Vista on
    NoVdmOn64Bit,            // no effect: no 16-bit subsystem on 64-bit Windows
    OpenVerbTaken,           // risk: the tweak takes the "open" verb of every file type
    Smb1ClientNotInstalled,  // no effect: only the SMB1 client reads the value
    NoSmb2BeforeVista,       // no effect: SMB2 came with Vista
    Smb2OffForcesSmb1,       // risk: SMB2 off leaves only SMB1
    Smb2OffStopsSharing,     // risk: with SMB1 not installed, SMB2 off stops all sharing
    IndexingServiceGone,     // no effect: cisvc ended with Windows 7
    HelpServiceGone,         // no effect: helpsvc ended with XP and 2003
    ErrorReportingServiceGone,  // no effect: ERSvc ended with XP and 2003
    RemoteRegistryOnServers,    // risk: servers are managed through it
    ErrorReportingOnServers,    // risk: crash data for fixes
    NoCompositionBeforeVista,   // no effect: no desktop composition on XP and 2003
    CompositionAlwaysOn,        // no effect: composition cannot be turned off from 8 on
    NoClassicStyle,             // no effect: visual styles cannot be turned off from 8 on
};
constexpr int kNoteCount = static_cast<int>(Note::NoClassicStyle) + 1;  // the last one above
enum class NoteKind { NoEffect, Risk };
NoteKind KindOf(Note note);

enum class FactKind { Default, Note };

// One fact about a row. A Default gives the data the unticked row writes on that
// Windows instead of its own (a value's data text, or a command's parameter text).
struct Fact {
    WindowsSpan on;
    FactKind kind;
    const wchar_t* untickedData;
    Note note;
};
constexpr Fact DefaultOn(const WindowsSpan& on, const wchar_t* data) { return {on, FactKind::Default, data, Note::None}; }
constexpr Fact NoteOn(const WindowsSpan& on, Note note) { return {on, FactKind::Note, nullptr, note}; }

// The facts of one row; none for a row that acts alike on every Windows.
struct Facts {
    const Fact* items = nullptr;
    size_t count = 0;
};
template <size_t N>
constexpr Facts FactsOf(const Fact (&items)[N]) {
    return {items, N};
}

// The unticked data on that Windows: the first Default that holds, else the row's own.
const wchar_t* UntickedDataOn(const Facts& facts, const wchar_t* own, const WindowsVersion& windows);
// The first note that holds on that Windows, or Note::None.
Note NoteOnWindows(const Facts& facts, const WindowsVersion& windows);
