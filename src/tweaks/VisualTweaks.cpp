// The Visual category: the interactive user's visual effects, all below HKEY_USERS and
// UserHiveKey.
#include "platform/Redirection.h"
#include "tweaks/Catalogue.h"

namespace {

constexpr LONG HKU = kHkeyUsers;

// Keys: parent path after UserHiveKey, key name.
constexpr KeyDef kVisualEffects{HKU, L"\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer", L"VisualEffects"};
constexpr KeyDef kDesktop{HKU, L"\\Control Panel", L"Desktop"};
constexpr KeyDef kWindowMetrics{HKU, L"\\Control Panel\\Desktop", L"WindowMetrics"};
constexpr KeyDef kAdvanced{HKU, L"\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer", L"Advanced"};
constexpr KeyDef kThemeManager{HKU, L"\\Software\\Microsoft\\Windows\\CurrentVersion", L"ThemeManager"};
constexpr KeyDef kDwm{HKU, L"\\Software\\Microsoft\\Windows", L"DWM"};

// What decides a value besides a single box.
constexpr int kAlways = kDecidedByCategory;
constexpr int kMask = kDecidedByMaskGroup;

enum class Pump { After, None };

// Values, in the order they are written. The mask's data are its byte texts.
struct VisualRow {
    const KeyDef* key;
    const wchar_t* name;
    DWORD type;
    int decidedBy;
    const wchar_t* ticked;
    const wchar_t* unticked;
    Pump pump;
    Facts facts = {};
};

// What some rows do on each Windows. Desktop composition came with Vista and cannot be
// turned off from Windows 8 on (Microsoft Learn, "Enable and Control DWM Composition");
// Windows 8 has no classic, unstyled look (Microsoft Learn, "What's New in Windows
// Controls", Windows 8).
constexpr Fact kComposition[] = {
    NoteOn(Span(NT(5, 0), NT(5, 2)), Note::NoCompositionBeforeVista),
    NoteOn(Span(NT(6, 2), kNtLast), Note::CompositionAlwaysOn),
};
constexpr Fact kVisualStyles[] = {
    NoteOn(Span(NT(6, 2), kNtLast), Note::NoClassicStyle),
};

constexpr VisualRow kValues[] = {
    // key              value name               type        decided by  ticked     unticked   pump
    {&kVisualEffects, L"VisualFXSetting",     REG_DWORD,  kAlways,    L"3",      L"3",      Pump::After},
    {&kDesktop,       L"DragFullWindows",     REG_SZ,     7,          L"0",      L"1",      Pump::After},
    {&kDesktop,       L"UserPreferencesMask", REG_BINARY, kMask,      txtValue2, txtValue,  Pump::None},
    {&kDesktop,       L"FontSmoothing",       REG_SZ,     10,         L"0",      L"2",      Pump::None},
    {&kDesktop,       L"SmoothScroll",        REG_DWORD,  11,         L"0",      L"1",      Pump::After},
    {&kWindowMetrics, L"MinAnimate",          REG_SZ,     0,          L"0",      L"1",      Pump::After},
    {&kAdvanced,      L"WebView",             REG_DWORD,  13,         L"0",      L"1",      Pump::After},
    {&kAdvanced,      L"ListviewShadow",      REG_DWORD,  14,         L"0",      L"1",      Pump::After},
    {&kAdvanced,      L"ListviewWatermark",   REG_DWORD,  12,         L"0",      L"1",      Pump::After},
    {&kAdvanced,      L"TaskbarAnimations",   REG_DWORD,  9,          L"0",      L"1",      Pump::After},
    {&kAdvanced,      L"ListviewAlphaSelect", REG_DWORD,  6,          L"0",      L"1",      Pump::After},
    {&kThemeManager,  L"ThemeActive",         REG_SZ,     15,         L"0",      L"1",      Pump::After, FactsOf(kVisualStyles)},
    {&kDwm,           L"CompositionPolicy",   REG_DWORD,  16,         L"1",      L"0",      Pump::After, FactsOf(kComposition)},
};

// Every box decides a value, alone or through the mask group.
constexpr bool EveryBoxDecides() {
    for (int box = 0; box < kVisualBoxCount; ++box) {
        bool found = false;
        for (const VisualRow& row : kValues) found = found || row.decidedBy == box;
        for (int member : kMaskGroup) found = found || member == box;
        if (!found) return false;
    }
    return true;
}
static_assert(EveryBoxDecides(), "a value for every box");

bool IsTickedBy(int decidedBy, const BoxReader& boxes) {
    if (decidedBy == kAlways) return true;
    if (decidedBy == kMask) {
        for (int member : kMaskGroup)
            if (!IsTicked(boxes(member))) return false;
        return true;
    }
    return IsTicked(boxes(decidedBy));
}

bool IsHexDigit(wchar_t c) { return UnHex4BitsASCII(c) >= 0; }

wchar_t AsciiUpper(wchar_t c) { return (c >= L'a' && c <= L'z') ? static_cast<wchar_t>(c - 32) : c; }

}  // namespace

