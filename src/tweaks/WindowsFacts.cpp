#include "tweaks/WindowsFacts.h"

bool Holds(const WindowsSpan& span, const WindowsVersion& windows) {
    const unsigned version = NT(windows.major, windows.minor);
    if (version < span.from || version > span.to) return false;
    const bool client = windows.productType == VER_NT_WORKSTATION;
    if (span.editions == Editions::Client && !client) return false;
    if (span.editions == Editions::Server && client) return false;
    if (span.bits == Bitness::Only32 && windows.is64Bit) return false;
    if (span.bits == Bitness::Only64 && !windows.is64Bit) return false;
    return windows.build >= span.fromBuild;
}

NoteKind KindOf(Note note) {
    switch (note) {
    case Note::OpenVerbTaken:
    case Note::Smb2OffForcesSmb1:
    case Note::Smb2OffStopsSharing:
    case Note::RemoteRegistryOnServers:
    case Note::ErrorReportingOnServers:
        return NoteKind::Risk;
    default:
        return NoteKind::NoEffect;
    }
}

const wchar_t* UntickedDataOn(const Facts& facts, const wchar_t* own, const WindowsVersion& windows) {
    for (size_t i = 0; i < facts.count; ++i) {
        const Fact& fact = facts.items[i];
        if (fact.kind == FactKind::Default && Holds(fact.on, windows)) return fact.untickedData;
    }
    return own;
}

Note NoteOnWindows(const Facts& facts, const WindowsVersion& windows) {
    for (size_t i = 0; i < facts.count; ++i) {
        const Fact& fact = facts.items[i];
        if (fact.kind == FactKind::Note && Holds(fact.on, windows)) return fact.note;
    }
    return Note::None;
}
