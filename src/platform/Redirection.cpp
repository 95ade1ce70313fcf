#include "platform/Redirection.h"

namespace {
using DisableFn = BOOL(WINAPI*)(PVOID*);
using RevertFn = BOOL(WINAPI*)(PVOID);

struct RedirectionFunctions {
    DisableFn disable = nullptr;
    RevertFn revert = nullptr;
    RedirectionFunctions() {
        HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
        if (!kernel) return;
        disable = reinterpret_cast<DisableFn>(
            reinterpret_cast<void*>(GetProcAddress(kernel, "Wow64DisableWow64FsRedirection")));
        revert = reinterpret_cast<RevertFn>(
            reinterpret_cast<void*>(GetProcAddress(kernel, "Wow64RevertWow64FsRedirection")));
    }
};

const RedirectionFunctions& Functions() {
    static const RedirectionFunctions functions;
    return functions;
}
}  // namespace

FsRedirectionOff::FsRedirectionOff() {
    const auto& f = Functions();
    if (f.disable && f.revert) active_ = f.disable(&oldValue_) != FALSE;
}

FsRedirectionOff::~FsRedirectionOff() {
    if (active_) Functions().revert(oldValue_);
}
