#include "registry/RegistryRoutines.h"

namespace {

// A key handle that closes itself when the call that opened it ends.
class KeyHandle {
public:
    KeyHandle() = default;
    ~KeyHandle() {
        if (key_) RegCloseKey(key_);
    }
    KeyHandle(const KeyHandle&) = delete;
    KeyHandle& operator=(const KeyHandle&) = delete;
    HKEY* put() { return &key_; }
    HKEY get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

// Windows refuses a path that begins with a backslash; Wine quietly accepts it. The
// same answer on both keeps the program's behaviour the same everywhere.
bool IsUsablePath(const std::wstring& path) { return path.empty() || path[0] != L'\\'; }

LONG OpenKey(LONG root, const std::wstring& path, REGSAM access, KeyHandle& key) {
    if (!IsUsablePath(path)) return ERROR_BAD_PATHNAME;
    return RegOpenKeyExW(RootKeyHandle(root), path.c_str(), 0, access | KEY_WOW64_64KEY, key.put());
}

using DeleteKeyExFn = LONG(WINAPI*)(HKEY, LPCWSTR, REGSAM, DWORD);

// Deletion in the 64-bit view exists from Windows XP x64 and Vista on; found at run time.
DeleteKeyExFn DeleteKeyEx() {
    static const DeleteKeyExFn fn = [] {
        HMODULE advapi = GetModuleHandleW(L"advapi32.dll");
        return advapi ? reinterpret_cast<DeleteKeyExFn>(reinterpret_cast<void*>(
                            GetProcAddress(advapi, "RegDeleteKeyExW")))
                      : nullptr;
    }();
    return fn;
}

// Text data as the system stores it: the characters, then `nuls` NUL characters.
LONG SetText(HKEY key, const std::wstring& name, const std::wstring& text, DWORD type, size_t nuls) {
    std::wstring data = text;
    data.append(nuls, L'\0');
    return RegSetValueExW(key, name.c_str(), 0, type, reinterpret_cast<const BYTE*>(data.data()),
                          static_cast<DWORD>(data.size() * sizeof(wchar_t)));
}

// The text of REG_SZ-like data of `bytes` bytes, less `drop` terminating NULs.
std::wstring TextOf(const std::vector<BYTE>& buffer, DWORD bytes, size_t drop) {
    size_t chars = bytes / sizeof(wchar_t);
    std::wstring text(reinterpret_cast<const wchar_t*>(buffer.data()), chars);
    for (size_t i = 0; i < drop && !text.empty() && text.back() == L'\0'; ++i) text.pop_back();
    return text;
}

}  // namespace

int HexDigitValue(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}

bool ParseHexDword(const std::wstring& text, DWORD& value) {
    value = 0;
    unsigned long long result = 0;
    for (wchar_t c : text) {
        int digit = HexDigitValue(c);
        if (digit < 0) return false;
        result = result * 16 + static_cast<unsigned>(digit);
        if (result > 0xFFFFFFFFULL) return false;
    }
    value = static_cast<DWORD>(result);
    return true;
}

std::wstring FormatHexDword(DWORD value) {
    wchar_t buffer[9];
    int pos = 8;
    buffer[pos] = L'\0';
    do {
        buffer[--pos] = L"0123456789ABCDEF"[value & 0xF];
        value >>= 4;
    } while (value != 0);
    return std::wstring(buffer + pos);
}

RegValue RegValue::FromDword(DWORD number) {
    RegValue value(FormatHexDword(number));
    value.dword_ = true;
    return value;
}

std::wstring RegistryRoutines::TrimNull(const std::wstring& text) {
    size_t nul = text.find(L'\0');
    return nul == std::wstring::npos ? text : text.substr(0, nul);
}

bool RegistryRoutines::CreateKey(const std::wstring& name) {
    std::wstring path = KeyPath(name);
    if (!IsUsablePath(path)) return false;
    KeyHandle key;
    DWORD disposition = 0;
    return RegCreateKeyExW(RootKeyHandle(hkey), path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                           KEY_ALL_ACCESS | KEY_WOW64_64KEY, nullptr, key.put(),
                           &disposition) == ERROR_SUCCESS;
}

bool RegistryRoutines::SetRegistryValue(std::wstring valueName, const RegValue& value, DWORD type) {
    KeyHandle key;
    if (OpenKey(hkey, KeyPath(Subkey), KEY_WRITE, key) != ERROR_SUCCESS) return false;

    LONG result = ERROR_SUCCESS;
    switch (type) {
    case REG_SZ:
    case REG_EXPAND_SZ:
        result = SetText(key.get(), valueName, value.text(), type, 1);
        break;
    case REG_MULTI_SZ:
        result = SetText(key.get(), valueName, value.text(), type, 2);
        break;
    case REG_DWORD: {
        DWORD number = 0;
        // Data that is not hexadecimal text is refused rather than stored as a guess.
        if (!ParseHexDword(value.text(), number)) return false;
        result = RegSetValueExW(key.get(), valueName.c_str(), 0, REG_DWORD,
                                reinterpret_cast<const BYTE*>(&number), sizeof(number));
        break;
    }
    case REG_BINARY: {
        if (!value.IsBytes()) return false;
        const auto& bytes = value.bytes();
        result = RegSetValueExW(key.get(), valueName.c_str(), 0, REG_BINARY,
                                bytes.empty() ? nullptr : bytes.data(),
                                static_cast<DWORD>(bytes.size()));
        break;
    }
    default:
        break;  // nothing to write
    }
    return result == ERROR_SUCCESS;
}

bool RegistryRoutines::SetStoredValue(const std::wstring& valueName, DWORD type, const std::vector<BYTE>& data) {
    KeyHandle key;
    if (OpenKey(hkey, KeyPath(Subkey), KEY_WRITE, key) != ERROR_SUCCESS) return false;
    return RegSetValueExW(key.get(), valueName.c_str(), 0, type, data.empty() ? nullptr : data.data(),
                          static_cast<DWORD>(data.size())) == ERROR_SUCCESS;
}

bool RegistryRoutines::SetDwordValue(const std::wstring& valueName, DWORD number) {
    KeyHandle key;
    if (OpenKey(hkey, KeyPath(Subkey), KEY_WRITE, key) != ERROR_SUCCESS) return false;
    return RegSetValueExW(key.get(), valueName.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                          sizeof(number)) == ERROR_SUCCESS;
}

LONG RegistryRoutines::DeleteValue(std::wstring valueName) {
    KeyHandle key;
    LONG result = OpenKey(hkey, KeyPath(Subkey), KEY_ALL_ACCESS, key);
    if (result != ERROR_SUCCESS) return result;
    return RegDeleteValueW(key.get(), valueName.c_str());
}

LONG RegistryRoutines::DeleteKey(const std::wstring& name) {
    std::wstring path = KeyPath(name);
    if (!IsUsablePath(path)) return ERROR_BAD_PATHNAME;
    if (DeleteKeyExFn deleteEx = DeleteKeyEx())
        return deleteEx(RootKeyHandle(hkey), path.c_str(), KEY_WOW64_64KEY, 0);
    return RegDeleteKeyW(RootKeyHandle(hkey), path.c_str());
}

RegValue RegistryRoutines::GetRegistryValue(const std::wstring& valueName, const RegValue& def) {
    RegValue result = def;
    KeyHandle key;
    if (OpenKey(hkey, KeyPath(Subkey), KEY_READ, key) != ERROR_SUCCESS) return result;

    // One query into 1,024 bytes; only a larger value costs a second, at its exact size.
    std::vector<BYTE> buffer(1024, 0);
    DWORD type = 0;
    DWORD size = static_cast<DWORD>(buffer.size());
    LONG status = RegQueryValueExW(key.get(), valueName.c_str(), nullptr, &type, buffer.data(), &size);
    if (status == ERROR_MORE_DATA) {
        buffer.assign(size, 0);
        status = RegQueryValueExW(key.get(), valueName.c_str(), nullptr, &type, buffer.data(), &size);
    }
    if (status != ERROR_SUCCESS) return result;

    switch (type) {
    case REG_DWORD: {
        // The first four bytes of the zero-filled buffer, whatever size was reported:
        // shorter data reads as the number its bytes make, no data as 0.
        DWORD number = 0;
        memcpy(&number, buffer.data(), sizeof(number));
        result = RegValue::FromDword(number);
        break;
    }
    case REG_SZ:
        if (size != 0) result = RegValue(TextOf(buffer, size, 1));
        break;
    case REG_EXPAND_SZ:
        if (size != 0) {
            std::wstring raw = TrimNull(TextOf(buffer, size, 1));
            DWORD needed = ExpandEnvironmentStringsW(raw.c_str(), nullptr, 0);
            if (needed == 0) {
                result = RegValue(raw);
            } else {
                std::wstring expanded(needed, L'\0');
                DWORD written = ExpandEnvironmentStringsW(raw.c_str(), &expanded[0], needed);
                expanded.resize(written > 0 ? written - 1 : 0);
                result = RegValue(TrimNull(expanded));
            }
        }
        break;
    case REG_BINARY:
        if (size != 0) result = RegValue(std::vector<BYTE>(buffer.begin(), buffer.begin() + size));
        break;
    case REG_MULTI_SZ: {
        std::wstring items = TextOf(buffer, size, 2);
        if (!TrimNull(items).empty()) result = RegValue(items);
        break;
    }
    default:
        break;
    }
    return result;
}

std::vector<std::wstring> RegistryRoutines::EnumRegistryKeys(LONG root, const std::wstring& path) {
    std::vector<std::wstring> names;
    KeyHandle opened;
    HKEY key = RootKeyHandle(root);
    if (!path.empty()) {
        if (OpenKey(root, path, KEY_READ, opened) != ERROR_SUCCESS) return names;
        key = opened.get();
    }
    for (DWORD index = 0;; ++index) {
        wchar_t name[260] = {};
        DWORD length = 260;
        LONG status = RegEnumKeyExW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_NO_MORE_ITEMS) break;
        if (status == ERROR_MORE_DATA) continue;  // a name longer than any key name: skip it
        if (status != ERROR_SUCCESS) break;
        names.push_back(TrimNull(std::wstring(name, length)));
    }
    return names;
}

