#include "app/engine/RealTweakEngine.h"

#include "backup/Backup.h"
#include "tweaks/ServiceDefaults.h"

RealTweakEngine::RealTweakEngine()
    : context_{registry_, runner_, std::wstring(), DoEventsEvery10Ms, {}} {}

std::vector<std::wstring> RealTweakEngine::UserKeyNames() { return registry_.EnumRegistryKeys(kHkeyUsers, L""); }

void RealTweakEngine::SetUserHiveKey(const std::wstring& userHiveKey) { context_.userHiveKey = userHiveKey; }

bool RealTweakEngine::CreateRegistryBackup(const std::wstring& folder,
                                           const std::function<void(const std::wstring&)>& setStatus) {
    return ::CreateRegistryBackup(folder, registry_, context_.userHiveKey, setStatus, DoEventsEvery10Ms);
}

ApplyResult RealTweakEngine::Apply(Category category, const BoxStates& boxes) {
    switch (category) {
    case Category::General: return SetGeneralTweaks(boxes, context_);
    case Category::Network: return SetNetworkTweaks(boxes, context_);
    case Category::Services: return SetServiceTweaks(boxes, context_);
    case Category::Visual: return SetVisualEffects(boxes, context_);
    }
    return ApplyResult{};
}

StartType RealTweakEngine::RemoteRegistryDefault() { return ::RemoteRegistryDefault(context_.windows); }
