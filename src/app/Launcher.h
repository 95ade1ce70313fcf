#pragma once
// Hands files, folders and web addresses to the system shell. The logic tests record
// the calls through a double; the program uses ShellLauncher.
#include <windows.h>

#include <string>

class Launcher {
public:
    virtual ~Launcher() = default;
    // Starts a file without showing its window and without waiting for it.
    virtual bool StartHidden(const std::wstring& path) = 0;
    // Opens a folder in a folder window or a web address in the user's browser.
    virtual bool Open(const std::wstring& target) = 0;
};

// The real one: the shell's "open" verb, no parameters, no working folder.
class ShellLauncher : public Launcher {
public:
    // The window that owns what Open shows (its error messages included).
    void SetOwner(HWND owner) { owner_ = owner; }
    bool StartHidden(const std::wstring& path) override;
    bool Open(const std::wstring& target) override;

private:
    HWND owner_ = nullptr;
};
