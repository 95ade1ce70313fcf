#include "app/apply/ApplyWork.h"

#include "app/apply/RestartBatch.h"
#include "app/apply/ResultFile.h"
#include "app/texts/AppInfo.h"
#include "app/texts/Messages.h"
#include "backup/Backup.h"
#include "backup/BackupGuard.h"
#include "backup/ServicesBackup.h"
#include "platform/Files.h"
#include "platform/Redirection.h"
#include "platform/RunLock.h"

BoxStates BoxesOf(const MainView& view, Category category) {
    return [&view, category](int index) { return view.GetBox(FirstBoxOf(category) + index); };
}

bool AnyCategoryTicked(const MainView& view) {
    for (Category category : kCategoryOrder)
        if (view.GetBox(CategorySwitchBox(category)) == 1) return true;
    return false;
}

void MakeBackupAtStart(MainView& view, TweakEngine& engine, const std::wstring& backupFolder, bool tell) {
    const std::wstring backupPath = backupFolder + kBackupFileName;
    const std::wstring servicesPath = backupFolder + kServicesBackupFileName;
    if (!MakeBackupFolder(backupFolder) || !SetAsideUntrustedBackups(backupFolder)) {
        if (tell) view.ShowMessage(BackupNoticeText(false, backupPath));
        return;
    }
    if (FileExists(backupPath)) {
        if (!FileExists(servicesPath)) engine.CreateServicesBackup(backupFolder);
        return;
    }
    const bool created =
        engine.CreateRegistryBackup(backupFolder, [&view](const std::wstring& text) { view.SetStatusText(text); });
    view.PumpEvents();
    if (!FileExists(servicesPath)) engine.CreateServicesBackup(backupFolder);
    view.PumpEvents();
    if (tell) view.ShowMessage(BackupNoticeText(created, backupPath));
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

bool ApplyUnderStatusPanel(MainView& view, TweakEngine& engine, const std::wstring& backupFolder,
                           ApplyResult& total) {
    FsRedirectionOff redirection;
    bool applied = false;
    view.PumpEvents();
    view.PumpEvents();
    view.ShowStatusPanel();
    view.PumpEvents();
    RunLock lock;
    if (!AnyCategoryTicked(view)) {
        view.ShowMessage(kNoSelectionText);
    } else if (!lock.Take(kRunLockWaitMs, [&view] { view.PumpEvents(); })) {
        view.ShowMessage(kAnotherRunText);
    } else if (!MakeSureOfBackup(view, engine, backupFolder)) {
        view.ShowMessage(NothingChangedText(backupFolder + kBackupFileName));
    } else {
        applied = true;
        total = ApplyTickedCategories(view, engine, true);
        WriteApplyResults(engine, backupFolder);
    }
    view.HideStatusPanel();
    view.PumpEvents();
    return applied;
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
