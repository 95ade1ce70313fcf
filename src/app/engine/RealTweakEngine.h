#pragma once
// The engine as the program runs it: the one registry object, the command runner and
// the appliers' context, handed to the real appliers and the backup writer.
#include "app/TweakEngine.h"
#include "tweaks/Tweaks.h"

class RealTweakEngine : public TweakEngine {
public:
    RealTweakEngine();

    std::vector<std::wstring> UserKeyNames() override;
    void SetUserHiveKey(const std::wstring& userHiveKey) override;
    bool CreateRegistryBackup(const std::wstring& folder,
                              const std::function<void(const std::wstring&)>& setStatus) override;
    ApplyResult Apply(Category category, const BoxStates& boxes) override;
    StartType RemoteRegistryDefault() override;

private:
    RegistryRoutines registry_;
    ShellCommandRunner runner_;
    ApplyContext context_;
};
