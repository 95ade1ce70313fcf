// Each box is read when its turn comes: the event pump runs between the boxes of a
// category, and a box that the user changes meanwhile is applied as it then stands.
#include <gtest/gtest.h>

#include "Fakes.h"
#include "TempFolder.h"
#include "tweaks/Tweaks.h"

namespace {

class RecordingRunner : public CommandRunner {
public:
    bool RunProgram(const std::wstring&, const std::wstring& parameters) override {
        started.push_back(parameters);
        return true;
    }
    std::vector<std::wstring> started;
};

// The appliers' pump is a plain function: it reaches the view of the running test here.
FakeView* g_view = nullptr;
void PumpTheView() { g_view->PumpEvents(); }

// The fake engine, except that Services runs through the real applier, whose pump is
// the view's and whose tools are recorded.
class ServicesThroughTheApplier : public FakeEngine {
public:
    using FakeEngine::FakeEngine;
    ApplyResult Apply(Category category, const BoxStates& boxes) override {
        if (category != Category::Services) return FakeEngine::Apply(category, boxes);
        RegistryRoutines registry;
        ApplyContext context{registry, runner, L"", PumpTheView, {}};
        SetServiceTweaks(boxes, context);
        return ApplyResult{};
    }
    RecordingRunner runner;
};

TEST(LiveBoxes, ABoxChangedWhileItsCategoryRunsIsAppliedAsItThenStands) {
    for (bool silent : {false, true}) {
        SCOPED_TRACE(silent ? "silent start" : "Apply Tweaks");
        TempFolder folder(L"live");
        CallLog log;
        FakeView view(log);
        ServicesThroughTheApplier engine(log);
        FakeLauncher launcher(log);
        g_view = &view;
        // Only Services; its boxes all unticked. Once the first box's command has
        // started, the user ticks "Error Reporting - Disabled" (Services box 5).
        for (int box = 0; box < 4; ++box) view.boxes[box] = box == 2 ? 1 : 0;
        const int errorReporting = kFirstServicesBox + 5;
        view.onPump = [&] {
            if (engine.runner.started.size() == 1) view.boxes[errorReporting] = 1;
        };
        ProgramPlaces places{folder / L"settings.ini", folder / L"ProgramData", folder.path()};
        CreateDirectoryW(places.commonAppDataFolder.c_str(), nullptr);
        MainController controller(view, engine, launcher, places, silent);
        // The start reads the boxes from no file: they stay as set above. The silent start
        // applies from there; the window applies on the click, into the backup folder
        // that start-up found.
        controller.Load();
        if (!silent) {
            controller.OnApplyClicked();
            controller.OnTimer(TimerId::DoTheWork);
        }
        g_view = nullptr;

        const std::vector<std::wstring>& started = engine.runner.started;
        ASSERT_EQ(started.size(), 15u);
        EXPECT_EQ(started[0], L"config cisvc start= auto");
        EXPECT_EQ(started[10], L"config WerSvc start= disabled");
        EXPECT_EQ(started[11], L"config ERSvc start= disabled");
        EXPECT_EQ(started[12], L"config DPS start= auto") << "the boxes after it as they stand";
    }
}

}  // namespace
