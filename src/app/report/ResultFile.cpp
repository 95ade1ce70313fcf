#include "app/report/ResultFile.h"

#include "platform/Files.h"

namespace {

bool StartsFormula(const std::wstring& text) {
    if (text.empty()) return false;
    wchar_t first = text[0];
    return first == L'=' || first == L'+' || first == L'-' || first == L'@';
}

// The file is made in one buffer, sized for the worst case first: each cell goes straight
// from wide text to quoted UTF-8 through a pointer (a check writes some 500 cells).
// A UTF-16 unit takes at most 3 bytes (a surrogate pair 4 for its two), and a doubled
// double quote 2.
size_t MostBytesOf(const std::wstring& text) { return 3 * text.size() + 3; }

char* PutUtf8(unsigned long code, char* out) {
    if (code < 0x80) {
        *out++ = static_cast<char>(code);
    } else if (code < 0x800) {
        *out++ = static_cast<char>(0xC0 | (code >> 6));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (code >> 12));
        *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (code >> 18));
        *out++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

char* PutUtf8Text(const std::wstring& text, bool doubleQuotes, char* out) {
    const size_t length = text.size();
    for (size_t i = 0; i < length; ++i) {
        unsigned long c = static_cast<unsigned long>(text[i]) & 0xFFFF;
        if (c < 0x80) {
            if (c == '"' && doubleQuotes) *out++ = '"';
            *out++ = static_cast<char>(c);
            continue;
        }
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < length) {
            unsigned long low = static_cast<unsigned long>(text[i + 1]) & 0xFFFF;
            if (low >= 0xDC00 && low <= 0xDFFF) {
                out = PutUtf8(0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00), out);
                ++i;
                continue;
            }
        }
        if (c >= 0xD800 && c <= 0xDFFF) c = 0xFFFD;
        out = PutUtf8(c, out);
    }
    return out;
}

// A plain loop: the library's search asks the C runtime once for every character.
bool NeedsQuotes(const std::wstring& text) {
    for (wchar_t c : text)
        if (c == L',' || c == L'"' || c == L'\r' || c == L'\n') return true;
    return false;
}

char* PutCell(const std::wstring& text, char* out) {
    const bool quoted = NeedsQuotes(text);
    if (quoted) *out++ = '"';
    if (StartsFormula(text)) *out++ = '\'';
    out = PutUtf8Text(text, quoted, out);
    if (quoted) *out++ = '"';
    return out;
}

}  // namespace

std::wstring CsvCell(const std::wstring& text) {
    std::wstring cell = StartsFormula(text) ? L"'" + text : text;
    if (!NeedsQuotes(cell)) return cell;
    std::wstring quoted = L"\"";
    for (wchar_t c : cell) {
        if (c == L'"') quoted += L'"';
        quoted += c;
    }
    return quoted + L"\"";
}

std::string ToUtf8(const std::wstring& text) {
    std::string out(MostBytesOf(text), '\0');
    out.resize(static_cast<size_t>(PutUtf8Text(text, false, &out[0]) - &out[0]));
    return out;
}

std::string ResultFileBytes(const std::vector<ResultRow>& rows) {
    static const char kStart[] = "\xEF\xBB\xBF";
    size_t most = sizeof(kStart) + std::char_traits<char>::length(kResultHeader) + 2;
    for (const ResultRow& row : rows)
        most += MostBytesOf(row.category) + MostBytesOf(row.tweak) + MostBytesOf(row.target) +
                MostBytesOf(row.before) + MostBytesOf(row.after) + MostBytesOf(row.result) +
                MostBytesOf(row.onThisWindows) + 8;
    std::string bytes(most, '\0');
    char* out = &bytes[0];
    for (const char* c = kStart; *c; ++c) *out++ = *c;
    for (const char* c = kResultHeader; *c; ++c) *out++ = *c;
    *out++ = '\r';
    *out++ = '\n';
    for (const ResultRow& row : rows) {
        for (const std::wstring* cell : {&row.category, &row.tweak, &row.target, &row.before, &row.after, &row.result}) {
            out = PutCell(*cell, out);
            *out++ = ',';
        }
        out = PutCell(row.onThisWindows, out);
        *out++ = '\r';
        *out++ = '\n';
    }
    bytes.resize(static_cast<size_t>(out - &bytes[0]));
    return bytes;
}

bool WriteResultFile(const std::wstring& path, const std::vector<ResultRow>& rows) {
    return PutFileInPlace(path, ResultFileBytes(rows), true) == PutOutcome::InPlace;
}
