// The window and silent runs when their window cannot be made: nothing is read or
// written, and the exit code says so.
#include <gtest/gtest.h>

#include "Fakes.h"
#include "app/runs/WindowRun.h"
#include "platform/Files.h"

namespace {
// A window that the system refuses to make.
class UnmadeWindow : public FakeView {
public:
    using FakeView::FakeView;
    bool Create() { return false; }
    HWND handle() const { return nullptr; }
    void Attach(MainController*) { ADD_FAILURE() << "a window that was not made gets no logic"; }
    void ShowCentred() { ADD_FAILURE() << "a window that was not made is not shown"; }
};

class OwnedLauncher : public FakeLauncher {
public:
    using FakeLauncher::FakeLauncher;
    void SetOwner(HWND) {}
};

TEST(WindowRun, AWindowThatCannotBeMadeChangesNothing) {
    const struct {
        bool silent;
        int exitCode;
    } cases[] = {
        {true, kExitNothingChanged},  // as every silent run that changed nothing
        {false, kExitNoWindow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.silent ? "silent" : "window");
        TempFolder folder(L"norun");
        CallLog log;
        UnmadeWindow window(log);
        FakeEngine engine(log);
        OwnedLauncher launcher(log);
        const ProgramPlaces places{folder / L"settings.ini", folder / L"ProgramData", folder.path()};
        EXPECT_EQ(RunWithWindow(window, engine, launcher, places, c.silent), c.exitCode);
        EXPECT_EQ(log, CallLog{});
        EXPECT_FALSE(FileExists(folder / L"ProgramData"));
    }
}
}  // namespace
