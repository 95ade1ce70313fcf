#include "regfile/Notation.h"

#include <cwchar>

#include "regfile/LineWriter.h"

namespace {

// Each notation is made in one string of its final size: a check makes some 150 of them.

// The prefix, then the bytes as two hexadecimal digits each, separated by commas.
std::wstring HexNotation(const wchar_t* prefix, const std::vector<BYTE>& data) {
    static const wchar_t kDigits[] = L"0123456789ABCDEF";
    std::wstring text;
    text.reserve(wcslen(prefix) + 3 * data.size());
    text += prefix;
    for (size_t i = 0; i < data.size(); ++i) {
        if (i != 0) text += L',';
        text += kDigits[data[i] >> 4];
        text += kDigits[data[i] & 0xF];
    }
    return text;
}

std::wstring DwordNotation(DWORD value) {
    static const wchar_t kDigits[] = L"0123456789ABCDEF";
    std::wstring text = L"dword:00000000";
    for (size_t i = text.size(); value != 0; value >>= 4) text[--i] = kDigits[value & 0xF];
    return text;
}

// The text up to its first NUL, in double quotes, each backslash and double quote escaped
// as the .reg format does.
std::wstring QuotedText(const wchar_t* text, size_t length) {
    if (const wchar_t* nul = wmemchr(text, L'\0', length)) length = static_cast<size_t>(nul - text);
    size_t escapes = 0;
    for (size_t i = 0; i < length; ++i)
        if (text[i] == L'\\' || text[i] == L'"') ++escapes;
    std::wstring quoted;
    quoted.reserve(length + escapes + 2);
    quoted += L'"';
    for (size_t i = 0; i < length; ++i) {
        if (text[i] == L'\\' || text[i] == L'"') quoted += L'\\';
        quoted += text[i];
    }
    quoted += L'"';
    return quoted;
}

}  // namespace

std::wstring StoredNotation(DWORD type, const std::vector<BYTE>& data) {
    if (type == REG_DWORD && data.size() == sizeof(DWORD)) {
        DWORD value = 0;
        memcpy(&value, data.data(), sizeof(value));
        return DwordNotation(value);
    }
    if (type == REG_SZ) {
        return QuotedText(reinterpret_cast<const wchar_t*>(data.data()), data.size() / sizeof(wchar_t));
    }
    if (type == REG_BINARY) return HexNotation(L"hex:", data);
    // The registry editor writes the type in lower-case digits: hex(2), hex(7), hex(b).
    std::wstring typeDigits = FormatHexDword(type);
    for (wchar_t& c : typeDigits)
        if (c >= L'A' && c <= L'F') c = static_cast<wchar_t>(c - L'A' + L'a');
    return HexNotation((L"hex(" + typeDigits + L"):").c_str(), data);
}

std::wstring WrittenNotation(DWORD type, const RegValue& data) {
    switch (type) {
    case REG_DWORD: {
        DWORD value = 0;
        if (!ParseHexDword(data.text(), value)) return std::wstring();
        return DwordNotation(value);
    }
    case REG_SZ: return QuotedText(data.text().data(), data.text().size());
    case REG_BINARY: return HexNotation(L"hex:", data.bytes());
    default: break;
    }
    // Not a type the appliers write; shown as the text it was given.
    return data.text();
}

std::wstring StartTypeWord(DWORD start, bool delayed) {
    switch (start) {
    case 0: return L"boot";
    case 1: return L"system";
    case 2: return delayed ? L"delayed-auto" : L"auto";
    case 3: return L"demand";
    case 4: return L"disabled";
    }
    return DwordNotation(start);
}

bool StartTypeMatches(const std::wstring& held, const std::wstring& wanted) {
    if (held == wanted) return true;
    return wanted == L"auto" && held == L"delayed-auto";
}
