#include "app/apply/ApplyWork.h"

#include "app/apply/RestartBatch.h"
#include "app/apply/ResultFile.h"
#include "app/texts/Messages.h"
#include "backup/BackupGuard.h"
#include "platform/Files.h"

BoxStates BoxesOf(const MainView& view, Category category) {
    return [&view, category](int index) { return view.GetBox(FirstBoxOf(category) + index); };
}

bool AnyCategoryTicked(const MainView& view) {
    for (Category category : kCategoryOrder)
        if (view.GetBox(CategorySwitchBox(category)) == 1) return true;
    return false;
}

bool MakeSureOfBackup(MainView& view, TweakEngine& engine, const std::wstring& backupFolder) {
    BackupWriters write;
    write.registry = [&view, &engine](const std::wstring& folder) {
        const bool written =
            engine.CreateRegistryBackup(folder, [&view](const std::wstring& text) { view.SetStatusText(text); });
        view.PumpEvents();
        return written;
    };
    write.services = [&engine](const std::wstring& folder) { return engine.CreateServicesBackup(folder); };
    return BackupInPlace(backupFolder, write);
}

ApplyResult ApplyTickedCategories(MainView& view, TweakEngine& engine, bool showStatus) {
    ApplyResult total;
    for (Category category : kCategoryOrder) {
        if (view.GetBox(CategorySwitchBox(category)) != 1) continue;
        if (showStatus) view.SetStatusText(ApplyingStatusText(category));
        total += engine.Apply(category, BoxesOf(view, category));
        view.PumpEvents();
    }
    return total;
}

void WriteApplyResults(TweakEngine& engine, const std::wstring& backupFolder) {
    std::vector<ResultRow> rows = engine.TakeApplyRows();
    if (!backupFolder.empty()) WriteResultFile(backupFolder + kLastApplyName, rows);
}

void RebootSystem(MainView& view, Launcher& launcher, const std::wstring& programFolder) {
    const std::wstring folder = RestartBatchFolder(GetTempFolderPath(), programFolder);
    view.PumpEvents();
    const std::wstring path = RestartBatchPath(folder);
    WriteRestartBatch(path);
    view.PumpEvents();
    launcher.StartHidden(path);
    view.PumpEvents();
}
