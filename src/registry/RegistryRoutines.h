#pragma once
// RegistryRoutines: the one object through which the program reads, writes, creates,
// deletes and lists registry keys and values.
//
// The caller names the current key through three properties (hkey, KeyRoot, Subkey),
// then calls an operation. Every operation opens the key it needs in the 64-bit view
// of the registry, does its one job and closes the key again: no handle outlives a call.
//
// Errors: operations never throw and never show anything. CreateKey and
// SetRegistryValue return whether they succeeded, DeleteValue and DeleteKey return the
// system's error code (ERROR_SUCCESS on success). Callers that only need the effect may
// ignore the result; the appliers count refusals from it.
#include <windows.h>

#include <string>
#include <vector>

// Predefined root keys as the 32-bit integers that the hkey property holds.
constexpr LONG kHkeyClassesRoot = static_cast<LONG>(0x80000000UL);
constexpr LONG kHkeyCurrentUser = static_cast<LONG>(0x80000001UL);
constexpr LONG kHkeyLocalMachine = static_cast<LONG>(0x80000002UL);
constexpr LONG kHkeyUsers = static_cast<LONG>(0x80000003UL);

// The 32-bit root value as the handle the system functions take. The value is
// sign-extended, as the system defines its predefined handles on 64-bit Windows.
inline HKEY RootKeyHandle(LONG root) {
    return reinterpret_cast<HKEY>(static_cast<LONG_PTR>(root));
}

// A value as it travels to and from the registry: nothing, a text, or bytes.
class RegValue {
public:
    enum class Kind { Empty, Text, Bytes };

    RegValue() = default;
    RegValue(std::wstring text) : kind_(Kind::Text), text_(std::move(text)) {}
    RegValue(const wchar_t* text) : kind_(Kind::Text), text_(text ? text : L"") {}
    RegValue(std::vector<BYTE> bytes) : kind_(Kind::Bytes), bytes_(std::move(bytes)) {}
    // REG_DWORD data as read: its hexadecimal text, marked as a number.
    static RegValue FromDword(DWORD number);

    Kind kind() const { return kind_; }
    bool IsEmpty() const { return kind_ == Kind::Empty; }
    bool IsText() const { return kind_ == Kind::Text; }
    bool IsBytes() const { return kind_ == Kind::Bytes; }
    // Text read from REG_DWORD data, as opposed to text that was stored as text.
    bool IsDword() const { return dword_; }

    // Taken as text, the empty result is the empty text; bytes give the empty text too.
    const std::wstring& text() const { return text_; }
    const std::vector<BYTE>& bytes() const { return bytes_; }

private:
    Kind kind_ = Kind::Empty;
    bool dword_ = false;
    std::wstring text_;
    std::vector<BYTE> bytes_;
};

// The write operations are virtual so that a caller can watch or hold back what the
// appliers do (a preview, a check, the result file of an apply); reads are not.
// One value read by QueryStoredValues: its name going in; its status (as
// QueryStoredValue gives it), type and bytes coming out.
struct QueriedValue {
    QueriedValue(const wchar_t* valueName) : name(valueName) {}
    const wchar_t* name;
    LONG status = ERROR_FILE_NOT_FOUND;
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};

class RegistryRoutines {
public:
    virtual ~RegistryRoutines() = default;

    // The current key: root, path down to its parent, and its own name.
    LONG hkey = 0;
    std::wstring KeyRoot;
    std::wstring Subkey;

    // Creates (with every missing parent) or opens KeyRoot\name under hkey, and closes
    // it at once. Without a name, Subkey is used. Subkey is not changed.
    virtual bool CreateKey(const std::wstring& name);
    bool CreateKey() { return CreateKey(Subkey); }

    // Writes a value of the current key, which must exist (it is never created).
    // Type codes: REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ (text; items of a multi-string
    // separated by NUL characters), REG_DWORD (text of hexadecimal digits, no prefix,
    // the empty text giving 0), REG_BINARY (bytes). Any other code writes nothing and
    // gives true. False when the key cannot be opened or the system refuses the write.
    // The name is taken by value: a watching registry keeps it without a copy.
    virtual bool SetRegistryValue(std::wstring valueName, const RegValue& value, DWORD type);

