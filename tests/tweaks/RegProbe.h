#pragma once
// Reads the registry directly (RegQueryValueExW, 64-bit view), not through the
// registry object under test, and describes what it finds for failure messages.
#include <windows.h>

#include <string>
#include <vector>

// What a value should be, or is: absent, or present with a type and raw data. A
// "key absent" expectation also says the whole key must be gone.
struct Stored {
    enum class Kind { ValueAbsent, KeyAbsent, Present };
    Kind kind = Kind::ValueAbsent;
    DWORD type = REG_NONE;
    std::vector<BYTE> data;

    bool operator==(const Stored& other) const {
        return kind == other.kind && type == other.type && data == other.data;
    }
};

Stored Sz(const std::wstring& text);    // the text and one NUL, as UTF-16
Stored Dword(DWORD number);             // four bytes, little-endian
Stored Binary(std::vector<BYTE> bytes);
Stored ValueAbsent();
Stored KeyAbsent();

// The value as the registry holds it (KeyAbsent when the key is missing).
Stored ReadStored(HKEY root, const std::wstring& path, const std::wstring& name);
bool KeyExists(HKEY root, const std::wstring& path);
// Deletes path and everything below it; true when it is gone afterwards.
bool DeleteTree(HKEY root, const std::wstring& path);
// Creates path (volatile keys vanish when the wine server ends).
bool CreateTestKey(HKEY root, const std::wstring& path, bool isVolatile = false);
// Sets a raw value, for placing a state before a test.
bool PutValue(HKEY root, const std::wstring& path, const std::wstring& name, const Stored& value);

std::string Describe(const Stored& value);

// A user key under HKEY_USERS that looks like a real one (the prefix's own is too short
// for the program's user-key rule).
constexpr wchar_t kTestUserKey[] = L"S-1-5-21-3623811015-3361044348-30300820-1013";
