#include "app/engine/RealTweakEngine.h"

#include "app/restore/Restore.h"
#include "app/compare/Rows.h"
#include "backup/Backup.h"
#include "backup/ServicesBackup.h"
#include "tweaks/ServiceDefaults.h"

namespace {
ApplyResult RunApplier(Category category, const BoxStates& boxes, ApplyContext& context) {
    switch (category) {
    case Category::General: return SetGeneralTweaks(boxes, context);
    case Category::Network: return SetNetworkTweaks(boxes, context);
    case Category::Services: return SetServiceTweaks(boxes, context);
    case Category::Visual: return SetVisualEffects(boxes, context);
    }
    return ApplyResult{};
}

}  // namespace

RealTweakEngine::RealTweakEngine(CommandRunner* tools)
    : watch_(reader_),
      registry_(watch_, true),
      runner_(watch_, tools ? tools : &shellRunner_),
      context_{registry_, runner_, std::wstring(), DoEventsEvery10Ms, {}} {}

std::vector<std::wstring> RealTweakEngine::UserKeyNames() { return registry_.EnumRegistryKeys(kHkeyUsers, L""); }

void RealTweakEngine::SetUserHiveKey(const std::wstring& userHiveKey) { context_.userHiveKey = userHiveKey; }

bool RealTweakEngine::CreateRegistryBackup(const std::wstring& folder,
                                           const std::function<void(const std::wstring&)>& setStatus) {
    return ::CreateRegistryBackup(folder, registry_, context_.userHiveKey, setStatus, DoEventsEvery10Ms);
}

bool RealTweakEngine::CreateServicesBackup(const std::wstring& folder) {
    return ::CreateServicesBackup(folder, reader_, ServiceNames(), DoEventsEvery10Ms);
}

std::wstring RealTweakEngine::LoadBackup(const std::wstring& folder, RestoreFiles& files) {
    return LoadRestoreFiles(folder, ServiceNames(), files);
}

RestoreOutcome RealTweakEngine::Restore(const RestoreFiles& files) {
    // A restore is no apply: its writes go past the watch, and its rows are its own.
    RestoreOutcome outcome;
    RestoreValues(files.values, reader_, DoEventsEvery10Ms, outcome);
    RestoreServices(files.services, reader_, DoEventsEvery10Ms, outcome);
    return outcome;
}

ApplyResult RealTweakEngine::Apply(Category category, const BoxStates& boxes) {
    watch_.Begin(category, context_);
    return RunApplier(category, boxes, context_);
}

std::vector<ResultRow> RealTweakEngine::Compare(Category category, const BoxStates& boxes) {
    ApplyWatch watch(reader_);
    WatchingRegistry registry(watch, false);
    WatchingRunner runner(watch, nullptr);
    ApplyContext context{registry, runner, context_.userHiveKey, NoEvents, {}};
    context.windows = context_.windows;  // the same version-dependent defaults as an apply
    watch.Begin(category, context);
    RunApplier(category, boxes, context);
    return CheckRows(watch.Take());
}

std::vector<ResultRow> RealTweakEngine::TakeApplyRows() { return ApplyRows(watch_.Take(), reader_); }

StartType RealTweakEngine::RemoteRegistryDefault() { return ::RemoteRegistryDefault(context_.windows); }
