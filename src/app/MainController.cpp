#include "app/MainController.h"

#include "app/AppInfo.h"
#include "app/Descriptions.h"
#include "app/Layout.h"
#include "app/RestartBatch.h"
#include "app/UserHiveKey.h"
#include "app/VisualPage.h"
#include "app/restore/Restore.h"
#include "app/results/ResultFile.h"
#include "backup/Backup.h"
#include "backup/ServicesBackup.h"
#include "platform/FileTrust.h"
#include "platform/Files.h"
#include "platform/Redirection.h"

namespace {
constexpr Category kCategoryOrder[kCategoryCount] = {Category::General, Category::Network,
                                                     Category::Services, Category::Visual};

constexpr wchar_t kRestoringStatusText[] = L"Status: Restoring Backup...";

// A backup file that is not the program's own does not count as a backup: it is moved
// aside, kept for whoever wants to look at it, and a new one is written.
void SetAsideIfNotOwn(const std::wstring& path) {
    if (FileExists(path) && !IsTrustedFile(path)) SetAsideUntrusted(path);
}
}  // namespace

int RunRestoreSwitch(TweakEngine& engine, const std::wstring& commonAppDataFolder, EventReporter* reporter) {
    const std::wstring startedAt = IsoUtcNow();
    FsRedirectionOff redirection;
    engine.SetUserHiveKey(::FindUserHiveKey(engine.UserKeyNames()));
    const std::wstring folder = BackupFolderFor(commonAppDataFolder);
    RestoreFiles files;
    const std::wstring refusal = engine.LoadBackup(folder, files);
    RunReport report;
    report.mode = RunMode::Restore;
    report.startedAt = startedAt;
    std::vector<ResultRow> rows;
    bool written = false;
    if (!refusal.empty()) {
        // Nothing is shown: the reason goes where the rows would have gone.
        report.exitCode = kRestoreRefused;
        rows.push_back(RefusalRow(folder, refusal));
        if (FileExists(folder + kBackupFileName)) written = WriteRestoreReport(folder, rows);
    } else {
        const RestoreOutcome outcome = engine.Restore(files);
        report.exitCode = RestoreExitCode(outcome);
        rows = outcome.rows;
        written = WriteRestoreReport(folder, rows);
    }
    report.counts = CountResults(report.mode, rows);
    if (written) report.resultFile = folder + kRestoreReportName;
    ::ReportRun(reporter, report, folder + kLastRestoreSummaryName);
    return report.exitCode;
}

std::wstring VersionSuffix() {
    return L" v" + std::to_wstring(kVersionMajor) + L"." + std::to_wstring(kVersionMinor) + L"." +
           std::to_wstring(kVersionRevision);
}

std::wstring BackupFolderFor(const std::wstring& commonAppDataFolder) {
    return (commonAppDataFolder.empty() ? std::wstring(L"C:") : commonAppDataFolder) +
           L"\\Corvalen\\Velotune\\";
}

std::wstring BackupNoticeText(bool created, const std::wstring& backupPath) {
    return std::wstring(created ? kBackupCreatedText : kBackupFailedText) + L"\r\n" + backupPath;
}

std::wstring NothingChangedText(const std::wstring& backupPath) {
    return std::wstring(kBackupFailedText) + L"\r\n" + backupPath + L"\r\n" + kNothingChangedText;
}

std::wstring SettingsNotReadText(const std::wstring& settingsPath, unsigned long error) {
    return std::wstring(kSettingsNotReadText) + L"\r\n" + settingsPath + L"\r\n" + SystemMessage(error) +
           L"\r\n" + kSettingsNotReadConsequence;
}

std::wstring SettingsNotSavedText(const std::wstring& settingsPath, unsigned long error) {
    return std::wstring(kSettingsNotSavedText) + L"\r\n" + settingsPath + L"\r\n" + SystemMessage(error);
}

std::wstring RefusedNoticeText(const ApplyResult& count) {
    return L"Some tweaks could not be applied (" + std::to_wstring(count.refused) + L" of " +
           std::to_wstring(count.attempted) + L" changes were refused).\r\nRun " + kProgramTitle +
           L" as an administrator and apply again.";
}

