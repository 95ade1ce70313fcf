#pragma once
// File-system redirection of 32-bit programs on 64-bit Windows, switched off for the
// running thread while a scope lives. The functions are looked up at run time: on a
// system without them (32-bit Windows, Windows XP before SP2 x64) the scope does nothing.
#include <windows.h>

class FsRedirectionOff {
public:
    FsRedirectionOff();
    ~FsRedirectionOff();
    FsRedirectionOff(const FsRedirectionOff&) = delete;
    FsRedirectionOff& operator=(const FsRedirectionOff&) = delete;

    // True when redirection was switched off and will be restored by the destructor.
    bool active() const { return active_; }

private:
    PVOID oldValue_ = nullptr;
    bool active_ = false;
};
