#pragma once
// The main window's logic: start-up, the box changes, the apply work, the restart and
// the end of the program. It reaches the window only through MainView and the layers
// below only through TweakEngine and Launcher.
//
// Errors: every step is tried on its own and the next one runs, with two exceptions
// that protect the PC and the user's choices: nothing is changed without a backup in
// place, and nothing is applied from a settings file that exists but cannot be read.
// The user is told of the backup, of refused changes, of a settings file that could not
// be read or saved (once a run), and by the two messages of the apply work; a silent
// run reports through its exit code.
#include <string>

#include "app/Launcher.h"
#include "app/MainView.h"
#include "app/PageCommands.h"
#include "app/TweakEngine.h"
#include "app/report/EventReporter.h"
#include "settings/Policy.h"

// Where the program keeps its files, as the system gives them at start-up.
struct ProgramPlaces {
    std::wstring settingsPath;         // settings.ini beside the program
    std::wstring commonAppDataFolder;  // shared application data; may be empty
    std::wstring programFolder;        // without a trailing backslash
};

// " v1.0.3": appended to the caption at start-up.
std::wstring VersionSuffix();
// The backup folder below the shared application-data folder (or "C:"), ending in a
// backslash.
std::wstring BackupFolderFor(const std::wstring& commonAppDataFolder);
// The exit codes of a silent run.
constexpr int kExitApplied = 0;         // every change was applied
constexpr int kExitRefused = 1;         // the system refused some changes
constexpr int kExitNothingChanged = 2;  // no backup in place, or settings.ini unreadable

// The notice after start-up tried to write the backup.
std::wstring BackupNoticeText(bool created, const std::wstring& backupPath);
// "Apply Tweaks" found no backup and could not write one.
std::wstring NothingChangedText(const std::wstring& backupPath);
// settings.ini exists but could not be read at start-up, and why.
std::wstring SettingsNotReadText(const std::wstring& settingsPath, unsigned long error);
// A box could not be saved, and why.
std::wstring SettingsNotSavedText(const std::wstring& settingsPath, unsigned long error);
// The notice after an apply in which the system refused changes.
std::wstring RefusedNoticeText(const ApplyResult& count);
// "/restore": restores the backup of the shared application-data folder without a
// window and gives the exit code (0 all restored, 1 some refused, 2 nothing restored).
// Leaves VLT_LastRestore.json and, with a reporter, one event.
int RunRestoreSwitch(TweakEngine& engine, const std::wstring& commonAppDataFolder,
                     EventReporter* reporter = nullptr);
// The status label's text while a category is applied.
const wchar_t* ApplyingStatusText(Category category);

class MainController {
public:
    MainController(MainView& view, TweakEngine& engine, Launcher& launcher, ProgramPlaces places,
                   bool silent);

    // The boxes the administrator's policy sets; before Load.
    void UsePolicy(const PolicyBoxes& policy) { policy_ = policy; }
    // Where each apply and restore is reported; before Load. Without one, runs leave their
    // summary files only.
    void UseReporter(EventReporter* reporter) { reporter_ = reporter; }
    // Start-up, before the window is first shown.
    void Load();
    // "Apply Tweaks" clicked: arms the deferred work.
    void OnApplyClicked();
    void OnTimer(TimerId id);
    // The user changed a box, by mouse or keyboard, or released a mouse button over it
    // without changing it: the box is saved (a Visual box with its mask group) either way.
    void OnBoxChanged(int box);
    // A click on dcButton<number>, the page buttons and "Apply Tweaks" alike.
    void OnButtonClicked(int dcButton);
    // "Restore Backup..." chosen in the window menu: the question, the work under the
    // status panel, the summary and the restart question, as Apply has them.
    void OnRestoreBackupChosen();
    // A click on one of the links of the pages.
    void OnLinkClicked(Link link);
    // The mouse moved over a box: its description goes into the panel.
    void OnBoxHover(int box);
    // The user asks to close the window. False while the apply work runs: the window
    // then closes as soon as the work has ended.
    bool OnCloseRequested();
    // What "Apply Tweaks" would do with the boxes as they stand, against what the PC holds:
    // the rows of the ticked categories. Reads only.
    std::vector<ResultRow> PreviewChanges();

    bool Silent() const { return silent_; }
    bool Working() const { return working_; }
    int ExitCode() const { return exitCode_; }
    const std::wstring& UserHiveKey() const { return userHiveKey_; }
    // TextSaveLocation: the backup folder, ending in a backslash.
    const std::wstring& BackupFolder() const { return backupFolder_; }

private:
    void FindUserHiveKey();
    void RestoreBoxes();
    // The boxes the policy sets: shown as set and locked.
    void LockPolicyBoxes();
    SelectionSource CurrentSelectionSource() const;
    // The summary and the event of a run that has ended.
    void ReportRun(RunMode mode, int exitCode, const std::vector<ResultRow>& rows, const std::wstring& resultFile,
                   const wchar_t* summaryName, const std::wstring& startedAt);
    void MakeBackup();
    // True when VLT_Backup.reg is in place, written once more here when it is missing.
    bool BackupInPlace();
    void ApplySilently();
    // VLT_LastApply.csv in the backup folder: what the apply just done changed; then its
    // summary and event.
    void WriteApplyResults(RunMode mode, int exitCode, const std::wstring& startedAt);
    // Where clicks are saved: settings.ini, or nowhere (empty) when it could not be read.
    const std::wstring& SavePath() const;
    // Tells the user of the first failing save of the run.
    void SaveFailed(unsigned long error);
    void DoTheWork();
    // Applies every ticked category in their fixed order, each for its boxes as they
    // stand when its turn comes; with showStatus the status label names each one.
    ApplyResult ApplyTickedCategories(bool showStatus);
    void RebootSystem();
    // The restart question after the work; a yes restarts Windows and ends the program.
    void OfferRestart();
    BoxStates BoxesOf(Category category) const;
    void SetPageBoxes(int page, int state);
    // The description of a tweak box; nullptr for a box without one.
    const wchar_t* DescriptionOf(int box) const;
    bool AnyCategoryTicked() const;

    MainView& view_;
    TweakEngine& engine_;
    Launcher& launcher_;
    ProgramPlaces places_;
    bool silent_;
    std::wstring userHiveKey_;
    std::wstring backupFolder_;
    // The Services description, with Remote Registry's default on the running Windows.
    std::wstring servicesDescription_;
    // The Visual description with the user's key in place of its placeholder.
    std::wstring visualDescription_;
    PolicyBoxes policy_;
    EventReporter* reporter_ = nullptr;
    // settings.ini gave a box at start-up, or a click saved one since.
    bool selectionFromFile_ = false;
    std::wstring startedAt_;
    int exitCode_ = kExitApplied;
    bool settingsReadable_ = true;
    bool saveFailureTold_ = false;
    bool working_ = false;
    bool closeRequested_ = false;
};
