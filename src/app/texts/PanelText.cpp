#include "app/texts/PanelText.h"

#include "app/texts/AppInfo.h"

bool PanelText(const wchar_t* description, const std::wstring& onThisWindows, bool setByAdministrator,
               std::wstring& text) {
    if (!description && !setByAdministrator) return false;
    text = description ? description : L"";
    // The descriptions end in a line break: one more makes the empty line.
    const auto addParagraph = [&text](const std::wstring& paragraph) {
        const bool endsInLineBreak = text.size() >= 2 && text.compare(text.size() - 2, 2, L"\r\n") == 0;
        if (!text.empty()) text += endsInLineBreak ? L"\r\n" : L"\r\n\r\n";
        text += paragraph;
    };
    if (description && !onThisWindows.empty()) addParagraph(onThisWindows);
    if (setByAdministrator) addParagraph(kSetByAdministratorText);
    return true;
}
