#include "app/MainController.h"

#include "app/Selection.h"
#include "app/UserHiveKey.h"
#include "app/apply/ApplyWork.h"
#include "app/compare/Compare.h"
#include "app/pages/BoxPanel.h"
#include "app/pages/Layout.h"
#include "app/pages/PageBoxes.h"
#include "app/pages/PolicyLock.h"
#include "app/pages/VisualPage.h"
#include "app/restore/WindowRestore.h"
#include "app/texts/AppInfo.h"
#include "app/texts/Messages.h"
#include "backup/BackupGuard.h"
#include "platform/Redirection.h"
#include "platform/RunLock.h"

MainController::MainController(MainView& view, TweakEngine& engine, Launcher& launcher,
                               ProgramPlaces places, bool silent)
    : view_(view), engine_(engine), launcher_(launcher), places_(std::move(places)), silent_(silent),
      descriptions_(engine.RemoteRegistryDefault()) {}

void MainController::Load() {
    // The registry object already lives in the engine; the rest of start-up runs with
    // the file-system redirection off, restored when this scope ends.
    FsRedirectionOff redirection;
    startedAt_ = IsoUtcNow();
    view_.PumpEvents();
    FindUserHiveKey();
    view_.PumpEvents();
    view_.SetOuterSize(kOuterWidthTwips, kOuterHeightTwips);
    view_.PumpEvents();
    descriptions_.SetUserHiveKey(userHiveKey_);
    view_.PumpEvents();
    view_.SelectTab(0);
    view_.PumpEvents();
    view_.SetCaption(view_.Caption() + VersionSuffix());
    view_.PumpEvents();
    RestoreBoxes();
    LockPolicyBoxes(view_, policy_);
    backupFolder_ = BackupFolderFor(places_.commonAppDataFolder);
    view_.PumpEvents();
    MakeBackupAtStart(view_, engine_, backupFolder_, !silent_);
    view_.PumpEvents();
    if (silent_) ApplySilently();
}

void MainController::FindUserHiveKey() {
    userHiveKey_ = ::FindUserHiveKey(engine_.UserKeyNames(), [this] { view_.PumpEvents(); });
    engine_.SetUserHiveKey(userHiveKey_);
}

void MainController::RestoreBoxes() {
    unsigned long error = 0;
    if (!LoadSelection(
            places_.settingsPath,
            [this](int box, int state) {
                view_.SetBox(box, state);
                selectionFromFile_ = true;
            },
            [this] { view_.PumpEvents(); }, error)) {
        // Read as a missing file, it would undo the user's choices: the boxes keep their
        // initial states, nothing is applied from them and clicks are not saved there.
        settingsReadable_ = false;
        if (!silent_) view_.ShowMessage(SettingsNotReadText(places_.settingsPath, error));
    }
}

void MainController::ReportApply(RunMode mode, int exitCode, const std::vector<ResultRow>& rows,
                                 const std::wstring& resultFile, const std::wstring& startedAt) {
    const wchar_t* source = SelectionSourceName(SourceOf(policy_, selectionFromFile_));
    ReportRunInFolder(reporter_, RunReportOf(mode, exitCode, rows, resultFile, source, startedAt), backupFolder_,
                      kLastApplySummaryName);
}

void MainController::ApplySilently() {
    view_.HideWindow();
    RunLock lock;  // held until the run is reported
    const SilentApply run = ApplySilentRun(view_, engine_, backupFolder_, settingsReadable_, lock);
    exitCode_ = run.exitCode;
    ReportApply(RunMode::Silent, exitCode_, run.results.rows, run.results.file, startedAt_);
    view_.StartTimer(TimerId::Timer1, kTimer1Interval);
}

const std::wstring& MainController::SavePath() const {
    static const std::wstring nowhere;
    return settingsReadable_ ? places_.settingsPath : nowhere;
}

void MainController::SaveFailed(unsigned long error) {
    // The box keeps its new state on screen; one word a run is enough.
    if (saveFailureTold_) return;
    saveFailureTold_ = true;
    view_.ShowMessage(SettingsNotSavedText(places_.settingsPath, error));
}

void MainController::OnBoxChanged(int box) {
    if (box < 0 || box >= kBoxCount || KeepPolicyBox(view_, policy_, box)) return;
    unsigned long error = 0;
    if (!SavePath().empty()) selectionFromFile_ = true;
    if (!SaveChangedBox(view_, box, SavePath(), error, policy_.set)) SaveFailed(error);
}

