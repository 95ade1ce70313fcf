#include "platform/FileTrust.h"

#include <aclapi.h>
#include <sddl.h>

#include <vector>

#include "platform/Files.h"

namespace {

// What lets someone change the file's content, replace it or give themselves that right.
constexpr ACCESS_MASK kWriteRights = FILE_WRITE_DATA | FILE_APPEND_DATA | FILE_WRITE_EA | DELETE |
                                     WRITE_DAC | WRITE_OWNER | GENERIC_WRITE | GENERIC_ALL |
                                     MAXIMUM_ALLOWED;

bool IsWellKnown(PSID sid, WELL_KNOWN_SID_TYPE type) {
    BYTE buffer[SECURITY_MAX_SID_SIZE];
    DWORD size = sizeof buffer;
    return CreateWellKnownSid(type, nullptr, buffer, &size) && EqualSid(sid, buffer);
}

bool IsTrustedSid(PSID sid, PSID self) {
    if (!sid || !IsValidSid(sid)) return false;
    return IsWellKnown(sid, WinBuiltinAdministratorsSid) || IsWellKnown(sid, WinLocalSystemSid) ||
           (self && IsValidSid(self) && EqualSid(sid, self));
}

// The SID of the account this process runs as.
std::vector<BYTE> ProcessUserSid() {
    std::vector<BYTE> sid;
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return sid;
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<BYTE> buffer(size);
    if (size && GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) {
        PSID user = reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid;
        sid.assign(static_cast<BYTE*>(user), static_cast<BYTE*>(user) + GetLengthSid(user));
    }
    CloseHandle(token);
    return sid;
}

class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() {
        if (valid()) CloseHandle(handle_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

// Opens a folder itself, never what a junction or link in its place points to.
HANDLE OpenFolderHandle(const std::wstring& folder, DWORD access) {
    return CreateFileW(folder.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

std::wstring WithoutTrailingSlash(std::wstring path) {
    while (path.size() > 1 && (path.back() == L'\\' || path.back() == L'/') && path[path.size() - 2] != L':')
        path.pop_back();
    return path;
}

bool SameText(const std::wstring& a, const std::wstring& b) {
    return CompareStringW(LOCALE_INVARIANT, NORM_IGNORECASE, a.data(), static_cast<int>(a.size()), b.data(),
                          static_cast<int>(b.size())) == CSTR_EQUAL;
}

using FinalPathFunction = DWORD(WINAPI*)(HANDLE, LPWSTR, DWORD, DWORD);

// Where the system says an open handle leads, links resolved; empty where it cannot say
// (the call is missing before Vista).
std::wstring FinalPath(HANDLE handle) {
    static const FinalPathFunction finalPath = reinterpret_cast<FinalPathFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetFinalPathNameByHandleW")));
    if (!finalPath) return std::wstring();
    std::wstring path(MAX_PATH, L'\0');
    DWORD length = finalPath(handle, &path[0], static_cast<DWORD>(path.size()), 0);
    if (length >= path.size()) {
        path.resize(length + 1);
        length = finalPath(handle, &path[0], static_cast<DWORD>(path.size()), 0);
    }
    if (length == 0 || length >= path.size()) return std::wstring();
    path.resize(length);
    return WithoutTrailingSlash(path);
}

// True when the open file or folder is the one its name gives inside its folder. A link
// the system does not show as one (a symbolic link on a file system that has no reparse
// points) still leads elsewhere, and that shows in its resolved path. The folder above
// may itself lie behind a link: only the last step counts.
bool LeadsToItsOwnName(HANDLE handle, const std::wstring& path) {
    const std::wstring name = WithoutTrailingSlash(path);
    const size_t slash = name.find_last_of(L"\\/");
    if (slash == std::wstring::npos) return false;
    const std::wstring resolved = FinalPath(handle);
    if (resolved.empty()) return true;  // nothing to compare: the reparse attribute decides
    Handle parent(OpenFolderHandle(name.substr(0, slash + 1), FILE_READ_ATTRIBUTES));
    if (!parent.valid()) return false;
    // The folder above is opened by its name as it stands; a link there is not ours to judge.
    std::wstring parentResolved = FinalPath(parent.get());
    if (parentResolved.empty()) return false;
    if (parentResolved.back() != L'\\') parentResolved += L'\\';
    return SameText(resolved, parentResolved + name.substr(slash + 1));
}

bool VolumeOfPathHasNothingToCheck(const std::wstring& path) {
    wchar_t root[MAX_PATH + 1] = {};
    if (!GetVolumePathNameW(path.c_str(), root, MAX_PATH)) return false;
    DWORD flags = 0;
    if (!GetVolumeInformationW(root, nullptr, 0, nullptr, nullptr, &flags, nullptr, 0)) return false;
    return VolumeHasNothingToCheck(flags);
}

bool HandleHasTrustedSecurity(HANDLE handle) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetSecurityInfo(handle, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, nullptr,
                        nullptr, nullptr, nullptr, &descriptor) != ERROR_SUCCESS)
        return false;
    std::vector<BYTE> self = ProcessUserSid();
    const bool trusted = IsTrustedSecurity(descriptor, self.empty() ? nullptr : self.data());
    LocalFree(descriptor);
    return trusted;
}

// The decision on an open handle: no link, the name leads to it, and either a volume
// without access lists or an owner and access list no one else can write through.
bool IsOwnHandle(HANDLE handle, const std::wstring& path, bool folder) {
    BY_HANDLE_FILE_INFORMATION information = {};
    if (!GetFileInformationByHandle(handle, &information)) return false;
    if (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) return false;
    if (((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) != folder) return false;
    if (!LeadsToItsOwnName(handle, path)) return false;
    if (VolumeOfPathHasNothingToCheck(path)) return true;
    return HandleHasTrustedSecurity(handle);
}

// Gives the open folder owner Administrators and the program's protected access list.
// An account that may not name Administrators as owner still sets the access list.
bool GiveFolderToProgram(HANDLE handle) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(kOwnFolderSddl, SDDL_REVISION_1, &descriptor,
                                                              nullptr))
        return false;
    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    PACL dacl = nullptr;
    BYTE administrators[SECURITY_MAX_SID_SIZE];
    DWORD size = sizeof administrators;
    bool done = false;
    if (GetSecurityDescriptorDacl(descriptor, &present, &dacl, &defaulted) && present && dacl &&
        CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, administrators, &size)) {
        const SECURITY_INFORMATION dacOnly = DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION;
        done = SetSecurityInfo(handle, SE_FILE_OBJECT, dacOnly | OWNER_SECURITY_INFORMATION, administrators,
                               nullptr, dacl, nullptr) == ERROR_SUCCESS ||
               SetSecurityInfo(handle, SE_FILE_OBJECT, dacOnly, nullptr, nullptr, dacl, nullptr) == ERROR_SUCCESS;
    }
    LocalFree(descriptor);
    return done;
}

bool MakeOneFolderOwn(const std::wstring& folder, const SECURITY_ATTRIBUTES& security) {
    if (GetFileAttributesW(folder.c_str()) == INVALID_FILE_ATTRIBUTES &&
        !CreateDirectoryW(folder.c_str(), const_cast<SECURITY_ATTRIBUTES*>(&security)) &&
        GetLastError() != ERROR_ALREADY_EXISTS)
        return false;
    // A folder someone else made in the meantime is judged like any other.
    Handle handle(OpenFolderHandle(folder, READ_CONTROL | WRITE_DAC | WRITE_OWNER));
    if (!handle.valid()) {
        // Without the right to change it, it can still be found to be the program's own.
        return IsOwnFolder(folder);
    }
    if (IsOwnHandle(handle.get(), folder, true)) return true;
    BY_HANDLE_FILE_INFORMATION information = {};
    // A link or junction is not made anything: its target is not the program's to take.
    if (!GetFileInformationByHandle(handle.get(), &information) ||
        (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) ||
        !(information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || !LeadsToItsOwnName(handle.get(), folder))
        return false;
    return GiveFolderToProgram(handle.get()) && IsOwnHandle(handle.get(), folder, true);
}

}  // namespace

bool IsTrustedSecurity(PSECURITY_DESCRIPTOR descriptor, PSID self) {
    if (!descriptor || !IsValidSecurityDescriptor(descriptor)) return false;
    PSID owner = nullptr;
    BOOL ownerDefaulted = FALSE;
    if (!GetSecurityDescriptorOwner(descriptor, &owner, &ownerDefaulted) || !IsTrustedSid(owner, self))
        return false;
    BOOL present = FALSE;
    BOOL daclDefaulted = FALSE;
    PACL dacl = nullptr;
    if (!GetSecurityDescriptorDacl(descriptor, &present, &dacl, &daclDefaulted) || !present || !dacl)
        return false;
    for (DWORD i = 0; i < dacl->AceCount; ++i) {
        void* ace = nullptr;
        if (!GetAce(dacl, i, &ace)) return false;
        const ACE_HEADER* header = static_cast<const ACE_HEADER*>(ace);
        if (header->AceFlags & INHERIT_ONLY_ACE) continue;  // applies to what lies below only
        if (header->AceType == ACCESS_DENIED_ACE_TYPE) continue;
        // Grants of another shape (object, callback) are not read: not trusted.
        if (header->AceType != ACCESS_ALLOWED_ACE_TYPE) return false;
        const ACCESS_ALLOWED_ACE* allowed = static_cast<const ACCESS_ALLOWED_ACE*>(ace);
        if ((allowed->Mask & kWriteRights) == 0) continue;
        if (!IsTrustedSid(const_cast<DWORD*>(&allowed->SidStart), self)) return false;
    }
    return true;
}

bool VolumeHasNothingToCheck(DWORD fileSystemFlags) {
    return (fileSystemFlags & FILE_PERSISTENT_ACLS) == 0;
}

OwnFileCheck ReadOwnFile(const std::wstring& path, std::string* bytes, size_t maxBytes) {
    if (bytes) bytes->clear();
    // Shared for reading only: no one can change or rename it between the check and the read.
    Handle file(CreateFileW(path.c_str(), GENERIC_READ | READ_CONTROL, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file.valid()) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? OwnFileCheck::Missing
                                                                               : OwnFileCheck::Unreadable;
    }
    if (!IsOwnHandle(file.get(), path, false)) return OwnFileCheck::NotOwn;
    if (!bytes) return OwnFileCheck::Own;
    LARGE_INTEGER size = {};
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart < 0 ||
        static_cast<unsigned long long>(size.QuadPart) > maxBytes)
        return OwnFileCheck::Unreadable;
    bytes->resize(static_cast<size_t>(size.QuadPart));
    DWORD read = 0;
    if (!bytes->empty() &&
        (!ReadFile(file.get(), &(*bytes)[0], static_cast<DWORD>(bytes->size()), &read, nullptr) ||
         read != bytes->size())) {
        bytes->clear();
        return OwnFileCheck::Unreadable;
    }
    return OwnFileCheck::Own;
}