namespace {

// A value of an open key, exactly as stored.
LONG QueryOpenValue(HKEY key, const wchar_t* valueName, DWORD& type, std::vector<BYTE>& data) {
    type = REG_NONE;
    data.clear();
    // The values of the catalogues fit the buffer on the stack; a larger one is asked for
    // again at its size (and again if it grows in between).
    BYTE small[256];
    DWORD size = sizeof(small);
    LONG status = RegQueryValueExW(key, valueName, nullptr, &type, small, &size);
    if (status == ERROR_SUCCESS) {
        data.assign(small, small + size);
        return ERROR_SUCCESS;
    }
    while (status == ERROR_MORE_DATA) {
        data.assign(size, 0);
        status = RegQueryValueExW(key, valueName, nullptr, &type, data.data(), &size);
    }
    if (status != ERROR_SUCCESS) {
        data.clear();
        return status;
    }
    data.resize(size);
    return ERROR_SUCCESS;
}

}  // namespace

LONG RegistryRoutines::QueryStoredValue(LONG root, const std::wstring& path,
                                        const std::wstring& valueName, DWORD& type,
                                        std::vector<BYTE>& data) const {
    type = REG_NONE;
    data.clear();
    KeyHandle key;
    LONG status = OpenKey(root, path, KEY_QUERY_VALUE, key);
    if (status != ERROR_SUCCESS) return status;
    return QueryOpenValue(key.get(), valueName.c_str(), type, data);
}