void MainController::OnButtonClicked(int dcButton) {
    const ButtonCommand* command = ButtonCommandOf(dcButton);
    if (!command) return;
    switch (command->action) {
    case ButtonAction::ApplyTweaks: OnApplyClicked(); break;
    case ButtonAction::SelectTab: view_.SelectTab(command->argument); break;
    case ButtonAction::SelectAll: SetAllOfPage(command->argument, 1); break;
    case ButtonAction::UnselectAll: SetAllOfPage(command->argument, 0); break;
    case ButtonAction::ProgramDefault: {
        unsigned long error = 0;
        if (!SavePath().empty()) selectionFromFile_ = true;
        if (!::ProgramDefault(view_, SavePath(), error, policy_.set)) SaveFailed(error);
        break;
    }
    case ButtonAction::OpenBackupFolder: launcher_.Open(backupFolder_); break;
    }
}

void MainController::SetAllOfPage(int page, int state) {
    unsigned long error = 0;
    if (!SavePath().empty()) selectionFromFile_ = true;
    if (!SetPageBoxes(view_, page, state, SavePath(), error, policy_.set)) SaveFailed(error);
}

void MainController::OnLinkClicked(Link link) { launcher_.Open(LinkAddress(link)); }

void MainController::OnBoxHover(int box) {
    // Replaced on every movement, even with the text already shown.
    std::wstring text;
    if (!BoxPanelText(descriptions_, engine_, policy_, box, text)) return;
    view_.SetInfoText(text);
    view_.PumpEvents();
}

void MainController::OnApplyClicked() {
    // A click while the work runs must not start it a second time.
    if (working_) return;
    view_.StartTimer(TimerId::DoTheWork, kDoTheWorkInterval);
    view_.PumpEvents();
}

void MainController::OnTimer(TimerId id) {
    if (id == TimerId::Timer1) {
        view_.StopTimer(TimerId::Timer1);
        view_.CloseProgram();
    } else if (id == TimerId::DoTheWork) {
        // One shot: stopped before the work pumps messages, so it cannot tick again.
        view_.StopTimer(TimerId::DoTheWork);
        if (!working_) DoTheWork();
    }
}

bool MainController::OnCloseRequested() {
    if (!working_) return true;
    closeRequested_ = true;
    return false;
}

void MainController::DoTheWork() {
    working_ = true;
    const std::wstring startedAt = IsoUtcNow();
    const WindowApply apply = ApplyUnderStatusPanel(view_, engine_, backupFolder_);
    // Without a ticked category nothing was asked of the PC: no report.
    if (apply.ticked)
        ReportApply(RunMode::WindowApply, WindowApplyExitCode(apply), apply.results.rows, apply.results.file, startedAt);
    view_.PumpEvents();
    working_ = false;

    if (closeRequested_) {
        view_.CloseProgram();
        return;
    }
    if (!apply.applied) return;
    if (apply.total.refused > 0) view_.ShowMessage(RefusedNoticeText(apply.total));
    OfferRestart();
}

void MainController::OfferRestart() {
    if (!view_.AskYesNo(kRestartQuestionText)) return;
    RebootSystem(view_, launcher_, places_.programFolder);
    view_.PumpEvents();
    view_.CloseProgram();
}

void MainController::OnRestoreBackupChosen() {
    if (working_) return;
    const std::wstring startedAt = IsoUtcNow();
    RestoreFiles files;
    if (!AskToRestore(view_, engine_, backupFolder_, reporter_, startedAt, files)) return;
    working_ = true;
    RunLock lock;
    const MenuRestore restore = RestoreFromMenu(view_, engine_, backupFolder_, reporter_, startedAt, files, lock);
    working_ = false;
    if (!restore.ran) {
        view_.ShowMessage(kAnotherRunText);
        return;
    }
    if (closeRequested_) {
        view_.CloseProgram();
        return;
    }
    view_.ShowMessage(MenuRestoreSummary(restore, backupFolder_));
    OfferRestart();
}

std::vector<ResultRow> MainController::PreviewChanges() {
    FsRedirectionOff redirection;
    return CompareTickedCategories(engine_, [this](int box) { return view_.GetBox(box); });
}
