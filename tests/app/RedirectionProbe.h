#pragma once
// Whether the file-system redirection of a 32-bit program on 64-bit Windows is off for
// this thread. Switching it off hands back the state it replaced, which is the answer;
// the state is then put back. Empty when the process has no redirection.
#include <windows.h>

#include <optional>

inline std::optional<bool> RedirectionIsOff() {
    BOOL wow64 = FALSE;
    if (!IsWow64Process(GetCurrentProcess(), &wow64) || !wow64) return std::nullopt;
    PVOID old = nullptr;
    if (!Wow64DisableWow64FsRedirection(&old)) return std::nullopt;
    Wow64RevertWow64FsRedirection(old);
    return old != nullptr;
}
