#pragma once
// What the PC holds for a target of the appliers, read and never written: values in the
// 64-bit view, keys present or absent, a service's start type from its key.
#include <string>
#include <vector>

#include "registry/RegistryRoutines.h"

struct Reading {
    enum class State { Held, Unreadable, NotInstalled, NotChecked };
    State state = State::Held;
    std::wstring text;  // the notation of what is held; empty unless State::Held

    bool Readable() const { return state != State::Unreadable; }
};

// A value: its notation, "absent" when the key or the value is missing, or unreadable
// (access denied, a per-user path without the user's key).
Reading ReadValue(const RegistryRoutines& reader, LONG root, const std::wstring& path,
                  const std::wstring& name);
// The same through a buffer of the caller's, which keeps its room from read to read.
Reading ReadValue(const RegistryRoutines& reader, LONG root, const std::wstring& path,
                  const std::wstring& name, std::vector<BYTE>& buffer);
// A key: "present" or "absent", or unreadable.
Reading ReadKey(const RegistryRoutines& reader, LONG root, const std::wstring& path);

// For "sc" and "config <service> start= <type>": the service's start type as a word, from
// the Start value under HKLM\SYSTEM\CurrentControlSet\Services\<service>; not installed
// when it has no key. Every other command (the network shell's) is not checked: there is
// no language-independent way to read those settings.
Reading ReadCommandTarget(const RegistryRoutines& reader, const std::wstring& file,
                          const std::wstring& parameters);

// What a command asks for: the start type of an "sc config" ("auto"), the setting of
// any other ("autotuninglevel=normal", its last word).
std::wstring CommandSetting(const std::wstring& file, const std::wstring& parameters);
