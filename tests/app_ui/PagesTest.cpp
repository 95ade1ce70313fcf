// The pages of the real window: Back and Next, the selection commands, the description
// panel under the real mouse, and the backup folder handed to the shell.
#include "Fixture.h"

#include <oleacc.h>

#include <algorithm>

#include "app/texts/Descriptions.h"
#include "app/pages/Layout.h"
#include "app/texts/PageTexts.h"
#include "platform/Files.h"

namespace {
const wchar_t kInitialPanel[] = L"Mouse Over Any Tweak For More Information\r\n";

HWND StartWindow(Program& program) {
    HWND main = program.WaitForMainWindow();
    return main && IsWindowVisible(main) ? main : nullptr;
}

// Waits until every box from `first` on (count of them) is stored with the value.
bool AllStored(const std::function<std::wstring(int)>& stored, int first, int count, const wchar_t* value) {
    return WaitUntil([&] {
        for (int box = first; box < first + count; ++box)
            if (stored(box) != value) return false;
        return true;
    });
}

using WindowPages = ProgramFixture;

TEST_F(WindowPages, BackAndNextSelectTheNeighbouringPage) {
    Program program(sandbox.Exe(), L"");
    HWND main = StartWindow(program);
    ASSERT_NE(main, nullptr);

    ASSERT_TRUE(GoToTab(main, 1));
    Click(DcButton(main, 9));  // General: Back
    ASSERT_TRUE(WaitUntil([&] { return CurrentTab(main) == 0; }));
    EXPECT_TRUE(IsWindowVisible(DcButton(main, 13)));  // "Open Backup File Location"
    EXPECT_FALSE(IsWindowVisible(Box(main, kFirstGeneralBox)));

    ASSERT_TRUE(GoToTab(main, 2));
    Click(DcButton(main, 4));  // Networking and Services: Next
    ASSERT_TRUE(WaitUntil([&] { return CurrentTab(main) == 3; }));
    EXPECT_TRUE(IsWindowVisible(Box(main, kFirstVisualBox + 16)));
    EXPECT_FALSE(IsWindowVisible(Box(main, kFirstNetworkBox)));
    EXPECT_FALSE(IsWindowVisible(DcButton(main, 4)));
}

TEST_F(WindowPages, NextFromTheKeyboardKeepsTheFocusOnNext) {
    Program program(sandbox.Exe(), L"");
    HWND main = StartWindow(program);
    ASSERT_NE(main, nullptr);
    // The click gives Welcome's Next the focus; its page goes, and the next page's
    // Next takes the focus over, so the space bar goes on from there.
    Click(DcButton(main, 2));
    ASSERT_TRUE(WaitUntil([&] { return CurrentTab(main) == 1; }));
    ASSERT_TRUE(WaitUntil([&] { return FocusOf(main) == DcButton(main, 3); }));
    SpaceBar(DcButton(main, 3));
    EXPECT_TRUE(WaitUntil([&] { return CurrentTab(main) == 2; }));
    EXPECT_TRUE(WaitUntil([&] { return FocusOf(main) == DcButton(main, 4); }));
}

TEST_F(WindowPages, TheTabKeyFollowsThePageThenThePanelAndTheCommands) {
    Program program(sandbox.Exe(), L"");
    HWND main = StartWindow(program);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(GoToTab(main, 1));
    std::vector<int> order;
    for (int i = 0; i < kGeneralBoxCount; ++i) order.push_back(BoxControlId(kFirstGeneralBox + i));
    for (int number : {14, 15, 9, 3}) order.push_back(DcButtonId(number));
    order.push_back(kIdTextInfo);
    for (int box = 0; box < 4; ++box) order.push_back(BoxControlId(box));
    order.push_back(kIdApplyTweaks);
    order.push_back(kIdXTab1);
    order.push_back(BoxControlId(kFirstGeneralBox));  // and round again

    Click(ControlOf(main, order[0]));
    ASSERT_TRUE(WaitUntil([&] { return FocusOf(main) == ControlOf(main, order[0]); }));
    for (size_t i = 1; i < order.size(); ++i) {
        HWND from = FocusOf(main);
        PostMessageW(from, WM_KEYDOWN, VK_TAB, 1);
        PostMessageW(from, WM_KEYUP, VK_TAB, 1 | (1u << 30) | (1u << 31));
        ASSERT_TRUE(WaitUntil([&] { return FocusOf(main) == ControlOf(main, order[i]); }, 5000))
            << "step " << i << ": expected " << order[i] << ", focus on " << GetDlgCtrlID(FocusOf(main));
    }
}

std::vector<int> ChildIds(HWND parent) {
    std::vector<int> ids;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        ids.push_back(GetDlgCtrlID(child));
    return ids;
}

TEST_F(WindowPages, ControlsLieInTableOrderWithTheFramesAndThenTheTabStripBeneath) {
    Program program(sandbox.Exe(), L"");
    HWND main = StartWindow(program);
    ASSERT_NE(main, nullptr);
    for (int page = 0; page < kPageCount; ++page) {
        SCOPED_TRACE(page);
        ASSERT_TRUE(GoToTab(main, page));
        // Each page holds its own controls in table order, its frames beneath them.
        std::vector<int> expected;
        std::vector<int> frames;
        for (int i = 0; i < LayoutRowCount(); ++i) {
            const ControlRow& row = LayoutRows()[i];
            if (row.page != page) continue;
            (row.kind == ControlKind::Frame ? frames : expected).push_back(row.id);
        }
        expected.insert(expected.end(), frames.begin(), frames.end());
        HWND pageWindow = GetDlgItem(main, kIdPage + page);
        ASSERT_NE(pageWindow, nullptr);
        EXPECT_TRUE(IsWindowVisible(pageWindow));
        EXPECT_TRUE(GetWindowLongW(pageWindow, GWL_EXSTYLE) & WS_EX_CONTROLPARENT);
        EXPECT_EQ(ChildIds(pageWindow), expected);

        // The window itself: the shown page on top, then the controls every page shows in
        // table order, the tab strip beneath everything; the hidden pages play no part.
        expected = {kIdPage + page};
        for (int i = 0; i < LayoutRowCount(); ++i) {
            const ControlRow& row = LayoutRows()[i];
            if (row.page == kAllPages && row.kind != ControlKind::Tab && row.kind != ControlKind::StatusLabel)
                expected.push_back(row.id);
        }
        expected.push_back(kIdXTab1);
        std::vector<int> actual;
        for (int id : ChildIds(main))
            if (id == kIdPage + page || id < kIdPage || id >= kIdPage + kPageCount) actual.push_back(id);
        EXPECT_EQ(actual, expected);
    }
}

TEST_F(WindowPages, SelectAllOnTheNetworkingPageTicksAndSavesBothFrames) {
    Program program(sandbox.Exe(), L"");
    HWND main = StartWindow(program);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(GoToTab(main, 2));
    const auto stored = [&](int box) { return Stored(box); };
    const int count = kNetworkBoxCount + kServicesBoxCount;

    Click(DcButton(main, 5));
    ASSERT_TRUE(AllStored(stored, kFirstNetworkBox, count, L"1"));
    for (int box = kFirstNetworkBox; box < kFirstNetworkBox + count; ++box)
        EXPECT_EQ(Checked(Box(main, box)), 1) << kBoxes[box].caption;
    IniFile ini = ReadIniFile(sandbox.Settings());
    EXPECT_EQ(ini.size(), 2u);
    EXPECT_EQ(ini[L"Network"].size(), 7u);
    EXPECT_EQ(ini[L"Services"].size(), 9u);

    Click(DcButton(main, 6));
    ASSERT_TRUE(AllStored(stored, kFirstNetworkBox, count, L"0"));
    for (int box = kFirstNetworkBox; box < kFirstNetworkBox + count; ++box)
        EXPECT_EQ(Checked(Box(main, box)), 0) << kBoxes[box].caption;
    // The category boxes were neither set nor saved.
    for (int box = 0; box < 4; ++box) EXPECT_EQ(Checked(Box(main, box)), 1);
    EXPECT_EQ(ReadIniFile(sandbox.Settings()).count(L"Main"), 0u);
}

TEST_F(WindowPages, UnselectAllOnTheGeneralPageLeavesTheCategoryBoxAsItWas) {
    SaveBox(kFirstGeneralBox + 3, 1);
    SaveBox(kFirstGeneralBox + 14, 1);
    Program program(sandbox.Exe(), L"");
    HWND main = StartWindow(program);
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(Checked(Box(main, kFirstGeneralBox + 3)), 1);
    ASSERT_TRUE(GoToTab(main, 1));

    Click(DcButton(main, 15));
    ASSERT_TRUE(AllStored([&](int box) { return Stored(box); }, kFirstGeneralBox, kGeneralBoxCount, L"0"));
    for (int box = kFirstGeneralBox; box < kFirstNetworkBox; ++box) EXPECT_EQ(Checked(Box(main, box)), 0);
    // "General Tweaks" stays ticked and unsaved.
    EXPECT_EQ(Checked(Box(main, 0)), 1);
    const IniFile ini = ReadIniFile(sandbox.Settings());
    EXPECT_EQ(ini.size(), 1u);
    EXPECT_EQ(ini.count(L"General"), 1u);
}

TEST_F(WindowPages, SelectAllOnTheVisualPageIncludesDesktopCompositionAndProgramDefaultFollows) {
    Program program(sandbox.Exe(), L"");
    HWND main = StartWindow(program);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(GoToTab(main, 3));
    const int composition = kFirstVisualBox + 16;
    ASSERT_EQ(WindowText(Box(main, composition)), L"Disable Desktop Composition");

    Click(DcButton(main, 10));
    ASSERT_TRUE(AllStored([&](int box) { return Stored(box); }, kFirstVisualBox, kVisualBoxCount, L"1"));
    for (int index = 0; index < kVisualBoxCount; ++index)
        EXPECT_EQ(Checked(Box(main, kFirstVisualBox + index)), 1) << index;

    // "Program Default" unticks and saves its five boxes and leaves the others ticked.
    Click(DcButton(main, 12));
    ASSERT_TRUE(WaitUntil([&] { return Stored(composition) == L"0"; }));
    for (int index = 0; index < kVisualBoxCount; ++index) {
        const bool off = index == 10 || index >= 13;
        EXPECT_EQ(Checked(Box(main, kFirstVisualBox + index)), off ? 0 : 1) << index;
        EXPECT_EQ(Stored(kFirstVisualBox + index), off ? L"0" : L"1") << index;
    }
}

// The role a screen reader is told for a window, through the system's accessibility
// proxy; -1 when it gives none.
long AccessibleRole(HWND window) {
    IAccessible* accessible = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&accessible))) ||
        !accessible)
        return -1;
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT role;
    VariantInit(&role);
    const HRESULT result = accessible->get_accRole(self, &role);
    accessible->Release();
    return SUCCEEDED(result) && role.vt == VT_I4 ? role.lVal : -1;
}

