#include "app/apply/ApplyWork.h"

#include "app/apply/RestartBatch.h"
#include "app/report/ResultFile.h"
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

AppliedRows WriteApplyResults(TweakEngine& engine, const std::wstring& backupFolder) {
    AppliedRows results;
    results.rows = engine.TakeApplyRows();
    if (!backupFolder.empty()) results.written = WriteResultFile(backupFolder + kLastApplyName, results.rows);
    if (results.written) results.file = backupFolder + kLastApplyName;
    return results;
}

SilentApply ApplySilentRun(MainView& view, TweakEngine& engine, const std::wstring& backupFolder, bool settingsReadable,
                           RunLock& lock) {
    SilentApply run;
    if (!settingsReadable || !lock.Take(kRunLockWaitMs, [&view] { view.PumpEvents(); }) ||
        !MakeSureOfBackup(view, engine, backupFolder)) {
        run.exitCode = kExitNothingChanged;
        return run;
    }
    const ApplyResult total = ApplyTickedCategories(view, engine, false);
    run.exitCode = total.refused > 0 ? kExitRefused : kExitApplied;
    // What the run changed, for whoever asks afterwards; a file that cannot be written
    // changes nothing else.
    run.results = WriteApplyResults(engine, backupFolder);
    return run;
}

int WindowApplyExitCode(const WindowApply& apply) {
    // Without a backup nothing changed (2), as a silent run says.
    return !apply.applied             ? kExitNothingChanged
           : apply.total.refused > 0 ? kExitRefused
                                     : kExitApplied;
}

WindowApply ApplyUnderStatusPanel(MainView& view, TweakEngine& engine, const std::wstring& backupFolder) {
    FsRedirectionOff redirection;
    WindowApply apply;
    view.PumpEvents();
    view.PumpEvents();
    view.ShowStatusPanel();
    view.PumpEvents();
    RunLock lock;
    apply.ticked = AnyCategoryTicked(view);
    if (!apply.ticked) {
        view.ShowMessage(kNoSelectionText);
    } else if (!lock.Take(kRunLockWaitMs, [&view] { view.PumpEvents(); })) {
        view.ShowMessage(kAnotherRunText);
    } else if (!MakeSureOfBackup(view, engine, backupFolder)) {
        view.ShowMessage(NothingChangedText(backupFolder + kBackupFileName));
    } else {
        apply.applied = true;
        apply.total = ApplyTickedCategories(view, engine, true);
        apply.results = WriteApplyResults(engine, backupFolder);
    }
    view.HideStatusPanel();
    view.PumpEvents();
    return apply;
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
