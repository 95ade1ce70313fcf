#include "app/texts/Descriptions.h"

#include "app/Boxes.h"
#include "app/texts/DescriptionTexts.h"

const wchar_t kInitialInfoText[] = L"Mouse Over Any Tweak For More Information\r\n";
const wchar_t kRegKeyNeeded[] = L"%RegKeyNeeded%";

const wchar_t* GeneralDescription(int index) {
    if (index < 0 || index >= kGeneralDescriptionCount) return L"";
    return kGeneralTexts[index];
}

const wchar_t* NetworkDescription(int index) {
    if (index < 0 || index >= kNetworkDescriptionCount) return L"";
    return kNetworkTexts[index];
}

const wchar_t* StartTypeWords(StartType type) {
    switch (type) {
    case StartType::Auto: return L"Automatic";
    case StartType::Demand: return L"Manual";
    case StartType::Disabled: return L"Disabled";
    }
    return L"Automatic";
}

std::wstring ServicesDescription(StartType remoteRegistryDefault) {
    static const std::wstring placeholder = L"%RemoteRegistryDefault%";
    std::wstring text = kServicesText;
    const size_t pos = text.find(placeholder);
    if (pos != std::wstring::npos) text.replace(pos, placeholder.size(), StartTypeWords(remoteRegistryDefault));
    return text;
}

const wchar_t* VisualDescriptionTemplate() { return kVisualText; }

std::wstring VisualDescription(const std::wstring& userHiveKey) {
    const std::wstring placeholder = kRegKeyNeeded;
    std::wstring text = kVisualText;
    // Search on after the inserted key, so a key that itself holds the placeholder
    // text cannot make this loop forever.
    for (size_t pos = text.find(placeholder); pos != std::wstring::npos;
         pos = text.find(placeholder, pos + userHiveKey.size())) {
        text.replace(pos, placeholder.size(), userHiveKey);
    }
    return text;
}

BoxDescriptions::BoxDescriptions(StartType remoteRegistryDefault)
    : services_(ServicesDescription(remoteRegistryDefault)), visual_(VisualDescriptionTemplate()) {}

void BoxDescriptions::SetUserHiveKey(const std::wstring& userHiveKey) { visual_ = VisualDescription(userHiveKey); }

const wchar_t* BoxDescriptions::Of(int box) const {
    if (box >= kFirstGeneralBox && box < kFirstNetworkBox) return GeneralDescription(box - kFirstGeneralBox);
    if (box >= kFirstNetworkBox && box < kFirstServicesBox) return NetworkDescription(box - kFirstNetworkBox);
    if (box >= kFirstServicesBox && box < kFirstVisualBox) return services_.c_str();
    if (IsVisualBox(box)) return visual_.c_str();
    return nullptr;
}
