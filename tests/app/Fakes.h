#pragma once
// Recording doubles of the window and of the engine. Every call is written to one shared
// log, so a test can read the order in which start-up and the apply work ran.
#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/MainController.h"
#include "app/restore/Restore.h"
#include "app/compare/Rows.h"
#include "TempFolder.h"

using CallLog = std::vector<std::wstring>;

// The log without the event-pump entries, for tests that look at the order of effects.
inline CallLog Effects(const CallLog& log) {
    CallLog out;
    for (const auto& entry : log)
        if (entry != L"PumpEvents") out.push_back(entry);
    return out;
}

class FakeView : public MainView {
public:
    explicit FakeView(CallLog& log) : log_(log) {
        for (int box = 0; box < kBoxCount; ++box) boxes[box] = kBoxes[box].initial;
    }

    int GetBox(int box) const override { return boxes[box]; }
    void SetBox(int box, int state) override {
        boxes[box] = state;
        log_.push_back(L"SetBox " + std::to_wstring(box) + L"=" + std::to_wstring(state));
    }
    void LockBox(int box) override {
        locked[box] = true;
        log_.push_back(L"LockBox " + std::to_wstring(box));
    }
    void SetOuterSize(int width, int height) override {
        log_.push_back(L"SetOuterSize " + std::to_wstring(width) + L"x" + std::to_wstring(height));
    }
    void SelectTab(int index) override { log_.push_back(L"SelectTab " + std::to_wstring(index)); }
    void SetInfoText(const std::wstring& text) override {
        info = text;
        log_.push_back(L"SetInfoText " + text);
    }
    std::wstring Caption() const override { return caption; }
    void SetCaption(const std::wstring& text) override {
        caption = text;
        log_.push_back(L"SetCaption " + text);
    }
    void SetStatusText(const std::wstring& text) override {
        status = text;
        log_.push_back(L"SetStatusText " + text);
    }
    void ShowStatusPanel() override {
        panelShown = true;
        log_.push_back(L"ShowStatusPanel");
    }
    void HideStatusPanel() override {
        panelShown = false;
        log_.push_back(L"HideStatusPanel");
    }
    void HideWindow() override { log_.push_back(L"HideWindow"); }
    void ShowMessage(const std::wstring& text) override { log_.push_back(L"ShowMessage " + text); }
    bool AskYesNo(const std::wstring& text) override {
        log_.push_back(L"AskYesNo " + text);
        return answerYes;
    }
    // Logged as AskYesNo: which button is the default is the window's part.
    bool AskYesNoDefaultNo(const std::wstring& text) override { return AskYesNo(text); }
    void StartTimer(TimerId id, unsigned ms) override {
        running[id] = true;
        log_.push_back(L"StartTimer " + TimerName(id) + L" " + std::to_wstring(ms));
    }
    void StopTimer(TimerId id) override {
        running[id] = false;
        log_.push_back(L"StopTimer " + TimerName(id));
    }
    void PumpEvents() override {
        log_.push_back(L"PumpEvents");
        if (onPump) onPump();
    }
    void CloseProgram() override { log_.push_back(L"CloseProgram"); }

    static std::wstring TimerName(TimerId id) {
        return id == TimerId::Timer1 ? L"Timer1" : L"TimerDoTheWork";
    }

    int boxes[kBoxCount];
    bool locked[kBoxCount] = {};
    std::wstring caption = L"Corvalen - Velotune";
    std::wstring status = L"Status:";
    std::wstring info;
    bool panelShown = false;
    bool answerYes = false;
    std::map<TimerId, bool> running;
    std::function<void()> onPump;

private:
    CallLog& log_;
};

inline std::wstring CategoryName(Category category) { return ResultCategoryName(category); }

class FakeEngine : public TweakEngine {
public:
    explicit FakeEngine(CallLog& log) : log_(log) {}

