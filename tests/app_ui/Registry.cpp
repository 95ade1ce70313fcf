#include "Registry.h"

#include <shlwapi.h>

#include "TempFolder.h"

namespace {
constexpr REGSAM kView = KEY_WOW64_64KEY;

// One key handle, closed when the read is done.
class Key {
public:
    Key(HKEY root, const std::wstring& path, REGSAM access) {
        if (RegOpenKeyExW(root, path.c_str(), 0, access | kView, &key_) != ERROR_SUCCESS) key_ = nullptr;
    }
    ~Key() {
        if (key_) RegCloseKey(key_);
    }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    HKEY get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

std::optional<std::vector<BYTE>> ReadRaw(HKEY root, const std::wstring& path, const std::wstring& name,
                                         DWORD expectedType) {
    Key key(root, path, KEY_QUERY_VALUE);
    if (!key.get()) return std::nullopt;
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExW(key.get(), name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        type != expectedType)
        return std::nullopt;
    std::vector<BYTE> data(size);
    if (RegQueryValueExW(key.get(), name.c_str(), nullptr, &type, data.data(), &size) != ERROR_SUCCESS)
        return std::nullopt;
    data.resize(size);
    return data;
}
}  // namespace

std::optional<DWORD> ReadDword(HKEY root, const std::wstring& path, const std::wstring& name) {
    auto data = ReadRaw(root, path, name, REG_DWORD);
    if (!data || data->size() != sizeof(DWORD)) return std::nullopt;
    DWORD value;
    memcpy(&value, data->data(), sizeof value);
    return value;
}

std::optional<std::wstring> ReadString(HKEY root, const std::wstring& path, const std::wstring& name) {
    auto data = ReadRaw(root, path, name, REG_SZ);
    if (!data) return std::nullopt;
    std::wstring text(reinterpret_cast<const wchar_t*>(data->data()), data->size() / sizeof(wchar_t));
    return text.substr(0, text.find(L'\0'));
}

std::optional<std::vector<BYTE>> ReadBinary(HKEY root, const std::wstring& path, const std::wstring& name) {
    return ReadRaw(root, path, name, REG_BINARY);
}

bool DeleteValue(HKEY root, const std::wstring& path, const std::wstring& name) {
    Key key(root, path, KEY_SET_VALUE);
    return key.get() && RegDeleteValueW(key.get(), name.c_str()) == ERROR_SUCCESS;
}

bool SetString(HKEY root, const std::wstring& path, const std::wstring& name, const std::wstring& value) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE | kView, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    LONG result = RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                 static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

UserKey::UserKey() {
    SHDeleteKeyW(HKEY_USERS, Name());
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_USERS, Name(), 0, nullptr, 0, KEY_ALL_ACCESS | kView, nullptr, &key, nullptr) ==
        ERROR_SUCCESS)
        RegCloseKey(key);
}

UserKey::~UserKey() { SHDeleteKeyW(HKEY_USERS, Name()); }

ToolStandIn::ToolStandIn(const std::wstring& toolName, const std::wstring& standIn) : name_(toolName) {
    wchar_t system[MAX_PATH] = {};
    GetSystemDirectoryW(system, MAX_PATH);
    tool_ = std::wstring(system) + L"\\" + toolName;
    saved_ = tool_ + L".velotune-test";
    MoveFileExW(tool_.c_str(), saved_.c_str(), MOVEFILE_REPLACE_EXISTING);
    installed_ = CopyFileW(standIn.c_str(), tool_.c_str(), FALSE) != FALSE;
    SetString(HKEY_CURRENT_USER, L"Software\\Wine\\DllOverrides", toolName, L"native");
}

ToolStandIn::~ToolStandIn() {
    DeleteValue(HKEY_CURRENT_USER, L"Software\\Wine\\DllOverrides", name_);
    DeleteFileW(tool_.c_str());
    MoveFileExW(saved_.c_str(), tool_.c_str(), MOVEFILE_REPLACE_EXISTING);
}

IniFile ReadIniFile(const std::wstring& path) {
    IniFile ini;
    const std::string bytes = ReadFileBytes(path);
    std::wstring section;
    size_t pos = 0;
    while (pos < bytes.size()) {
        size_t end = bytes.find('\n', pos);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        int size = MultiByteToWideChar(CP_ACP, 0, line.data(), static_cast<int>(line.size()), nullptr, 0);
        std::wstring text(size, L'\0');
        MultiByteToWideChar(CP_ACP, 0, line.data(), static_cast<int>(line.size()), &text[0], size);
        if (text.size() >= 2 && text.front() == L'[' && text.back() == L']') {
            section = text.substr(1, text.size() - 2);
            ini[section];
        } else if (size_t equals = text.find(L'='); equals != std::wstring::npos) {
            ini[section][text.substr(0, equals)] = text.substr(equals + 1);
        }
    }
    return ini;
}
