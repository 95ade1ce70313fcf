#include "app/report/RunReport.h"

#include <windows.h>


#include "app/texts/AppInfo.h"
#include "platform/Files.h"

const wchar_t* RunModeName(RunMode mode) {
    switch (mode) {
    case RunMode::Silent: return L"silent";
    case RunMode::Check: return L"check";
    case RunMode::Restore: return L"restore";
    case RunMode::WindowApply: return L"window-apply";
    case RunMode::WindowRestore: return L"window-restore";
    }
    return L"";
}

std::vector<const wchar_t*> ResultWordsOf(RunMode mode) {
    using namespace result_word;
    switch (mode) {
    case RunMode::Check: return {kMatches, kDiffers, kNotInstalled, kNotChecked, kUnreadable};
    case RunMode::Restore:
    case RunMode::WindowRestore: return {kChanged, kUnchanged, kRefused, kNotInstalled, kUnreadable, kNotChecked};
    case RunMode::Silent:
    case RunMode::WindowApply: break;
    }
    return {kChanged, kUnchanged, kRefused, kStarted, kNotStarted};
}

std::vector<std::pair<std::wstring, int>> CountResults(RunMode mode, const std::vector<ResultRow>& rows) {
    std::vector<std::pair<std::wstring, int>> counts;
    for (const wchar_t* word : ResultWordsOf(mode)) counts.emplace_back(word, 0);
    for (const ResultRow& row : rows) {
        const std::wstring word = row.result.substr(0, row.result.find(L':'));
        bool found = false;
        for (auto& count : counts) {
            if (count.first != word) continue;
            ++count.second;
            found = true;
            break;
        }
        if (!found) counts.emplace_back(word, 1);
    }
    return counts;
}

RunReport RunReportOf(RunMode mode, int exitCode, const std::vector<ResultRow>& rows, const std::wstring& resultFile,
                      const wchar_t* selectionSource, const std::wstring& startedAt) {
    RunReport report;
    report.mode = mode;
    report.exitCode = exitCode;
    report.counts = CountResults(mode, rows);
    const bool restore = mode == RunMode::Restore || mode == RunMode::WindowRestore;
    report.selectionSource = restore ? nullptr : selectionSource;
    report.resultFile = resultFile;
    report.startedAt = startedAt;
    return report;
}

namespace {
// The number's last `digits` decimal digits, with leading zeros.
void AppendDigits(unsigned number, int digits, std::wstring& text) {
    for (int place = digits - 1; place >= 0; --place) {
        unsigned divisor = 1;
        for (int i = 0; i < place; ++i) divisor *= 10;
        text += static_cast<wchar_t>(L'0' + number / divisor % 10);
    }
}
}  // namespace

std::wstring IsoUtc(unsigned year, unsigned month, unsigned day, unsigned hour, unsigned minute,
                    unsigned second) {
    std::wstring text;
    AppendDigits(year, 4, text);
    text += L'-';
    AppendDigits(month, 2, text);
    text += L'-';
    AppendDigits(day, 2, text);
    text += L'T';
    AppendDigits(hour, 2, text);
    text += L':';
    AppendDigits(minute, 2, text);
    text += L':';
    AppendDigits(second, 2, text);
    return text + L'Z';
}

std::wstring IsoUtcNow() {
    SYSTEMTIME now;
    GetSystemTime(&now);
    return IsoUtc(now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond);
}

namespace {
void AppendEscape(unsigned code, std::string& out) {
    static const char kHex[] = "0123456789abcdef";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(code >> shift) & 0xF];
}
}  // namespace

std::string JsonString(const std::wstring& text) {
    std::string out = "\"";
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned c = static_cast<unsigned>(text[i]) & 0xFFFF;
        if (c == L'"') out += "\\\"";
        else if (c == L'\\') out += "\\\\";
        else if (c == L'\n') out += "\\n";
        else if (c == L'\r') out += "\\r";
        else if (c == L'\t') out += "\\t";
        else if (c >= 0x20 && c < 0x7F) out += static_cast<char>(c);
        else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() &&
                 (static_cast<unsigned>(text[i + 1]) & 0xFC00) == 0xDC00) {
            AppendEscape(c, out);
            AppendEscape(static_cast<unsigned>(text[++i]) & 0xFFFF, out);
        } else if (c >= 0xD800 && c <= 0xDFFF) AppendEscape(0xFFFD, out);
        else AppendEscape(c, out);
    }
    return out + "\"";
}

std::string SummaryJson(const RunReport& report) {
    std::string json = "{\"version\":";
    json += JsonString(std::to_wstring(kVersionMajor) + L"." + std::to_wstring(kVersionMinor) + L"." +
                       std::to_wstring(kVersionRevision));
    json += ",\"mode\":" + JsonString(RunModeName(report.mode));
    json += ",\"exitCode\":" + std::to_string(report.exitCode);
    json += ",\"selectionSource\":";
    json += report.selectionSource ? JsonString(report.selectionSource) : std::string("null");
    json += ",\"counts\":{";
    for (size_t i = 0; i < report.counts.size(); ++i) {
        if (i) json += ",";
        json += JsonString(report.counts[i].first) + ":" + std::to_string(report.counts[i].second);
    }
    json += "},\"resultFile\":";
    json += report.resultFile.empty() ? std::string("null") : JsonString(report.resultFile);
    json += ",\"startedAt\":" + JsonString(report.startedAt);
    return json + "}\r\n";
}

bool WriteSummaryFile(const std::wstring& path, const RunReport& report) {
    return PutFileInPlace(path, SummaryJson(report), true) == PutOutcome::InPlace;
}