    std::vector<std::wstring> UserKeyNames() override {
        log_.push_back(L"UserKeyNames");
        return names;
    }
    void SetUserHiveKey(const std::wstring& key) override {
        userHiveKey = key;
        log_.push_back(L"SetUserHiveKey " + key);
    }
    bool CreateRegistryBackup(const std::wstring& folder,
                              const std::function<void(const std::wstring&)>& setStatus) override {
        log_.push_back(L"CreateRegistryBackup " + folder);
        setStatus(L"Status: Backuping up to VLT_Backup.reg");
        if (onBackup) onBackup(folder);
        // Like the real writer: a file in place when it says so.
        if (backupResult) {
            HANDLE file = CreateFileW((folder + L"VLT_Backup.reg").c_str(), GENERIC_WRITE, 0, nullptr,
                                      CREATE_ALWAYS, 0, nullptr);
            if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
        }
        return backupResult;
    }
    bool CreateServicesBackup(const std::wstring& folder) override {
        log_.push_back(L"CreateServicesBackup " + folder);
        return true;
    }
    std::wstring LoadBackup(const std::wstring& folder, RestoreFiles& files) override {
        log_.push_back(L"LoadBackup " + folder);
        files = restoreFiles;
        return loadRefusal;
    }
    RestoreOutcome Restore(const RestoreFiles&) override {
        log_.push_back(L"Restore");
        return restoreOutcome;
    }
    ApplyResult Apply(Category category, const BoxStates& boxes) override {
        std::wstring states;
        for (int i = 0; i < BoxCountOf(category); ++i) states += static_cast<wchar_t>(L'0' + boxes(i));
        log_.push_back(L"Apply " + CategoryName(category) + L" " + states);
        if (onApply) onApply(category);
        auto found = results.find(category);
        return found == results.end() ? ApplyResult{} : found->second;
    }
    std::vector<ResultRow> Compare(Category category, const BoxStates&) override {
        log_.push_back(L"Compare " + CategoryName(category));
        return compareRows[category];
    }
    // Not logged: the order tests of the apply work predate the result file.
    std::vector<ResultRow> TakeApplyRows() override {
        ++takeApplyRowsCalls;
        return applyRows;
    }
    StartType RemoteRegistryDefault() override { return remoteRegistryDefault; }
    std::vector<Note> NotesOf(Category category, int box) override {
        auto found = notes.find({category, box});
        return found == notes.end() ? std::vector<Note>{} : found->second;
    }

    std::vector<std::wstring> names;
    std::map<Category, std::vector<ResultRow>> compareRows;
    std::vector<ResultRow> applyRows;
    int takeApplyRowsCalls = 0;
    std::wstring userHiveKey;
    // Not the start type that the stored text names, so a test sees which one is shown.
    StartType remoteRegistryDefault = StartType::Disabled;
    std::map<std::pair<Category, int>, std::vector<Note>> notes;
    bool backupResult = true;
    std::map<Category, ApplyResult> results;
    std::function<void(const std::wstring&)> onBackup;
    std::function<void(Category)> onApply;
    RestoreFiles restoreFiles;
    std::wstring loadRefusal;
    RestoreOutcome restoreOutcome;

private:
    CallLog& log_;
};

// Records the reports instead of writing them to the Event Log.
class RecordingReporter : public EventReporter {
public:
    void Report(const RunReport& report) override { reports.push_back(report); }
    std::vector<RunReport> reports;
};

class FakeLauncher : public Launcher {
public:
    explicit FakeLauncher(CallLog& log) : log_(log) {}
    bool StartHidden(const std::wstring& path) override {
        log_.push_back(L"StartHidden " + path);
        return true;
    }
    bool Open(const std::wstring& target) override {
        log_.push_back(L"Open " + target);
        return true;
    }

private:
    CallLog& log_;
};

// The doubles a controller talks to, sharing one call log, and the places of a program that
// lives in a test folder of its own: settings.ini, the shared application-data folder (made
// here) and the program folder.
struct ControllerDoubles {
    explicit ControllerDoubles(const std::wstring& tag)
        : folder(tag),
          places{folder / L"settings.ini", folder / L"ProgramData", folder.path()},
          view(log),
          engine(log),
          launcher(log) {
        CreateDirectoryW(places.commonAppDataFolder.c_str(), nullptr);
    }

    TempFolder folder;
    ProgramPlaces places;
    CallLog log;
    FakeView view;
    FakeEngine engine;
    FakeLauncher launcher;
};