const wchar_t* ApplyingStatusText(Category category) {
    switch (category) {
    case Category::General: return L"Status: Applying General Tweaks...";
    case Category::Network: return L"Status: Applying Network Tweaks...";
    case Category::Services: return L"Status: Applying Services Tweaks...";
    case Category::Visual: return L"Status: Applying Visual Tweaks...";
    }
    return L"";
}

MainController::MainController(MainView& view, TweakEngine& engine, Launcher& launcher,
                               ProgramPlaces places, bool silent)
    : view_(view), engine_(engine), launcher_(launcher), places_(std::move(places)), silent_(silent),
      servicesDescription_(ServicesDescription(engine.RemoteRegistryDefault())),
      visualDescription_(VisualDescriptionTemplate()) {}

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
    visualDescription_ = VisualDescription(userHiveKey_);
    view_.PumpEvents();
    view_.SelectTab(0);
    view_.PumpEvents();
    view_.SetCaption(view_.Caption() + VersionSuffix());
    view_.PumpEvents();
    RestoreBoxes();
    LockPolicyBoxes();
    backupFolder_ = BackupFolderFor(places_.commonAppDataFolder);
    view_.PumpEvents();
    MakeOwnFolderPath(backupFolder_);
    view_.PumpEvents();
    MakeBackup();
    view_.PumpEvents();
    if (silent_) ApplySilently();
}

void MainController::FindUserHiveKey() {
    userHiveKey_ = ::FindUserHiveKey(engine_.UserKeyNames(), [this] { view_.PumpEvents(); });
    engine_.SetUserHiveKey(userHiveKey_);
}

void MainController::RestoreBoxes() {
    // Held open while the boxes load, so nobody locks it away half-way.
    SettingsFileCheck file(places_.settingsPath);
    if (file.State() == SettingsFileState::Unreadable) {
        // Read as a missing file, it would undo the user's choices: the boxes keep their
        // initial states, nothing is applied from them and clicks are not saved there.
        settingsReadable_ = false;
        if (!silent_) view_.ShowMessage(SettingsNotReadText(places_.settingsPath, file.Error()));
        return;
    }
    for (int box = 0; box < kBoxCount; ++box) {
        int state = 0;
        if (LoadBox(kBoxes[box], places_.settingsPath, state)) {
            view_.SetBox(box, state);
            selectionFromFile_ = true;
        }
        view_.PumpEvents();
    }
}

void MainController::LockPolicyBoxes() {
    for (int box = 0; box < kBoxCount; ++box) {
        if (!policy_.set[box]) continue;
        view_.SetBox(box, policy_.state[box]);
        view_.LockBox(box);
    }
}

SelectionSource MainController::CurrentSelectionSource() const { return SourceOf(policy_, selectionFromFile_); }

void MainController::ReportRun(RunMode mode, int exitCode, const std::vector<ResultRow>& rows,
                               const std::wstring& resultFile, const wchar_t* summaryName,
                               const std::wstring& startedAt) {
    RunReport report;
    report.mode = mode;
    report.exitCode = exitCode;
    report.counts = CountResults(mode, rows);
    const bool restore = mode == RunMode::Restore || mode == RunMode::WindowRestore;
    report.selectionSource = restore ? nullptr : SelectionSourceName(CurrentSelectionSource());
    report.resultFile = resultFile;
    report.startedAt = startedAt;
    ::ReportRun(reporter_, report, backupFolder_ + summaryName);
}

void MainController::MakeBackup() {
    const std::wstring backupPath = backupFolder_ + kBackupFileName;
    const std::wstring servicesPath = backupFolder_ + kServicesBackupFileName;
    SetAsideIfNotOwn(backupPath);
    SetAsideIfNotOwn(servicesPath);
    if (FileExists(backupPath)) {
        if (!FileExists(servicesPath)) engine_.CreateServicesBackup(backupFolder_);
        return;
    }
    bool created = engine_.CreateRegistryBackup(
        backupFolder_, [this](const std::wstring& text) { view_.SetStatusText(text); });
    view_.PumpEvents();
    if (!FileExists(servicesPath)) engine_.CreateServicesBackup(backupFolder_);
    view_.PumpEvents();
    if (!silent_) view_.ShowMessage(BackupNoticeText(created, backupPath));
}

