#include "app/engine/RealTweakEngine.h"

#include <algorithm>

#include "backup/Backup.h"

namespace {
// A snapshot of one category's boxes as its applier takes it.
template <typename Snapshot>
Snapshot ToSnapshot(const BoxStates& boxes) {
    Snapshot snapshot{};
    std::copy_n(boxes.begin(), std::min(boxes.size(), snapshot.size()), snapshot.begin());
    return snapshot;
}
}  // namespace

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
    case Category::General: return SetGeneralTweaks(ToSnapshot<GeneralSnapshot>(boxes), context_);
    case Category::Network: return SetNetworkTweaks(ToSnapshot<NetworkSnapshot>(boxes), context_);
    case Category::Services: return SetServiceTweaks(ToSnapshot<ServicesSnapshot>(boxes), context_);
    case Category::Visual: return SetVisualEffects(ToSnapshot<VisualSnapshot>(boxes), context_);
    }
    return ApplyResult{};
}