bool IsTrustedFile(const std::wstring& path) {
    return ReadOwnFile(path, nullptr) == OwnFileCheck::Own;
}

bool IsOwnFolder(const std::wstring& folder) {
    Handle handle(OpenFolderHandle(folder, READ_CONTROL));
    return handle.valid() && IsOwnHandle(handle.get(), folder, true);
}

bool MakeOwnFolders(const std::wstring& base, const std::wstring& path) {
    const size_t end = path.find_last_of(L"\\/");
    if (end == std::wstring::npos) return false;
    const std::wstring folder = path.substr(0, end);
    std::wstring top = WithoutTrailingSlash(base);
    if (top.empty() || folder.size() <= top.size() || !SameText(folder.substr(0, top.size()), top) ||
        (folder[top.size()] != L'\\' && folder[top.size()] != L'/'))
        return false;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(kOwnFolderSddl, SDDL_REVISION_1, &descriptor,
                                                              nullptr))
        return false;
    SECURITY_ATTRIBUTES security = {sizeof security, descriptor, FALSE};
    bool ok = true;
    // From the top down: a folder is made the program's own before anything is made in it.
    for (size_t pos = top.size() + 1; ok && pos <= folder.size(); ++pos) {
        if (pos == folder.size() || folder[pos] == L'\\' || folder[pos] == L'/')
            ok = MakeOneFolderOwn(folder.substr(0, pos), security);
    }
    LocalFree(descriptor);
    return ok;
}

std::wstring SetAsideUntrusted(const std::wstring& path) {
    for (int n = 1; n < 1000; ++n) {
        const std::wstring aside =
            path + (n == 1 ? std::wstring() : L"." + std::to_wstring(n)) + L".untrusted";
        if (MoveFileExW(path.c_str(), aside.c_str(), MOVEFILE_WRITE_THROUGH)) return aside;
        const DWORD error = GetLastError();
        if (error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS) return std::wstring();
    }
    return std::wstring();
}