bool MainController::BackupInPlace() {
    if (IsFile(backupFolder_ + kBackupFileName)) return true;
    MakeOwnFolderPath(backupFolder_);
    const bool written = engine_.CreateRegistryBackup(
        backupFolder_, [this](const std::wstring& text) { view_.SetStatusText(text); });
    view_.PumpEvents();
    if (written && !IsFile(backupFolder_ + kServicesBackupFileName)) engine_.CreateServicesBackup(backupFolder_);
    return written;
}

void MainController::ApplySilently() {
    view_.HideWindow();
    if (!settingsReadable_ || !BackupInPlace()) {
        exitCode_ = kExitNothingChanged;
        ReportRun(RunMode::Silent, exitCode_, {}, std::wstring(), kLastApplySummaryName, startedAt_);
    } else {
        const ApplyResult total = ApplyTickedCategories(false);
        exitCode_ = total.refused > 0 ? kExitRefused : kExitApplied;
        // What the run changed, for whoever asks afterwards; a file that cannot be written
        // changes nothing else.
        WriteApplyResults(RunMode::Silent, exitCode_, startedAt_);
    }
    view_.StartTimer(TimerId::Timer1, kTimer1Interval);
}

void MainController::WriteApplyResults(RunMode mode, int exitCode, const std::wstring& startedAt) {
    std::vector<ResultRow> rows = engine_.TakeApplyRows();
    // The folder is known once start-up has run; a bare name would land wherever the
    // current folder happens to be.
    if (backupFolder_.empty()) return;
    const bool written = WriteResultFile(backupFolder_ + kLastApplyName, rows);
    ReportRun(mode, exitCode, rows, written ? backupFolder_ + kLastApplyName : std::wstring(),
              kLastApplySummaryName, startedAt);
}

ApplyResult MainController::ApplyTickedCategories(bool showStatus) {
    ApplyResult total;
    for (Category category : kCategoryOrder) {
        if (view_.GetBox(CategorySwitchBox(category)) != 1) continue;
        if (showStatus) view_.SetStatusText(ApplyingStatusText(category));
        total += engine_.Apply(category, BoxesOf(category));
        view_.PumpEvents();
    }
    return total;
}

BoxStates MainController::BoxesOf(Category category) const {
    // Each box is read when the applier comes to it, not copied before the category
    // starts: a box clicked while the category runs counts as it then stands.
    return [this, category](int index) { return view_.GetBox(FirstBoxOf(category) + index); };
}

bool MainController::AnyCategoryTicked() const {
    for (Category category : kCategoryOrder)
        if (view_.GetBox(CategorySwitchBox(category)) == 1) return true;
    return false;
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
    const bool saved = IsVisualBox(box)
                           ? VisualBoxReleased(view_, box - kFirstVisualBox, SavePath(), error, policy_.set)
                           : SavePath().empty() || SaveBox(kBoxes[box], view_.GetBox(box), SavePath(), &error);
    if (!SavePath().empty()) selectionFromFile_ = true;
    if (!saved) SaveFailed(error);
}

void MainController::OnButtonClicked(int dcButton) {
    const ButtonCommand* command = ButtonCommandOf(dcButton);
    if (!command) return;
    switch (command->action) {
    case ButtonAction::ApplyTweaks: OnApplyClicked(); break;
    case ButtonAction::SelectTab: view_.SelectTab(command->argument); break;
    case ButtonAction::SelectAll: SetPageBoxes(command->argument, 1); break;
    case ButtonAction::UnselectAll: SetPageBoxes(command->argument, 0); break;
    case ButtonAction::ProgramDefault: {
        unsigned long error = 0;
        if (!SavePath().empty()) selectionFromFile_ = true;
        if (!::ProgramDefault(view_, SavePath(), error, policy_.set)) SaveFailed(error);
        break;
    }
    case ButtonAction::OpenBackupFolder: launcher_.Open(backupFolder_); break;
    }
}

