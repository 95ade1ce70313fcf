#include "settings/PolicyTemplates.h"

#include <windows.h>

#include "settings/Policy.h"

namespace {
constexpr const wchar_t* kSections[] = {L"Main", L"General", L"Network", L"Services", L"Visual"};

constexpr const wchar_t* kNamespaces =
    L"xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
    L"xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" revision=\"1.0\" schemaVersion=\"1.0\" "
    L"xmlns=\"http://schemas.microsoft.com/GroupPolicy/2006/07/PolicyDefinitions\"";

std::string Utf8(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string bytes(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &bytes[0], size, nullptr,
                        nullptr);
    return bytes;
}

// A box's policy name: its section and its index there ("General_5").
std::wstring PolicyName(int box) {
    int index = 0;
    for (int other = 0; other < box; ++other)
        if (kBoxes[other].section == kBoxes[box].section) ++index;
    return std::wstring(kBoxes[box].section) + L"_" + std::to_wstring(index);
}

// The caption as the window shows it: a doubled ampersand is one.
std::wstring Shown(const std::wstring& caption) {
    std::wstring shown;
    for (size_t i = 0; i < caption.size(); ++i) {
        shown += caption[i];
        if (caption[i] == L'&' && i + 1 < caption.size() && caption[i + 1] == L'&') ++i;
    }
    return shown;
}

std::wstring StringLine(const std::wstring& id, const std::wstring& text) {
    return L"      <string id=\"" + id + L"\">" + XmlEscape(text) + L"</string>\n";
}
}  // namespace

std::wstring XmlEscape(const std::wstring& text) {
    std::wstring out;
    for (wchar_t c : text) {
        switch (c) {
        case L'&': out += L"&amp;"; break;
        case L'<': out += L"&lt;"; break;
        case L'>': out += L"&gt;"; break;
        case L'"': out += L"&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string AdmxText() {
    std::wstring x = L"<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                     L"<!-- Generated from the program's table of boxes: do not edit. -->\n"
                     L"<policyDefinitions " + std::wstring(kNamespaces) + L">\n"
                     L"  <policyNamespaces>\n"
                     L"    <target prefix=\"velotune\" namespace=\"Corvalen.Policies.Velotune\" />\n"
                     L"  </policyNamespaces>\n"
                     L"  <resources minRequiredRevision=\"1.0\" />\n"
                     L"  <supportedOn>\n"
                     L"    <definitions>\n"
                     L"      <definition name=\"SUPPORTED_WindowsXPSP3\" "
                     L"displayName=\"$(string.SUPPORTED_WindowsXPSP3)\" />\n"
                     L"    </definitions>\n"
                     L"  </supportedOn>\n"
                     L"  <categories>\n"
                     L"    <category name=\"Corvalen\" displayName=\"$(string.Corvalen)\" />\n"
                     L"    <category name=\"Velotune\" displayName=\"$(string.Velotune)\" "
                     L"explainText=\"$(string.Velotune_Help)\">\n"
                     L"      <parentCategory ref=\"Corvalen\" />\n"
                     L"    </category>\n";
    for (const wchar_t* section : kSections)
        x += L"    <category name=\"Section_" + std::wstring(section) + L"\" displayName=\"$(string.Section_" +
             section + L")\">\n      <parentCategory ref=\"Velotune\" />\n    </category>\n";
    x += L"  </categories>\n  <policies>\n";
    for (int box = 0; box < kBoxCount; ++box) {
        const std::wstring name = PolicyName(box);
        x += L"    <policy name=\"" + name + L"\" class=\"Machine\" displayName=\"$(string." + name +
             L")\" explainText=\"$(string." + name + L"_Help)\" key=\"" + kPolicyKeyPath + L"\\" +
             kBoxes[box].section + L"\" valueName=\"" + XmlEscape(kBoxes[box].caption) + L"\">\n" +
             L"      <parentCategory ref=\"Section_" + kBoxes[box].section + L"\" />\n" +
             L"      <supportedOn ref=\"SUPPORTED_WindowsXPSP3\" />\n" +
             L"      <enabledValue>\n        <decimal value=\"1\" />\n      </enabledValue>\n" +
             L"      <disabledValue>\n        <decimal value=\"0\" />\n      </disabledValue>\n" +
             L"    </policy>\n";
    }
    x += L"  </policies>\n</policyDefinitions>\n";
    return Utf8(x);
}

std::string AdmlText() {
    std::wstring x = L"<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                     L"<!-- Generated from the program's table of boxes: do not edit. -->\n"
                     L"<policyDefinitionResources " + std::wstring(kNamespaces) + L">\n"
                     L"  <displayName>Corvalen - Velotune</displayName>\n"
                     L"  <description>The boxes of Corvalen - Velotune, set for every user of the "
                     L"computer.</description>\n"
                     L"  <resources>\n    <stringTable>\n";
    x += StringLine(L"SUPPORTED_WindowsXPSP3", L"At least Windows XP Service Pack 3");
    x += StringLine(L"Corvalen", L"Corvalen");
    x += StringLine(L"Velotune", L"Velotune");
    x += StringLine(L"Velotune_Help",
                    L"The boxes of Velotune, one policy per box, by the section of settings.ini that keeps "
                    L"it. A policy that is set overrides settings.ini for its box in the window, in /silent "
                    L"and in /check; the window shows the box as set and it cannot be changed there.");
    for (const wchar_t* section : kSections) x += StringLine(L"Section_" + std::wstring(section), section);
    for (int box = 0; box < kBoxCount; ++box) {
        const std::wstring name = PolicyName(box);
        const std::wstring shown = Shown(kBoxes[box].caption);
        x += StringLine(name, shown);
        x += StringLine(name + L"_Help",
                        L"Sets the box \"" + shown + L"\" (section " + kBoxes[box].section +
                            L" of settings.ini).\n\nEnabled: the box is ticked. Disabled: the box is unticked. "
                            L"In both, the window shows the box as set and it cannot be changed there.\n\n"
                            L"Not configured: settings.ini decides, as without a policy.");
    }
    x += L"    </stringTable>\n  </resources>\n</policyDefinitionResources>\n";
    return Utf8(x);
}
