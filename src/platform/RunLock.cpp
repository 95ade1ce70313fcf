#include "platform/RunLock.h"

#include <sddl.h>

bool RunLock::Take(DWORD waitMs, const std::function<void()>& pump) {
    if (held_) return true;
    if (!mutex_) {
        // Administrators and SYSTEM only: the runs that change the PC are theirs.
        PSECURITY_DESCRIPTOR descriptor = nullptr;
        if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:P(A;;GA;;;BA)(A;;GA;;;SY)", SDDL_REVISION_1,
                                                                  &descriptor, nullptr))
            return false;
        SECURITY_ATTRIBUTES security = {sizeof security, descriptor, FALSE};
        mutex_ = CreateMutexW(&security, FALSE, kRunLockName);
        LocalFree(descriptor);
        if (!mutex_) return false;
    }
    const DWORD start = GetTickCount();
    for (;;) {
        const DWORD elapsed = GetTickCount() - start;
        const DWORD slice = pump ? 50 : waitMs;
        const DWORD wait = elapsed >= waitMs ? 0 : (waitMs - elapsed < slice ? waitMs - elapsed : slice);
        const DWORD result = WaitForSingleObject(mutex_, wait);
        if (result == WAIT_OBJECT_0 || result == WAIT_ABANDONED) return held_ = true;
        if (result != WAIT_TIMEOUT || GetTickCount() - start >= waitMs) return false;
        if (pump) pump();
    }
}

void RunLock::Release() {
    if (held_) ReleaseMutex(mutex_);
    held_ = false;
    if (mutex_) CloseHandle(mutex_);
    mutex_ = nullptr;
}
