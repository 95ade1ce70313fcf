#pragma once
// Reads and prepares registry keys for the whole-program tests, in the 64-bit view that
// the program itself uses.
#include <windows.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "RegTestUtil.h"

std::optional<DWORD> ReadDword(HKEY root, const std::wstring& path, const std::wstring& name);
std::optional<std::wstring> ReadString(HKEY root, const std::wstring& path, const std::wstring& name);
std::optional<std::vector<BYTE>> ReadBinary(HKEY root, const std::wstring& path, const std::wstring& name);
bool DeleteValue(HKEY root, const std::wstring& path, const std::wstring& name);
bool SetString(HKEY root, const std::wstring& path, const std::wstring& name, const std::wstring& value);

// A realistic interactive user's key directly under HKEY_USERS, made fresh for a test
// and removed with everything below it afterwards.
class UserKey {
public:
    UserKey();
    ~UserKey();
    UserKey(const UserKey&) = delete;
    UserKey& operator=(const UserKey&) = delete;
    static const wchar_t* Name() { return L"S-1-5-21-3623811015-3361044348-30300820-1013"; }
    std::wstring Path(const std::wstring& below) const { return std::wstring(Name()) + L"\\" + below; }
};

// Makes a key refuse every change while the object lives: its access list then grants
// reading only.
class ReadOnlyKey : public regtest::RestrictedKey {
public:
    ReadOnlyKey(HKEY root, const std::wstring& path) : RestrictedKey(root, path, KEY_READ) {}
};

// Puts a recording stand-in in place of a tool in the system folder of the test's own
// bitness (system32, or syswow64 through the redirection), and makes Wine load it
// instead of its built-in program of that name; everything is put back afterwards.
class ToolStandIn {
public:
    ToolStandIn(const std::wstring& toolName, const std::wstring& standIn);
    ~ToolStandIn();
    ToolStandIn(const ToolStandIn&) = delete;
    ToolStandIn& operator=(const ToolStandIn&) = delete;
    bool installed() const { return installed_; }
    // The tool's full path.
    const std::wstring& tool() const { return tool_; }

private:
    std::wstring name_;
    std::wstring tool_;
    std::wstring saved_;
    bool installed_ = false;
};

// The sections of an INI file as they stand on disk, read without the system's profile
// cache: section -> key -> value.
using IniFile = std::map<std::wstring, std::map<std::wstring, std::wstring>>;
IniFile ReadIniFile(const std::wstring& path);
