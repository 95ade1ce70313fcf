#include "app/report/ResultFile.h"

#include "platform/Files.h"

namespace {

bool StartsFormula(const std::wstring& text) {
    if (text.empty()) return false;
    wchar_t first = text[0];
    return first == L'=' || first == L'+' || first == L'-' || first == L'@';
}

void AppendUtf8(unsigned long code, std::string& out) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

std::wstring CsvCell(const std::wstring& text) {
    std::wstring cell = StartsFormula(text) ? L"'" + text : text;
    if (cell.find_first_of(L",\"\r\n") == std::wstring::npos) return cell;
    std::wstring quoted = L"\"";
    for (wchar_t c : cell) {
        if (c == L'"') quoted += L'"';
        quoted += c;
    }
    return quoted + L"\"";
}

std::wstring ResultLine(const ResultRow& row) {
    return CsvCell(row.category) + L"," + CsvCell(row.tweak) + L"," + CsvCell(row.target) + L"," +
           CsvCell(row.before) + L"," + CsvCell(row.after) + L"," + CsvCell(row.result) + L"," +
           CsvCell(row.onThisWindows);
}

std::string ToUtf8(const std::wstring& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned long c = static_cast<unsigned long>(text[i]) & 0xFFFF;
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size()) {
            unsigned long low = static_cast<unsigned long>(text[i + 1]) & 0xFFFF;
            if (low >= 0xDC00 && low <= 0xDFFF) {
                AppendUtf8(0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00), out);
                ++i;
                continue;
            }
        }
        if (c >= 0xD800 && c <= 0xDFFF) c = 0xFFFD;
        AppendUtf8(c, out);
    }
    return out;
}

std::string ResultFileBytes(const std::vector<ResultRow>& rows) {
    std::string bytes = "\xEF\xBB\xBF";
    bytes += kResultHeader;
    bytes += "\r\n";
    for (const ResultRow& row : rows) {
        bytes += ToUtf8(ResultLine(row));
        bytes += "\r\n";
    }
    return bytes;
}

bool WriteResultFile(const std::wstring& path, const std::vector<ResultRow>& rows) {
    return PutFileInPlace(path, ResultFileBytes(rows), true) == PutOutcome::InPlace;
}
