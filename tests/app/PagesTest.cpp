// The page commands, the links and the description panel, through the doubles: which
// tab each page button selects, which boxes a selection command sets and saves in which
// order, what each link opens, and which text the mouse over each box shows.
#include <gtest/gtest.h>

#include "Fakes.h"
#include "TempFolder.h"
#include "app/pages/ControlIds.h"
#include "app/texts/Descriptions.h"
#include "app/texts/PageTexts.h"

namespace {
const std::wstring kUserKey = L"S-1-5-21-3623811015-3361044348-30300820-1013";

class PagesTest : public ::testing::Test {
protected:
    PagesTest()
        : folder(L"pages"),
          view(log),
          engine(log),
          launcher(log),
          settings(folder / L"settings.ini"),
          controller(view, engine, launcher, ProgramPlaces{settings, folder / L"Data", folder.path()}, false) {
        engine.names = {L"S-1-5-21-0-0-0-1000", kUserKey, kUserKey + L"_Classes"};
        CreateDirectoryW((folder / L"Data").c_str(), nullptr);
    }

    // Start-up as the program runs it, with its calls left out of the log.
    void Load() {
        controller.Load();
        log.clear();
    }

    TempFolder folder;
    CallLog log;
    FakeView view;
    FakeEngine engine;
    FakeLauncher launcher;
    std::wstring settings;
    MainController controller;
};

TEST_F(PagesTest, BackAndNextSelectTheNeighbouringTab) {
    const struct {
        int dcButton;
        int tab;
    } cases[] = {{2, 1}, {9, 0}, {3, 2}, {8, 1}, {4, 3}, {7, 2}};
    for (const auto& c : cases) {
        log.clear();
        controller.OnButtonClicked(c.dcButton);
        EXPECT_EQ(log, (CallLog{L"SelectTab " + std::to_wstring(c.tab)})) << "dcButton" << c.dcButton;
    }
    // Numbers that name no button do nothing.
    log.clear();
    for (int number : {0, 16, -1}) controller.OnButtonClicked(number);
    EXPECT_TRUE(log.empty());
}

struct SelectionCase {
    int dcButton;
    int state;
    std::vector<std::pair<int, int>> ranges;  // first box and count, in the order set
};

TEST_F(PagesTest, SelectionCommandsSetSaveAndPumpEachBoxInTableOrder) {
    const SelectionCase cases[] = {
        {14, 1, {{kFirstGeneralBox, kGeneralBoxCount}}},
        {15, 0, {{kFirstGeneralBox, kGeneralBoxCount}}},
        {5, 1, {{kFirstNetworkBox, kNetworkBoxCount}, {kFirstServicesBox, kServicesBoxCount}}},
        {6, 0, {{kFirstNetworkBox, kNetworkBoxCount}, {kFirstServicesBox, kServicesBoxCount}}},
        {10, 1, {{kFirstVisualBox, kVisualBoxCount}}},
        {11, 0, {{kFirstVisualBox, kVisualBoxCount}}},
    };
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE("dcButton" + std::to_string(c.dcButton));
        DeleteFileW(settings.c_str());
        for (int box = 0; box < kBoxCount; ++box) view.boxes[box] = 1 - c.state;
        // At every turn of the message loop, the box set last must be saved already.
        std::vector<std::wstring> seenAtPump;
        view.onPump = [&] {
            for (auto entry = log.rbegin(); entry != log.rend(); ++entry) {
                if (entry->rfind(L"SetBox ", 0) != 0) continue;
                const int box = std::stoi(entry->substr(7));
                seenAtPump.push_back(ReadIni(kBoxes[box].section, kBoxes[box].caption, settings));
                return;
            }
            seenAtPump.push_back(L"<no box set>");
        };
        log.clear();
        controller.OnButtonClicked(c.dcButton);

        CallLog expected;
        int boxes = 0;
        for (const auto& range : c.ranges) {
            for (int box = range.first; box < range.first + range.second; ++box, ++boxes) {
                expected.push_back(L"SetBox " + std::to_wstring(box) + L"=" + std::to_wstring(c.state));
                expected.push_back(L"PumpEvents");
            }
        }
        expected.push_back(L"PumpEvents");
        EXPECT_EQ(log, expected);
        EXPECT_EQ(seenAtPump, std::vector<std::wstring>(boxes + 1, c.state ? L"1" : L"0"));

        // Each box of the page saved under its own caption, nothing else; the other
        // boxes, the category boxes among them, untouched.
        int saved = 0;
        for (const auto& range : c.ranges) {
            for (int box = range.first; box < range.first + range.second; ++box, ++saved) {
                EXPECT_EQ(view.boxes[box], c.state) << box;
                EXPECT_EQ(ReadIni(kBoxes[box].section, kBoxes[box].caption, settings), c.state ? L"1" : L"0") << box;
            }
        }
        int changed = 0;
        for (int box = 0; box < kBoxCount; ++box) changed += view.boxes[box] == c.state ? 1 : 0;
        EXPECT_EQ(changed, saved);
        for (int box = 0; box < 4; ++box) EXPECT_EQ(ReadIni(L"Main", kBoxes[box].caption, settings), L"");
        view.onPump = nullptr;
    }
}

