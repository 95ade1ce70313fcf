#include "app/compare/Preview.h"

#include "app/compare/Rows.h"
#include "app/texts/WindowTexts.h"

namespace {

std::wstring Cell(const std::wstring& text) {
    std::wstring cell = text;
    for (wchar_t& c : cell)
        if (c == L'\t' || c == L'\r' || c == L'\n') c = L' ';
    return cell;
}

std::wstring Counted(int count, const wchar_t* one, const wchar_t* many) {
    return std::to_wstring(count) + L" " + (count == 1 ? one : many);
}

}  // namespace

bool WouldChange(const ResultRow& row) {
    return row.result == result_word::kDiffers ||
           (row.result == result_word::kNotChecked && IsCommandRow(row));
}

std::vector<ResultRow> PreviewRows(const std::vector<ResultRow>& rows, bool showUnchanged) {
    std::vector<ResultRow> shown;
    for (const ResultRow& row : rows)
        if (showUnchanged || WouldChange(row)) shown.push_back(row);
    return shown;
}

std::wstring PreviewSummary(const std::vector<ResultRow>& rows) {
    int values = 0;
    int commands = 0;
    int unreadable = 0;
    for (const ResultRow& row : rows) {
        if (row.result == result_word::kUnreadable) ++unreadable;
        if (!WouldChange(row)) continue;
        if (IsCommandRow(row)) ++commands;
        else ++values;
    }
    std::wstring text = Counted(values, kValueWouldChange, kValuesWouldChange) + L", " +
                        Counted(commands, kCommandWouldRun, kCommandsWouldRun);
    // Rows hidden for want of a reading are not silently left out of the count.
    if (unreadable > 0) text += L"; " + std::to_wstring(unreadable) + L" " + kCouldNotBeRead;
    return text;
}

std::wstring PreviewClipboardText(const std::vector<ResultRow>& rows) {
    std::wstring text = std::wstring(kPreviewTweakColumn) + L"\t" + kPreviewTargetColumn + L"\t" +
                        kPreviewNowColumn + L"\t" + kPreviewAfterColumn + L"\r\n";
    for (const ResultRow& row : rows)
        text += Cell(row.tweak) + L"\t" + Cell(row.target) + L"\t" + Cell(row.before) + L"\t" +
                Cell(row.after) + L"\r\n";
    return text;
}