    // Writes a value of the current key, which must exist, exactly as given: its type and
    // bytes, whatever the type. False when the key cannot be opened or the system refuses.
    virtual bool SetStoredValue(const std::wstring& valueName, DWORD type, const std::vector<BYTE>& data);

    // Writes REG_DWORD data of the current key (which must exist) from the number itself,
    // for callers that hold a number rather than the appliers' text. Not watched: only
    // the restore writes this way.
    bool SetDwordValue(const std::wstring& valueName, DWORD number);

    // Deletes a value of the current key. Returns the system's error code, or that of
    // the failed open.
    virtual LONG DeleteValue(std::wstring valueName);

    // Deletes the one key KeyRoot\name under hkey, in the 64-bit view where the system
    // can. Not recursive: a key that still has subkeys stays. Returns the error code.
    virtual LONG DeleteKey(const std::wstring& name);

    // Reads a value of the current key (the empty name reads the default value).
    // REG_DWORD comes back as upper-case hexadecimal text without leading zeros,
    // REG_SZ as text, REG_EXPAND_SZ expanded, REG_MULTI_SZ as NUL-separated items,
    // REG_BINARY as bytes. A missing key or value, or an unknown type, gives def.
    RegValue GetRegistryValue(const std::wstring& valueName, const RegValue& def = RegValue());

    // The names of the direct subkeys of path under root (root itself when path is
    // empty), in the registry's index order. hkey, KeyRoot and Subkey are not used.
    std::vector<std::wstring> EnumRegistryKeys(LONG root, const std::wstring& path);

    // A value exactly as the system stores it, read through a key opened for reading only:
    // ERROR_SUCCESS with its type and bytes; ERROR_FILE_NOT_FOUND when the key or the
    // value is missing; otherwise the system's code (access denied, a path that begins
    // with a backslash, ...). hkey, KeyRoot and Subkey are not used.
    LONG QueryStoredValue(LONG root, const std::wstring& path, const std::wstring& valueName,
                          DWORD& type, std::vector<BYTE>& data) const;

    // Several values of one key through one opening (each opening is a trip to the
    // system): the opening's status, ERROR_FILE_NOT_FOUND when the key is missing, and
    // then each value's own status, type and bytes as QueryStoredValue gives them. When
    // the key cannot be opened, no value is read and each keeps ERROR_FILE_NOT_FOUND.
    LONG QueryStoredValues(LONG root, const std::wstring& path, QueriedValue* values, size_t count) const;

    // The names of the values of path under root, the default value as the empty name when
    // it is set; ERROR_SUCCESS, or the system's code when the key cannot be read.
    LONG ListValueNames(LONG root, const std::wstring& path, std::vector<std::wstring>& names) const;

    // ERROR_SUCCESS when the key exists, ERROR_FILE_NOT_FOUND when it does not, otherwise
    // the system's code. Opens it for reading only.
    LONG ProbeKey(LONG root, const std::wstring& path) const;

    // The text up to, not including, its first NUL character.
    static std::wstring TrimNull(const std::wstring& text);

    // The current key's full path: KeyRoot, a backslash and name, as they stand.
    std::wstring KeyPath(const std::wstring& name) const {
        std::wstring path;
        path.reserve(KeyRoot.size() + 1 + name.size());
        path.append(KeyRoot).append(1, L'\\').append(name);
        return path;
    }
};

// The value of one hexadecimal digit, either case; -1 for any other character.
int HexDigitValue(wchar_t c);

// DWORD data as text: hexadecimal digits in both directions.
// ParseHexDword: "4e20" -> 20000, "" -> 0. False for a character outside the hex
// digits or more than eight significant digits (the value is then left as 0).
bool ParseHexDword(const std::wstring& text, DWORD& value);
// FormatHexDword: 20000 -> "4E20", 0 -> "0".
std::wstring FormatHexDword(DWORD value);
