#include "app/MainController.h"

#include "app/Selection.h"
#include "app/UserHiveKey.h"
#include "app/apply/ApplyWork.h"
#include "app/compare/Compare.h"
#include "app/pages/Layout.h"
#include "app/pages/PageBoxes.h"
#include "app/pages/VisualPage.h"
#include "app/restore/WindowRestore.h"
#include "app/restore/Restore.h"
#include "app/texts/AppInfo.h"
#include "app/texts/NoteTexts.h"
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
    LockPolicyBoxes();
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

void MainController::LockPolicyBoxes() {
    for (int box = 0; box < kBoxCount; ++box) {
        if (!policy_.set[box]) continue;
        view_.SetBox(box, policy_.state[box]);
        view_.LockBox(box);
    }
}

void MainController::ReportRun(RunMode mode, int exitCode, const std::vector<ResultRow>& rows,
                               const std::wstring& resultFile, const wchar_t* summaryName,
                               const std::wstring& startedAt) {
    RunReport report;
    report.mode = mode;
    report.exitCode = exitCode;
    report.counts = CountResults(mode, rows);
    const bool restore = mode == RunMode::Restore || mode == RunMode::WindowRestore;
    report.selectionSource = restore ? nullptr : SelectionSourceName(SourceOf(policy_, selectionFromFile_));
    report.resultFile = resultFile;
    report.startedAt = startedAt;
    // The folder is known once start-up has run; one that cannot be made the program's own
    // takes no summary (what others may change is no place for its results).
    const bool ownFolder = !backupFolder_.empty() && MakeBackupFolder(backupFolder_);
    ::ReportRun(reporter_, report, ownFolder ? backupFolder_ + summaryName : std::wstring());
}

void MainController::ApplySilently() {
    view_.HideWindow();
    RunLock lock;
    if (!settingsReadable_ || !lock.Take(kRunLockWaitMs, [this] { view_.PumpEvents(); }) ||
        !MakeSureOfBackup(view_, engine_, backupFolder_)) {
        exitCode_ = kExitNothingChanged;
        ReportRun(RunMode::Silent, exitCode_, {}, std::wstring(), kLastApplySummaryName, startedAt_);
    } else {
        const ApplyResult total = ApplyTickedCategories(view_, engine_, false);
        exitCode_ = total.refused > 0 ? kExitRefused : kExitApplied;
        // What the run changed, for whoever asks afterwards; a file that cannot be written
        // changes nothing else.
        const AppliedRows results = WriteApplyResults(engine_, backupFolder_);
        ReportRun(RunMode::Silent, exitCode_, results.rows,
                  results.written ? backupFolder_ + kLastApplyName : std::wstring(), kLastApplySummaryName,
                  startedAt_);
    }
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
    if (box < 0 || box >= kBoxCount) return;
    if (policy_.set[box]) {
        // Disabled, it takes no click; whatever changed it anyway is undone, and nothing is
        // saved: settings.ini keeps the user's own choice.
        view_.SetBox(box, policy_.state[box]);
        return;
    }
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

std::wstring MainController::OnThisWindows(int box) {
    for (Category category : {Category::General, Category::Network, Category::Services, Category::Visual}) {
        const int first = FirstBoxOf(category);
        if (box >= first && box < first + BoxCountOf(category))
            return OnThisWindowsLine(engine_.NotesOf(category, box - first));
    }
    return std::wstring();
}

void MainController::OnBoxHover(int box) {
    // Replaced on every movement, even with the text already shown; a category box has
    // no text and leaves the panel as it is, unless the policy sets it. What the running
    // Windows makes of the tweak, then who set the box, each follow after an empty line.
    const wchar_t* text = descriptions_.Of(box);
    const bool locked = box >= 0 && box < kBoxCount && policy_.set[box];
    if (!text && !locked) return;
    std::wstring panel = text ? text : L"";
    const auto addParagraph = [&panel](const std::wstring& paragraph) {
        const bool endsInLineBreak = panel.size() >= 2 && panel.compare(panel.size() - 2, 2, L"\r\n") == 0;
        if (!panel.empty()) panel += endsInLineBreak ? L"\r\n" : L"\r\n\r\n";
        panel += paragraph;
    };
    if (text) {
        const std::wstring note = OnThisWindows(box);
        if (!note.empty()) addParagraph(note);
    }
    if (locked) addParagraph(kSetByAdministratorText);
    view_.SetInfoText(panel);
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
    // Without a ticked category nothing was asked of the PC; without a backup nothing
    // changed (2), as a silent run says.
    if (apply.ticked) {
        const int exitCode = !apply.applied           ? kExitNothingChanged
                             : apply.total.refused > 0 ? kExitRefused
                                                       : kExitApplied;
        ReportRun(RunMode::WindowApply, exitCode, apply.results.rows,
                  apply.results.written ? backupFolder_ + kLastApplyName : std::wstring(), kLastApplySummaryName,
                  startedAt);
    }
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
    const std::wstring refusal = engine_.LoadBackup(backupFolder_, files);
    if (!refusal.empty()) {
        ReportRun(RunMode::WindowRestore, kRestoreRefused, {RefusalRow(backupFolder_, refusal)}, std::wstring(),
                  kLastRestoreSummaryName, startedAt);
        view_.ShowMessage(refusal);
        return;
    }
    if (!view_.AskYesNoDefaultNo(RestoreQuestionText(files))) return;
    working_ = true;
    RunLock lock;
    if (!lock.Take(kRunLockWaitMs, [this] { view_.PumpEvents(); })) {
        working_ = false;
        ReportRun(RunMode::WindowRestore, kRestoreRefused, {}, std::wstring(), kLastRestoreSummaryName, startedAt);
        view_.ShowMessage(kAnotherRunText);
        return;
    }
    const RestoreOutcome outcome = RestoreUnderStatusPanel(view_, engine_, files);
    const bool written = WriteRestoreReport(backupFolder_, outcome.rows);
    ReportRun(RunMode::WindowRestore, RestoreExitCode(outcome), outcome.rows,
              written ? backupFolder_ + kRestoreReportName : std::wstring(), kLastRestoreSummaryName, startedAt);
    working_ = false;
    if (closeRequested_) {
        view_.CloseProgram();
        return;
    }
    view_.ShowMessage(RestoreSummaryText(outcome, backupFolder_ + kRestoreReportName, written));
    OfferRestart();
}

std::vector<ResultRow> MainController::PreviewChanges() {
    FsRedirectionOff redirection;
    return CompareTickedCategories(engine_, [this](int box) { return view_.GetBox(box); });
}
