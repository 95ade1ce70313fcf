#pragma once
// The main window's logic: start-up, then each event of the window routed to the job
// that handles it (pages/, apply/, restore/, compare/, report/). It keeps the window
// run's state and the order of its steps; the work is done by those rooms. It reaches the
// window only through MainView and the layers below only through TweakEngine, Launcher
// and the backup guard.
//
// Errors: every step is tried on its own and the next one runs, with two exceptions
// that protect the PC and the user's choices: nothing is changed without a backup in
// place, and nothing is applied from a settings file that exists but cannot be read.
// The user is told of the backup, of refused changes, of a settings file that could not
// be read or saved (once a run), and by the two messages of the apply work; a silent
// run reports through its exit code.
#include <string>

#include "app/ExitCodes.h"
#include "app/Launcher.h"
#include "app/MainView.h"
#include "app/TweakEngine.h"
#include "app/pages/PageCommands.h"
#include "app/report/EventReporter.h"
#include "app/texts/Descriptions.h"
#include "settings/Policy.h"

// Where the program keeps its files, as the system gives them at start-up.
struct ProgramPlaces {
    std::wstring settingsPath;         // settings.ini beside the program
    std::wstring commonAppDataFolder;  // shared application data; may be empty
    std::wstring programFolder;        // without a trailing backslash
};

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
    // The summary and the event of an apply that has ended, with where its selection came from.
    void ReportApply(RunMode mode, int exitCode, const std::vector<ResultRow>& rows, const std::wstring& resultFile,
                     const std::wstring& startedAt);
    // Where clicks are saved: settings.ini, or nowhere (empty) when it could not be read.
    const std::wstring& SavePath() const;
    // Tells the user of the first failing save of the run.
    void SaveFailed(unsigned long error);
    void ApplySilently();
    void DoTheWork();
    // The restart question after the work; a yes restarts Windows and ends the program.
    void OfferRestart();
    // "Select All" / "Unselect All" of a page.
    void SetAllOfPage(int page, int state);

    MainView& view_;
    TweakEngine& engine_;
    Launcher& launcher_;
    ProgramPlaces places_;
    bool silent_;
    std::wstring userHiveKey_;
    std::wstring backupFolder_;
    BoxDescriptions descriptions_;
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
