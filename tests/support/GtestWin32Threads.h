#pragma once
// Forced into GoogleTest's own build when the compiler has no std::mutex (mingw-w64's
// win32 thread model, which the 32-bit product build uses so that winpthread and its
// post-XP imports stay out of the executable). GoogleTest needs std::mutex only for this
// one class; everything else it does on Windows it does with the Windows API.
#include <windows.h>

#define GTEST_HAS_NOTIFICATION_ 1

namespace testing {
namespace internal {

// Lets a controller thread hold back the threads it starts until it notifies them.
class Notification {
public:
    Notification() : event_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~Notification() {
        if (event_) CloseHandle(event_);
    }
    Notification(const Notification&) = delete;
    Notification& operator=(const Notification&) = delete;

    void Notify() { SetEvent(event_); }
    void WaitForNotification() { WaitForSingleObject(event_, INFINITE); }

private:
    HANDLE event_;
};

}  // namespace internal
}  // namespace testing
