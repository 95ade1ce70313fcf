#pragma once
// The texts of the description panel: one per General and Networking tweak, one shared
// by all Services tweaks and one shared by all Visual tweaks. Every line of a text ends
// in CR LF, the last line too, so the texts go into a multi-line edit box unchanged.
// The texts themselves are constant tables (DescriptionTexts.h); this is how they are
// handed out, with the fill-ins of the Services and Visual texts.
#include <string>

#include "tweaks/ServiceDefaults.h"

// The panel's text before any tweak has been under the mouse.
extern const wchar_t kInitialInfoText[];

// The placeholder in the Visual text that stands for the interactive user's hive key.
extern const wchar_t kRegKeyNeeded[];

// The text of General tweak index (0 to 14); the empty text for any other index.
const wchar_t* GeneralDescription(int index);

// The text of Networking tweak index (0 to 6); the empty text for any other index.
const wchar_t* NetworkDescription(int index);

// The one text of all Services tweaks; Remote Registry's default line names the given
// start type, the default of the running Windows.
std::wstring ServicesDescription(StartType remoteRegistryDefault);

// A start type in the words of the default lines: "Automatic", "Manual", "Disabled".
const wchar_t* StartTypeWords(StartType type);

// The one text of all Visual tweaks as stored, with its "%RegKeyNeeded%" placeholders.
const wchar_t* VisualDescriptionTemplate();

// The Visual text with every "%RegKeyNeeded%" replaced by userHiveKey (exact,
// case-sensitive match; an empty key removes the placeholder).
std::wstring VisualDescription(const std::wstring& userHiveKey);

// The panel's text for each box, with the fill-ins of the running PC: Remote Registry's
// default, and the user's key once start-up has found it (until then the Visual text
// keeps its placeholders).
class BoxDescriptions {
public:
    explicit BoxDescriptions(StartType remoteRegistryDefault);
    void SetUserHiveKey(const std::wstring& userHiveKey);
    // The text of a tweak box; nullptr for a category box or any other number.
    const wchar_t* Of(int box) const;

private:
    std::wstring services_;
    std::wstring visual_;
};