TEST_F(PagesTest, ProgramDefaultSetsTheVisualBoxesAndTheBackupFolderGoesThroughTheShell) {
    Load();
    controller.OnButtonClicked(12);
    CallLog expected;
    for (int index = 0; index < kVisualBoxCount; ++index)
        expected.push_back(L"SetBox " + std::to_wstring(kFirstVisualBox + index) + L"=1");
    for (int index : {10, 13, 14, 15, 16})
        expected.push_back(L"SetBox " + std::to_wstring(kFirstVisualBox + index) + L"=0");
    EXPECT_EQ(Effects(log), expected);
    log.clear();
    controller.OnButtonClicked(13);
    const std::wstring backupFolder = folder / L"Data\\Corvalen\\Velotune\\";
    EXPECT_EQ(log, (CallLog{L"Open " + backupFolder}));
    EXPECT_EQ(controller.BackupFolder(), backupFolder);
}

TEST_F(PagesTest, EveryLinkOpensItsAddressFromEveryPage) {
    const struct {
        int controlId;
        const wchar_t* address;
    } cases[] = {
        {kIdImage5 + 0, kHomePageUrl},     {kIdImage5 + 1, kHomePageUrl},   {kIdImage5 + 2, kHomePageUrl},
        {kIdImage5 + 4, kHomePageUrl},     {kIdImage2 + 0, kSocialPageUrl}, {kIdImage2 + 4, kSocialPageUrl},
        {kIdLabel7 + 0, kSocialPageUrl},   {kIdLabel7 + 2, kSocialPageUrl}, {kIdLabel7 + 4, kSocialPageUrl},
        {kIdLabelNetworkTweaks, kNetworkTweaksUrl},
    };
    for (const auto& c : cases) {
        Link link;
        ASSERT_TRUE(LinkOfControl(c.controlId, link)) << c.controlId;
        log.clear();
        controller.OnLinkClicked(link);
        EXPECT_EQ(log, (CallLog{L"Open " + std::wstring(c.address)})) << c.controlId;
    }
    for (int id : std::initializer_list<int>{kIdPicture, kIdNetworkPicture, kIdMoreProgramsText, kIdWelcomeBackup, kIdApplyTweaks,
                   BoxControlId(kFirstNetworkBox)}) {
        Link link;
        EXPECT_FALSE(LinkOfControl(id, link)) << id;
    }
}

TEST_F(PagesTest, TheMouseOverABoxPutsItsTextIntoThePanel) {
    Load();
    struct HoverCase {
        int box;
        std::wstring text;
    };
    const std::wstring visual = VisualDescription(kUserKey);
    // Remote Registry's default line names the engine's start type for the running Windows.
    ASSERT_NE(ServicesDescription(engine.remoteRegistryDefault).find(L"Default Setting: Disabled"),
              std::wstring::npos);
    ASSERT_NE(visual.find(L"HKEY_USERS\\" + kUserKey + L"\\Control Panel\\Desktop"), std::wstring::npos);
    std::vector<HoverCase> cases;
    for (int i = 0; i < kGeneralBoxCount; ++i) cases.push_back({kFirstGeneralBox + i, GeneralDescription(i)});
    for (int i = 0; i < kNetworkBoxCount; ++i) cases.push_back({kFirstNetworkBox + i, NetworkDescription(i)});
    for (int i = 0; i < kServicesBoxCount; ++i) cases.push_back({kFirstServicesBox + i, ServicesDescription(engine.remoteRegistryDefault)});
    for (int i = 0; i < kVisualBoxCount; ++i) cases.push_back({kFirstVisualBox + i, visual});
    for (const HoverCase& c : cases) {
        log.clear();
        controller.OnBoxHover(c.box);
        ASSERT_EQ(log.size(), 2u) << c.box;
        EXPECT_EQ(log[0], L"SetInfoText " + c.text) << c.box;
        EXPECT_EQ(log[1], L"PumpEvents") << c.box;
    }
    // The same box again replaces the text again.
    log.clear();
    controller.OnBoxHover(kFirstGeneralBox + 9);
    controller.OnBoxHover(kFirstGeneralBox + 9);
    EXPECT_EQ(Effects(log).size(), 2u);

    // The category boxes, and anything that is no box, leave the panel alone.
    log.clear();
    for (int box : {0, 1, 2, 3, -1, kBoxCount}) controller.OnBoxHover(box);
    EXPECT_TRUE(log.empty());
}

TEST_F(PagesTest, WithoutAUserKeyTheVisualTextNamesNone) {
    engine.names = {L".DEFAULT", L"S-1-5-21-0-0-0-1000"};
    Load();
    controller.OnBoxHover(kFirstVisualBox);
    ASSERT_FALSE(Effects(log).empty());
    EXPECT_NE(view.info.find(L"\r\nHKEY_USERS\\\\Control Panel\r\n"), std::wstring::npos);
    EXPECT_EQ(view.info.find(L"%RegKeyNeeded%"), std::wstring::npos);
}
}  // namespace
