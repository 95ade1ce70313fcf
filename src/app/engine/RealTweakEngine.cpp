#include "app/engine/RealTweakEngine.h"

#include "app/MainView.h"
#include "backup/Backup.h"
#include "tweaks/ServiceDefaults.h"

namespace {
ApplyCount ToCount(const ApplyResult& result) { return ApplyCount{result.attempted, result.refused}; }

// The Visual page's boxes on the window, as the mask-group rule reads and sets them.
class WindowVisualBoxes : public VisualBoxes {
public:
    explicit WindowVisualBoxes(MainView& view) : view_(view) {}
    int Get(int index) const override { return view_.GetBox(kFirstVisualBox + index); }
    void Set(int index, int state) override { view_.SetBox(kFirstVisualBox + index, state); }

private:
    MainView& view_;
};
}  // namespace

RealTweakEngine::RealTweakEngine()
    : context_{registry_, runner_, std::wstring(), DoEventsEvery10Ms, {}} {}

std::vector<std::wstring> RealTweakEngine::UserKeyNames() { return registry_.EnumRegistryKeys(kHkeyUsers, L""); }

void RealTweakEngine::SetUserHiveKey(const std::wstring& userHiveKey) { context_.userHiveKey = userHiveKey; }

bool RealTweakEngine::CreateRegistryBackup(const std::wstring& folder,
                                           const std::function<void(const std::wstring&)>& setStatus) {
    return ::CreateRegistryBackup(folder, registry_, context_.userHiveKey, setStatus, DoEventsEvery10Ms);
}

ApplyCount RealTweakEngine::Apply(Category category, const BoxStates& boxes) {
    switch (category) {
    case Category::General: return ToCount(SetGeneralTweaks(boxes, context_));
    case Category::Network: return ToCount(SetNetworkTweaks(boxes, context_));
    case Category::Services: return ToCount(SetServiceTweaks(boxes, context_));
    case Category::Visual: return ToCount(SetVisualEffects(boxes, context_));
    }
    return ApplyCount{};
}

StartType RealTweakEngine::RemoteRegistryDefault() { return ::RemoteRegistryDefault(context_.windows); }

bool RealTweakEngine::VisualBoxChanged(MainView& view, int index, const std::wstring& settingsPath,
                                       unsigned long& error) {
    WindowVisualBoxes boxes(view);
    return VisualBoxReleased(boxes, index, settingsPath, &error);
}

bool RealTweakEngine::ProgramDefault(MainView& view, const std::wstring& settingsPath, unsigned long& error) {
    WindowVisualBoxes boxes(view);
    return ::ProgramDefault(boxes, settingsPath, DoEvents, &error);
}