LONG RegistryRoutines::QueryStoredValues(LONG root, const std::wstring& path, QueriedValue* values,
                                         size_t count) const {
    for (size_t i = 0; i < count; ++i) {
        values[i].status = ERROR_FILE_NOT_FOUND;
        values[i].type = REG_NONE;
        values[i].data.clear();
    }
    KeyHandle key;
    LONG status = OpenKey(root, path, KEY_QUERY_VALUE, key);
    if (status != ERROR_SUCCESS) return status;
    for (size_t i = 0; i < count; ++i)
        values[i].status = QueryOpenValue(key.get(), values[i].name, values[i].type, values[i].data);
    return ERROR_SUCCESS;
}

LONG RegistryRoutines::ListValueNames(LONG root, const std::wstring& path, std::vector<std::wstring>& names) const {
    names.clear();
    KeyHandle key;
    LONG status = OpenKey(root, path, KEY_QUERY_VALUE, key);
    if (status != ERROR_SUCCESS) return status;
    // A value name has at most 16,383 characters.
    std::wstring name(16384, L'\0');
    for (DWORD index = 0;; ++index) {
        DWORD length = static_cast<DWORD>(name.size());
        status = RegEnumValueW(key.get(), index, &name[0], &length, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_NO_MORE_ITEMS) return ERROR_SUCCESS;
        if (status != ERROR_SUCCESS) return status;
        names.push_back(name.substr(0, length));
    }
}

LONG RegistryRoutines::ProbeKey(LONG root, const std::wstring& path) const {
    KeyHandle key;
    return OpenKey(root, path, KEY_QUERY_VALUE, key);
}
