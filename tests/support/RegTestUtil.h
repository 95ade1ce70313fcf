#pragma once
// Helpers for tests that look at the real registry of the test prefix directly, in the
// 64-bit view, without going through the code under test.
#include <windows.h>
#include <aclapi.h>

#include <string>
#include <vector>

namespace regtest {

// A key handle that closes itself.
class Key {
public:
    Key() = default;
    ~Key() {
        if (key_) RegCloseKey(key_);
    }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    HKEY* put() { return &key_; }
    HKEY get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

struct RawValue {
    bool exists = false;
    DWORD type = REG_NONE;
    std::vector<BYTE> data;

    DWORD Dword() const {
        DWORD v = 0;
        if (data.size() >= sizeof(v)) memcpy(&v, data.data(), sizeof(v));
        return v;
    }
    std::wstring Text() const {  // REG_SZ data less its terminating NUL
        std::wstring t(reinterpret_cast<const wchar_t*>(data.data()), data.size() / sizeof(wchar_t));
        if (!t.empty() && t.back() == L'\0') t.pop_back();
        return t;
    }
};

inline RawValue Read(HKEY root, const std::wstring& path, const std::wstring& name,
                     REGSAM view = KEY_WOW64_64KEY) {
    RawValue out;
    HKEY key;
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ | view, &key) != ERROR_SUCCESS) return out;
    DWORD size = 0;
    if (RegQueryValueExW(key, name.c_str(), nullptr, &out.type, nullptr, &size) == ERROR_SUCCESS) {
        out.data.resize(size);
        out.exists = RegQueryValueExW(key, name.c_str(), nullptr, &out.type, out.data.data(),
                                      &size) == ERROR_SUCCESS;
        out.data.resize(size);
    }
    RegCloseKey(key);
    return out;
}

inline bool KeyExists(HKEY root, const std::wstring& path, REGSAM view = KEY_WOW64_64KEY) {
    HKEY key;
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ | view, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

inline bool Write(HKEY root, const std::wstring& path, const std::wstring& name, DWORD type,
                  const void* data, DWORD size) {
    HKEY key;
    if (RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS | KEY_WOW64_64KEY, nullptr,
                        &key, nullptr) != ERROR_SUCCESS)
        return false;
    LONG rc = RegSetValueExW(key, name.c_str(), 0, type, static_cast<const BYTE*>(data), size);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

inline bool WriteText(HKEY root, const std::wstring& path, const std::wstring& name,
                      const std::wstring& text, DWORD type = REG_SZ) {
    return Write(root, path, name, type, text.c_str(),
                 static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

inline bool WriteDword(HKEY root, const std::wstring& path, const std::wstring& name, DWORD v) {
    return Write(root, path, name, REG_DWORD, &v, sizeof(v));
}

inline void DeleteValue(HKEY root, const std::wstring& path, const std::wstring& name) {
    HKEY key;
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_ALL_ACCESS | KEY_WOW64_64KEY, &key) != ERROR_SUCCESS)
        return;
    RegDeleteValueW(key, name.c_str());
    RegCloseKey(key);
}

// Deletes a key and everything below it, in the 64-bit view.
inline void DeleteTree(HKEY root, const std::wstring& path) {
    HKEY key;
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_ALL_ACCESS | KEY_WOW64_64KEY, &key) == ERROR_SUCCESS) {
        for (;;) {
            wchar_t name[256];
            DWORD len = 256;
            if (RegEnumKeyExW(key, 0, name, &len, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
                break;
            regtest::DeleteTree(root, path + L"\\" + name);
        }
        RegCloseKey(key);
    }
    using DeleteKeyExFn = LONG(WINAPI*)(HKEY, LPCWSTR, REGSAM, DWORD);
    auto deleteEx = reinterpret_cast<DeleteKeyExFn>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"advapi32.dll"), "RegDeleteKeyExW")));
    if (deleteEx) deleteEx(root, path.c_str(), KEY_WOW64_64KEY, 0);
    else RegDeleteKeyW(root, path.c_str());
}

// Gives everyone only `rights` on a key (created when missing) while the object lives:
// KEY_READ makes every write fail, KEY_SET_VALUE every read. The owner may always change
// the access list, and drops it again afterwards.
class RestrictedKey {
public:
    RestrictedKey(HKEY root, const std::wstring& path, DWORD rights) : root_(root), path_(path) {
        Key key;
        if (RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS | KEY_WOW64_64KEY, nullptr,
                            key.put(), nullptr) != ERROR_SUCCESS)
            return;
        SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
        PSID everyone = nullptr;
        if (!AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &everyone)) return;
        EXPLICIT_ACCESSW access = {};
        access.grfAccessPermissions = rights;
        access.grfAccessMode = SET_ACCESS;
        access.grfInheritance = NO_INHERITANCE;
        access.Trustee.TrusteeForm = TRUSTEE_IS_SID;
        access.Trustee.TrusteeType = TRUSTEE_IS_WELL_KNOWN_GROUP;
        access.Trustee.ptstrName = static_cast<LPWSTR>(everyone);
        PACL acl = nullptr;
        if (SetEntriesInAclW(1, &access, nullptr, &acl) == ERROR_SUCCESS) {
            active_ = SetSecurityInfo(key.get(), SE_REGISTRY_KEY,
                                      DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION, nullptr,
                                      nullptr, acl, nullptr) == ERROR_SUCCESS;
            LocalFree(acl);
        }
        FreeSid(everyone);
    }
    ~RestrictedKey() {
        if (!active_) return;
        Key key;
        if (RegOpenKeyExW(root_, path_.c_str(), 0, WRITE_DAC | KEY_WOW64_64KEY, key.put()) == ERROR_SUCCESS)
            SetSecurityInfo(key.get(), SE_REGISTRY_KEY, DACL_SECURITY_INFORMATION, nullptr, nullptr, nullptr,
                            nullptr);
    }
    RestrictedKey(const RestrictedKey&) = delete;
    RestrictedKey& operator=(const RestrictedKey&) = delete;
    bool active() const { return active_; }

private:
    HKEY root_;
    std::wstring path_;
    bool active_ = false;
};

// A user key under HKEY_USERS with a realistic security identifier, as a logged-on
// user has. Wine's own user key is too short to count as one.
constexpr wchar_t kTestUserSid[] = L"S-1-5-21-3623811015-3361044348-30300820-1013";

}  // namespace regtest
