#pragma once
// The engine as the program runs it: the one registry object, the command runner and
// the appliers' context, handed to the real appliers and the backup writer.
#include "app/TweakEngine.h"
#include "app/watch/Watch.h"
#include "tweaks/Tweaks.h"

class RealTweakEngine : public TweakEngine {
public:
    // The tools go to the shell, or to the runner given (tests, the benchmark).
    explicit RealTweakEngine(CommandRunner* tools = nullptr);

    std::vector<std::wstring> UserKeyNames() override;
    void SetUserHiveKey(const std::wstring& userHiveKey) override;
    bool CreateRegistryBackup(const std::wstring& folder,
                              const std::function<void(const std::wstring&)>& setStatus) override;
    bool CreateServicesBackup(const std::wstring& folder) override;
    std::wstring LoadBackup(const std::wstring& folder, RestoreFiles& files) override;
    RestoreOutcome Restore(const RestoreFiles& files) override;
    ApplyResult Apply(Category category, const BoxStates& boxes) override;
    std::vector<ResultRow> Compare(Category category, const BoxStates& boxes) override;
    std::vector<ResultRow> TakeApplyRows() override;
    StartType RemoteRegistryDefault() override;
    std::vector<Note> NotesOf(Category category, int box) override;

private:
    // The appliers write through a registry object and a runner that note each target,
    // with what it held before, for the result file of the apply.
    RegistryRoutines reader_;
    ApplyWatch watch_;
    WatchingRegistry registry_;
    ShellCommandRunner shellRunner_;
    WatchingRunner runner_;
    ApplyContext context_;
};