bool IsMaskGroupBox(int index) {
    for (int member : kMaskGroup)
        if (member == index) return true;
    return false;
}

int UnHex4BitsASCII(int code) {
    // Upper case only: the texts are upper-cased before they are parsed.
    if (code < 0 || code > 0x7F || (code >= 'a' && code <= 'f')) return -1;
    return HexDigitValue(static_cast<wchar_t>(code));
}

BYTE UnHexByte(const std::wstring& digits) {
    if (digits.size() < 2) return 0;
    int high = UnHex4BitsASCII(digits[0]);
    int low = UnHex4BitsASCII(digits[1]);
    if (high < 0 || low < 0) return 0;
    return static_cast<BYTE>(high * 16 + low);
}

bool ParseByteArray(const std::wstring& text, std::vector<BYTE>& bytes) {
    std::wstring upper(text);
    for (wchar_t& c : upper) c = AsciiUpper(c);
    std::vector<BYTE> parsed;
    // Groups of three: two digits and a space. A short last group is malformed.
    for (size_t i = 0; i < upper.size(); i += 3) {
        if (i + 3 > upper.size() || upper[i + 2] != L' ' || !IsHexDigit(upper[i]) ||
            !IsHexDigit(upper[i + 1]))
            return false;
        parsed.push_back(UnHexByte(upper.substr(i, 2)));
    }
    bytes = std::move(parsed);
    return true;
}

bool pbParseByteArrayOn(ApplyContext& context) { return ParseByteArray(txtValue, context.MaskBytes); }

bool pbParseByteArrayOff(ApplyContext& context) { return ParseByteArray(txtValue2, context.MaskBytes); }

std::vector<KeyDef> VisualKeys() { return KeysOfRows(kValues); }

ApplyResult SetVisualEffects(const BoxReader& boxes, ApplyContext& context) {
    ApplyResult result;
    {
        FsRedirectionOff redirection;
        const KeyDef* current = nullptr;
        for (const VisualRow& row : kValues) {
            context.note = NoteOnWindows(row.facts, context.windows);
            if (row.key != current) {
                current = row.key;
                BeginKey(*current, context, result);
            }
            context.box = row.decidedBy;
            bool ticked = IsTickedBy(row.decidedBy, boxes);
            if (row.type == REG_BINARY) {
                // A text that does not parse leaves the last mask in place.
                ParseByteArray(ticked ? row.ticked : row.unticked, context.MaskBytes);
                context.pump();
                ApplyBytes(row.name, context.MaskBytes, context, result);
            } else {
                ApplyValue(row.name, row.type, Set(ticked ? row.ticked : row.unticked), context,
                           result);
            }
            if (row.pump == Pump::After) context.pump();
        }
    }
    context.pump();
    return result;
}

std::vector<Note> VisualNotes(int box, const WindowsVersion& windows) {
    std::vector<Note> notes;
    for (const VisualRow& row : kValues)
        if (row.decidedBy == box) AddNote(row.facts, windows, notes);
    return notes;
}

Note VisualValueNote(LONG root, const std::wstring& keyPath, const std::wstring& name, const WindowsVersion& windows) {
    return NoteOfValue(kValues, root, keyPath, name, windows);
}
