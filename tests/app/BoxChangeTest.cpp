#include <gtest/gtest.h>

#include "Fakes.h"
#include "TempFolder.h"
#include "platform/Files.h"

namespace {
class BoxChangeTest : public ::testing::Test {
protected:
    BoxChangeTest()
        : folder(L"boxes"),
          view(log),
          engine(log),
          launcher(log),
          settings(folder / L"settings.ini"),
          controller(view, engine, launcher, ProgramPlaces{settings, folder / L"Data", folder.path()},
                     false) {}

    TempFolder folder;
    CallLog log;
    FakeView view;
    FakeEngine engine;
    FakeLauncher launcher;
    std::wstring settings;
    MainController controller;
};

TEST_F(BoxChangeTest, ChangeSavesThatBoxAloneUnderItsCaption) {
    const struct {
        int box;
        const char* expectedFile;
    } cases[] = {
        {kFirstGeneralBox + 5,
         "[General]\r\nSpeed up Shutdown - Auto Kill Hung Programs && Services=1\r\n"},
        {kFirstGeneralBox + 12,
         "[General]\r\nAll Items Have an \"Edit With Notepad\" on Right-Click Menu=1\r\n"},
        {1, "[Main]\r\nNetworking Tweaks=0\r\n"},
        {kFirstServicesBox + 8, "[Services]\r\nSSDP Discovery - Disabled=1\r\n"},
    };
    for (const auto& c : cases) {
        DeleteFileW(settings.c_str());
        view.boxes[c.box] = 1 - kBoxes[c.box].initial;  // the user's click flipped it
        controller.OnBoxChanged(c.box);
        EXPECT_EQ(ReadFileBytes(settings), c.expectedFile) << c.box;
    }
}

TEST_F(BoxChangeTest, SecondChangeStoresTheNewState) {
    const int box = kFirstNetworkBox + 2;
    view.boxes[box] = 1;
    controller.OnBoxChanged(box);
    view.boxes[box] = 0;
    controller.OnBoxChanged(box);
    EXPECT_EQ(ReadIni(L"Network", kBoxes[box].caption, settings), L"0");
}

TEST_F(BoxChangeTest, VisualBoxesGoThroughTheMaskGroupRule) {
    // Box 4 belongs to the mask group: the click's state goes to the whole group; box 0
    // does not and is saved alone.
    view.boxes[kFirstVisualBox + 4] = 1;
    controller.OnBoxChanged(kFirstVisualBox + 4);
    CallLog expected;
    for (int member : kMaskGroup) expected.push_back(L"SetBox " + std::to_wstring(kFirstVisualBox + member) + L"=1");
    EXPECT_EQ(Effects(log), expected);
    for (int member : kMaskGroup) EXPECT_EQ(ReadIni(L"Visual", kBoxes[kFirstVisualBox + member].caption, settings), L"1");
    log.clear();
    controller.OnBoxChanged(kFirstVisualBox);
    EXPECT_TRUE(Effects(log).empty());
    EXPECT_EQ(ReadIni(L"Visual", kBoxes[kFirstVisualBox].caption, settings), L"0");
}
// A save that fails is told once a run, whichever way the box was changed; the box keeps
// its new state on screen.
TEST_F(BoxChangeTest, FailingSaveIsToldOnceARun) {
    const std::wstring told = L"ShowMessage Your selection could not be saved to\r\n" + settings + L"\r\n" +
                              SystemMessage(ERROR_ACCESS_DENIED);
    // A folder where settings.ini should be: every save fails.
    ASSERT_TRUE(CreateDirectoryW(settings.c_str(), nullptr));
    const struct {
        const char* what;
        std::function<void(MainController&)> change;
    } changes[] = {
        {"click", [&](MainController& c) { view.boxes[kFirstGeneralBox + 2] = 1; c.OnBoxChanged(kFirstGeneralBox + 2); }},
        {"Select All", [](MainController& c) { c.OnButtonClicked(5); }},
        {"Visual click", [](MainController& c) { c.OnBoxChanged(kFirstVisualBox + 4); }},
        {"Program Default", [](MainController& c) { c.OnButtonClicked(12); }},
    };
    for (const auto& first : changes) {
        log.clear();
        MainController fresh(view, engine, launcher, ProgramPlaces{settings, folder / L"Data", folder.path()}, false);
        first.change(fresh);
        EXPECT_EQ(std::count(log.begin(), log.end(), told), 1) << first.what;
        for (const auto& later : changes) later.change(fresh);
        std::vector<std::wstring> messages;
        for (const auto& entry : log)
            if (entry.rfind(L"ShowMessage", 0) == 0) messages.push_back(entry);
        EXPECT_EQ(messages, std::vector<std::wstring>{told}) << first.what;
    }
    EXPECT_EQ(view.boxes[kFirstGeneralBox + 2], 1);
    EXPECT_EQ(view.boxes[kFirstNetworkBox], 1);  // set by Select All
    RemoveDirectoryW(settings.c_str());
}

TEST_F(BoxChangeTest, SavesThatSucceedSayNothing) {
    view.boxes[kFirstGeneralBox] = 1;
    controller.OnBoxChanged(kFirstGeneralBox);
    controller.OnButtonClicked(5);
    controller.OnBoxChanged(kFirstVisualBox);
    for (const auto& entry : log) EXPECT_EQ(entry.rfind(L"ShowMessage", 0), std::wstring::npos) << entry;
    EXPECT_EQ(ReadIni(L"General", kBoxes[kFirstGeneralBox].caption, settings), L"1");
}
}  // namespace
