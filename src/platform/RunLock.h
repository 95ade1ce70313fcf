#pragma once
// One changing run at a time on the machine: every start mode that writes to the
// registry, the services or the backup folder holds this lock while it does, so two runs
// (a scheduled silent run and a restore, say) never leave a mix of both.
#include <windows.h>

#include <functional>

// Machine-wide, across sessions.
constexpr const wchar_t* kRunLockName = L"Global\\Corvalen.Velotune.Changing";

// How long a run waits for another to finish before it gives up.
constexpr DWORD kRunLockWaitMs = 60 * 1000;

class RunLock {
public:
    RunLock() = default;
    ~RunLock() { Release(); }
    RunLock(const RunLock&) = delete;
    RunLock& operator=(const RunLock&) = delete;

    // Takes the lock, waiting at most waitMs for a run that holds it; the pump (may be
    // null) runs while it waits so that a window keeps painting. A run that ended without
    // letting go leaves the lock to the next. True when held.
    bool Take(DWORD waitMs, const std::function<void()>& pump);
    bool Held() const { return held_; }
    void Release();

private:
    HANDLE mutex_ = nullptr;
    bool held_ = false;
};