TEST_F(WindowPages, EveryButtonIsAPushButtonToAScreenReader) {
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    // What the system says for one of its own push buttons: ROLE_SYSTEM_PUSHBUTTON on
    // Windows. Wine's 32-bit proxy answers ROLE_SYSTEM_CLIENT for every window and its
    // 64-bit one gives no object at all, so there the class and style below are what tell
    // a system button from a window class of our own.
    HWND reference = CreateWindowExW(0, L"BUTTON", L"OK", WS_POPUP | BS_PUSHBUTTON, 0, 0, 80, 20, nullptr, nullptr,
                                     GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(reference, nullptr);
    const long pushButton = AccessibleRole(reference);
    DestroyWindow(reference);

    Program program(sandbox.Exe(), L"");
    HWND main = StartWindow(program);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(GoToTab(main, 3));  // every page built
    for (int number = 1; number <= kDcButtonCount; ++number) {
        SCOPED_TRACE(number);
        HWND button = DcButton(main, number);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(_wcsicmp(ClassName(button).c_str(), L"Button"), 0) << testing::PrintToString(ClassName(button));
        EXPECT_EQ(GetWindowLongW(button, GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
        if (pushButton != -1) {
            EXPECT_EQ(AccessibleRole(button), pushButton);
        }
    }
    CoUninitialize();
    if (pushButton == -1) GTEST_SKIP() << "the system's accessibility proxy gives no object here: roles not compared";
}

using WindowPanel = ProgramFixture;

std::wstring TitleLine(const std::wstring& text) { return text.substr(0, text.find(L"\r\n")); }
std::wstring Title(int box) { return std::wstring(L"---") + kBoxes[box].caption + L"---"; }

TEST_F(WindowPanel, TheMouseOverABoxExplainsIt) {
    Program program(sandbox.Exe(), L"");
    HWND main = StartWindow(program);
    ASSERT_NE(main, nullptr);
    HWND panel = ControlOf(main, kIdTextInfo);
    const auto panelText = [&] { return WindowText(panel); };
    EXPECT_EQ(panelText(), kInitialPanel);

    ASSERT_TRUE(GoToTab(main, 1));
    const int box3 = kFirstGeneralBox + 3;
    const int box4 = kFirstGeneralBox + 4;
    ASSERT_TRUE(MoveMouseOver(Box(main, box3)));
    ASSERT_TRUE(WaitUntil([&] { return TitleLine(panelText()) == Title(box3); })) << TitleLine(panelText());
    ASSERT_TRUE(MoveMouseOver(Box(main, box4)));
    ASSERT_TRUE(WaitUntil([&] { return TitleLine(panelText()) == Title(box4); })) << TitleLine(panelText());
    EXPECT_EQ(panelText(), GeneralDescription(4));

    // A category box leaves whatever the panel shows; the next tweak box replaces it,
    // also when that box's text was the one shown before. The marker is set once the
    // mouse has settled on the category box (under Wine a loaded X server can hand over
    // a motion over the previous boxes late), then the mouse moves within that box.
    const wchar_t marker[] = L"marker";
    ASSERT_TRUE(MoveMouseOver(Box(main, 0)));
    Sleep(700);
    SendMessageW(panel, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(marker));
    ASSERT_TRUE(MoveMouseOver(Box(main, 0), 3));
    Sleep(700);
    EXPECT_EQ(panelText(), marker);
    ASSERT_TRUE(MoveMouseOver(Box(main, box4)));
    EXPECT_TRUE(WaitUntil([&] { return panelText() == GeneralDescription(4); }));

    ASSERT_TRUE(GoToTab(main, 2));
    for (int index : {0, 8}) {
        SendMessageW(panel, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(marker));
        ASSERT_TRUE(MoveMouseOver(Box(main, kFirstServicesBox + index)));
        ASSERT_TRUE(WaitUntil([&] { return panelText() != marker; })) << index;
        EXPECT_EQ(panelText().rfind(L"---Services Tweaks---\r\n", 0), 0u) << index;
        // Remote Registry's default line names the prefix's Windows version.
        EXPECT_EQ(panelText(), ServicesDescription(RemoteRegistryDefault(RunningWindowsVersion()))) << index;
    }

    ASSERT_TRUE(GoToTab(main, 3));
    ASSERT_TRUE(MoveMouseOver(Box(main, kFirstVisualBox + 9)));
    ASSERT_TRUE(WaitUntil([&] { return TitleLine(panelText()) == L"---Visual Tweaks---"; }));
    const std::wstring text = panelText();
    const std::wstring user = std::wstring(L"HKEY_USERS\\") + UserKey::Name();
    for (const wchar_t* place : {L"\\Software\\Microsoft\\Windows\\CurrentVersion\\ThemeManager",
                                 L"\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\VisualEffects",
                                 L"\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced",
                                 L"\\Control Panel\r\n", L"\\Control Panel\\Desktop\r\n"})
        EXPECT_NE(text.find(L"\r\n" + user + place), std::wstring::npos) << testing::PrintToString(place);
    EXPECT_EQ(text.find(L"%RegKeyNeeded%"), std::wstring::npos);
}

using WindowLinks = ProgramFixture;

TEST_F(WindowLinks, OpenBackupFileLocationShowsTheBackupFolderThroughTheShell) {
    // Wine's shell shows a folder with explorer.exe from the system folder; a recording
    // stand-in takes its place, so the shell's own call is what is seen. Wine's desktop
    // is explorer.exe too: it must be running before the stand-in is in place.
    ASSERT_NE(GetDesktopWindow(), nullptr);
    ToolStandIn standIn(L"explorer.exe", OpenStandInExe());
    ASSERT_TRUE(standIn.installed());
    const std::wstring record = Temp() + L"\\open-record.txt";
    SetEnvironmentVariableW(L"VELOTUNE_OPEN_RECORD", record.c_str());
    {
        Program probe(standIn.tool(), L"probe");
        ASSERT_TRUE(probe.WaitForExit(20000));
        ASSERT_NE(ReadFileBytes(record).find("probe"), std::string::npos) << "the stand-in did not run";
        DeleteFileW(record.c_str());
    }

    Program program(sandbox.Exe(), L"");
    HWND main = StartWindow(program);
    ASSERT_NE(main, nullptr);
    Click(DcButton(main, 13));
    ASSERT_TRUE(WaitUntil([&] { return !ReadFileBytes(record).empty(); }, 20000));
    SetEnvironmentVariableW(L"VELOTUNE_OPEN_RECORD", nullptr);

    // One start, of the system folder's explorer.exe, given the backup folder with the
    // trailing backslash that the program keeps.
    const std::string line = ReadFileBytes(record);
    ASSERT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
    const std::string self = line.substr(0, line.find('|'));
    const std::string commandLine = line.substr(line.find('|') + 1, line.find("\r\n") - line.find('|') - 1);
    const std::string name = "\\explorer.exe";
    ASSERT_GT(self.size(), name.size());
    EXPECT_EQ(_stricmp(self.substr(self.size() - name.size()).c_str(), name.c_str()), 0) << self;
    const std::string folder = "\"" + ToAnsi(BackupFolder()) + "\\\"";
    ASSERT_GE(commandLine.size(), folder.size()) << commandLine;
    EXPECT_EQ(commandLine.substr(commandLine.size() - folder.size()), folder) << commandLine;
    EXPECT_TRUE(PathExists(BackupFolder()));
    EXPECT_TRUE(program.Running());
}

TEST_F(WindowLinks, PicturesAndLabelsOpenTheMakersPagesInTheBrowser) {
    // Wine opens web addresses with winebrowser.exe from the system folder.
    ASSERT_NE(GetDesktopWindow(), nullptr);
    ToolStandIn standIn(L"winebrowser.exe", OpenStandInExe());
    ASSERT_TRUE(standIn.installed());
    const std::wstring record = Temp() + L"\\browser-record.txt";
    SetEnvironmentVariableW(L"VELOTUNE_OPEN_RECORD", record.c_str());

    Program program(sandbox.Exe(), L"");
    HWND main = StartWindow(program);
    ASSERT_NE(main, nullptr);
    const struct {
        int page;
        int controlId;
        const wchar_t* address;
    } cases[] = {
        {0, kIdImage5 + 0, kHomePageUrl},   {0, kIdImage2 + 0, kSocialPageUrl},
        {0, kIdLabel7 + 0, kSocialPageUrl}, {2, kIdLabelNetworkTweaks, kNetworkTweaksUrl},
        {3, kIdLabel7 + 4, kSocialPageUrl}, {3, kIdImage5 + 4, kHomePageUrl},
    };
    size_t lines = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.controlId);
        ASSERT_TRUE(GoToTab(main, c.page));
        HWND control = ControlOf(main, c.controlId);
        ASSERT_TRUE(IsWindowVisible(control));
        Click(control);
        ++lines;
        std::string text;
        ASSERT_TRUE(WaitUntil(
            [&] {
                text = ReadFileBytes(record);
                return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) >= lines;
            },
            20000));
        // The newest line: the browser was given the address as its one argument.
        const size_t previous = text.rfind('\n', text.size() - 2);
        const std::string last = text.substr(previous == std::string::npos ? 0 : previous + 1);
        EXPECT_NE(last.find("\"" + ToAnsi(c.address) + "\"\r\n"), std::string::npos) << last;
    }
    Sleep(500);
    const std::string text = ReadFileBytes(record);
    EXPECT_EQ(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')), lines) << text;

    // The labels act on the release over them, as the pictures do: a press dragged off
    // opens nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.controlId);
        ASSERT_TRUE(GoToTab(main, c.page));
        PressAndDragOff(GetDlgItem(main, c.controlId));
    }
    Sleep(3000);
    EXPECT_EQ(ReadFileBytes(record), text);
    SetEnvironmentVariableW(L"VELOTUNE_OPEN_RECORD", nullptr);
}
}  // namespace
