#include "RegProbe.h"

#include <cstdio>

#include "RegTestUtil.h"

using regtest::Key;

Stored Sz(const std::wstring& text) {
    Stored s{Stored::Kind::Present, REG_SZ, {}};
    const BYTE* bytes = reinterpret_cast<const BYTE*>(text.c_str());
    s.data.assign(bytes, bytes + (text.size() + 1) * sizeof(wchar_t));
    return s;
}

Stored Dword(DWORD number) {
    Stored s{Stored::Kind::Present, REG_DWORD, {}};
    for (int i = 0; i < 4; ++i) s.data.push_back(static_cast<BYTE>(number >> (8 * i)));
    return s;
}

Stored Binary(std::vector<BYTE> bytes) { return {Stored::Kind::Present, REG_BINARY, std::move(bytes)}; }
Stored ValueAbsent() { return {}; }
Stored KeyAbsent() { return {Stored::Kind::KeyAbsent, REG_NONE, {}}; }

Stored ReadStored(HKEY root, const std::wstring& path, const std::wstring& name) {
    Key key;
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ | KEY_WOW64_64KEY, key.put()) != ERROR_SUCCESS)
        return KeyAbsent();
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExW(key.get(), name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return ValueAbsent();
    Stored s{Stored::Kind::Present, type, std::vector<BYTE>(size)};
    if (RegQueryValueExW(key.get(), name.c_str(), nullptr, &type, s.data.data(), &size) != ERROR_SUCCESS)
        return ValueAbsent();
    s.data.resize(size);
    return s;
}

bool KeyExists(HKEY root, const std::wstring& path) { return regtest::KeyExists(root, path); }

bool DeleteTree(HKEY root, const std::wstring& path) {
    regtest::DeleteTree(root, path);
    return !KeyExists(root, path);
}

bool CreateTestKey(HKEY root, const std::wstring& path, bool isVolatile) {
    Key key;
    return RegCreateKeyExW(root, path.c_str(), 0, nullptr,
                           isVolatile ? REG_OPTION_VOLATILE : REG_OPTION_NON_VOLATILE,
                           KEY_ALL_ACCESS | KEY_WOW64_64KEY, nullptr, key.put(), nullptr) == ERROR_SUCCESS;
}

bool PutValue(HKEY root, const std::wstring& path, const std::wstring& name, const Stored& value) {
    Key key;
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_WRITE | KEY_WOW64_64KEY, key.put()) != ERROR_SUCCESS)
        return false;
    return RegSetValueExW(key.get(), name.c_str(), 0, value.type, value.data.data(),
                          static_cast<DWORD>(value.data.size())) == ERROR_SUCCESS;
}

std::string Describe(const Stored& value) {
    switch (value.kind) {
    case Stored::Kind::KeyAbsent:
        return "key absent";
    case Stored::Kind::ValueAbsent:
        return "value absent";
    case Stored::Kind::Present:
        break;
    }
    std::string text = "type " + std::to_string(value.type) + ":";
    for (BYTE b : value.data) {
        char hex[4];
        std::snprintf(hex, sizeof(hex), " %02X", b);
        text += hex;
    }
    return text;
}
