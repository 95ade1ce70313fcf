#pragma once
// Fixtures that only the Unix side under Wine can make: a symbolic link (Wine's
// CreateSymbolicLinkW makes nothing) and a file of another owner (Wine shows a file of
// another Unix user as another user's). The calls go straight to the Linux kernel, on
// the Unix path Wine gives for a Windows path. False when not under Wine on Linux.
#include <windows.h>

#include <string>

namespace unix_fixture {

// The Unix path of a Windows path, as Wine maps it; empty when not under Wine.
inline std::string UnixPath(const std::wstring& path) {
    using Function = char*(CDECL*)(LPCWSTR);
    const Function toUnix = reinterpret_cast<Function>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!toUnix) return std::string();
    char* name = toUnix(path.c_str());
    if (!name) return std::string();
    std::string result(name);
    HeapFree(GetProcessHeap(), 0, name);
    return result;
}

// A Linux system call with up to three arguments; 0 or a negative error number.
inline LONG_PTR LinuxCall(LONG_PTR number, LONG_PTR a, LONG_PTR b, LONG_PTR c) {
    LONG_PTR result;
#ifdef _WIN64
    asm volatile("syscall" : "=a"(result) : "a"(number), "D"(a), "S"(b), "d"(c) : "rcx", "r11", "memory");
#else
    asm volatile("int $0x80" : "=a"(result) : "a"(number), "b"(a), "c"(b), "d"(c) : "memory");
#endif
    return result;
}

}  // namespace unix_fixture

// A symbolic link at link (which must not exist) to target; target may be missing.
inline bool MakeUnixSymlink(const std::wstring& target, const std::wstring& link) {
    const std::string from = unix_fixture::UnixPath(target);
    // The link's own name: its folder is mapped, the last part appended as it is.
    const size_t slash = link.find_last_of(L"\\/");
    const std::string folder = unix_fixture::UnixPath(link.substr(0, slash));
    if (from.empty() || folder.empty()) return false;
    std::string name;
    for (wchar_t c : link.substr(slash + 1)) name += static_cast<char>(c);
    const std::string to = folder + "/" + name;
#ifdef _WIN64
    const LONG_PTR kSymlink = 88;
#else
    const LONG_PTR kSymlink = 83;
#endif
    return unix_fixture::LinuxCall(kSymlink, reinterpret_cast<LONG_PTR>(from.c_str()),
                                   reinterpret_cast<LONG_PTR>(to.c_str()), 0) == 0;
}

// Gives the file or folder to another Unix user (nobody), group unchanged.
inline bool GiveToUnixNobody(const std::wstring& path) {
    const std::string name = unix_fixture::UnixPath(path);
    if (name.empty()) return false;
#ifdef _WIN64
    const LONG_PTR kLchown = 94;
#else
    const LONG_PTR kLchown = 198;  // lchown32
#endif
    return unix_fixture::LinuxCall(kLchown, reinterpret_cast<LONG_PTR>(name.c_str()), 65534, -1) == 0;
}

// Removes a symbolic link itself: Wine's DeleteFileW follows the link and removes the file
// it leads to.
inline bool RemoveUnixLink(const std::wstring& link) {
    const size_t slash = link.find_last_of(L"\\/");
    const std::string folder = unix_fixture::UnixPath(link.substr(0, slash));
    if (folder.empty()) return false;
    std::string name;
    for (wchar_t c : link.substr(slash + 1)) name += static_cast<char>(c);
    const std::string path = folder + "/" + name;
#ifdef _WIN64
    const LONG_PTR kUnlink = 87;
#else
    const LONG_PTR kUnlink = 10;
#endif
    return unix_fixture::LinuxCall(kUnlink, reinterpret_cast<LONG_PTR>(path.c_str()), 0, 0) == 0;
}