// Each box is set, saved and followed by a turn of the message loop on its own, so a
// failing write costs only that box; the category boxes are never part of a page.
void MainController::SetPageBoxes(int page, int state) {
    int count = 0;
    const Category* categories = PageCategories(page, count);
    bool saved = true;
    unsigned long firstError = 0;
    for (int c = 0; c < count; ++c) {
        for (int i = 0; i < BoxCountOf(categories[c]); ++i) {
            const int box = FirstBoxOf(categories[c]) + i;
            if (policy_.set[box]) continue;
            view_.SetBox(box, state);
            if (!SavePath().empty()) selectionFromFile_ = true;
            unsigned long error = 0;
            if (!SavePath().empty() && !SaveBox(kBoxes[box], state, SavePath(), &error) && saved) {
                saved = false;
                firstError = error;
            }
            view_.PumpEvents();
        }
    }
    view_.PumpEvents();
    if (!saved) SaveFailed(firstError);
}

void MainController::OnLinkClicked(Link link) { launcher_.Open(LinkAddress(link)); }

const wchar_t* MainController::DescriptionOf(int box) const {
    if (box >= kFirstGeneralBox && box < kFirstNetworkBox) return GeneralDescription(box - kFirstGeneralBox);
    if (box >= kFirstNetworkBox && box < kFirstServicesBox) return NetworkDescription(box - kFirstNetworkBox);
    if (box >= kFirstServicesBox && box < kFirstVisualBox) return servicesDescription_.c_str();
    if (IsVisualBox(box)) return visualDescription_.c_str();
    return nullptr;
}

void MainController::OnBoxHover(int box) {
    // Replaced on every movement, even with the text already shown; a category box has
    // no text and leaves the panel as it is.
    const wchar_t* text = DescriptionOf(box);
    const bool locked = box >= 0 && box < kBoxCount && policy_.set[box];
    if (!text && !locked) return;
    if (locked) view_.SetInfoText(text ? std::wstring(text) + L"\r\n\r\n" + kSetByAdministratorText : kSetByAdministratorText);
    else view_.SetInfoText(text);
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
    ApplyResult total;
    bool applied = false;
    {
        FsRedirectionOff redirection;
        view_.PumpEvents();
        view_.PumpEvents();
        view_.ShowStatusPanel();
        view_.PumpEvents();
        if (!AnyCategoryTicked()) {
            view_.ShowMessage(kNoSelectionText);
        } else if (!BackupInPlace()) {
            ReportRun(RunMode::WindowApply, kExitNothingChanged, {}, std::wstring(), kLastApplySummaryName,
                      startedAt);
            view_.ShowMessage(NothingChangedText(backupFolder_ + kBackupFileName));
        } else {
            applied = true;
            total = ApplyTickedCategories(true);
            WriteApplyResults(RunMode::WindowApply, total.refused > 0 ? kExitRefused : kExitApplied, startedAt);
        }
        view_.HideStatusPanel();
        view_.PumpEvents();
    }
    view_.PumpEvents();
    working_ = false;

    if (closeRequested_) {
        view_.CloseProgram();
        return;
    }
    if (!applied) return;
    if (total.refused > 0) view_.ShowMessage(RefusedNoticeText(total));
    OfferRestart();
}

void MainController::OfferRestart() {
    if (!view_.AskYesNo(kRestartQuestionText)) return;
    RebootSystem();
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
    RestoreOutcome outcome;
    {
        FsRedirectionOff redirection;
        view_.ShowStatusPanel();
        view_.SetStatusText(kRestoringStatusText);
        view_.PumpEvents();
        outcome = engine_.Restore(files);
        view_.HideStatusPanel();
        view_.PumpEvents();
    }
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
    std::vector<ResultRow> rows;
    for (Category category : kCategoryOrder) {
        if (view_.GetBox(CategorySwitchBox(category)) != 1) continue;
        std::vector<ResultRow> more = engine_.Compare(category, BoxesOf(category));
        rows.insert(rows.end(), more.begin(), more.end());
    }
    return rows;
}

void MainController::RebootSystem() {
    const std::wstring folder = RestartBatchFolder(GetTempFolderPath(), places_.programFolder);
    view_.PumpEvents();
    const std::wstring path = RestartBatchPath(folder);
    WriteRestartBatch(path);
    view_.PumpEvents();
    launcher_.StartHidden(path);
    view_.PumpEvents();
}
