// "Preview Changes...": opened from the window menu by its keys, what it lists, and how it
// closes, driven in the real window.
#include "Fixture.h"

#include <commctrl.h>

namespace {

using WindowPreview = ProgramFixture;

HWND FindPreview(const Program& program) {
    for (HWND window : program.VisibleWindows())
        if (WindowText(window) == L"Preview Changes") return window;
    return nullptr;
}

HWND ChildOfClass(HWND parent, const wchar_t* cls) { return FindWindowExW(parent, nullptr, cls, nullptr); }

int ItemCount(HWND list) { return static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)); }

// Ctrl+C typed on the real keyboard (the program reads the Ctrl key's state).
void TypeCtrlC() {
    INPUT keys[4] = {};
    const WORD codes[4] = {VK_CONTROL, 'C', 'C', VK_CONTROL};
    for (int i = 0; i < 4; ++i) {
        keys[i].type = INPUT_KEYBOARD;
        keys[i].ki.wVk = codes[i];
        keys[i].ki.dwFlags = i < 2 ? 0 : KEYEVENTF_KEYUP;
    }
    SendInput(4, keys, sizeof(INPUT));
}

std::wstring ClipboardText() {
    std::wstring text;
    if (!OpenClipboard(nullptr)) return text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const wchar_t* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = chars;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

void PostKey(HWND window, UINT key) {
    PostMessageW(window, WM_KEYDOWN, key, 1);
    PostMessageW(window, WM_KEYUP, key, 1 | (1u << 30) | (1u << 31));
}

TEST_F(WindowPreview, AltSpaceThenPListsWhatApplyWouldChangeCtrlCCopiesEscCloses) {
    SaveCategories({3});  // Visual only, every box unticked
    // One value already as the unticked box writes it: unchanged, so hidden at first.
    ASSERT_TRUE(SetString(HKEY_USERS, DesktopKey(), L"DragFullWindows", L"1"));
    Program program(sandbox.Exe(), L"");
    HWND main = program.WaitForMainWindow();
    ASSERT_NE(main, nullptr);

    // Alt+Space opens the window menu; P chooses "&Preview Changes...".
    PostMessageW(main, WM_SYSCOMMAND, SC_KEYMENU, L' ');
    Sleep(300);
    PostMessageW(main, WM_CHAR, L'p', 1);
    HWND preview = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (preview = FindPreview(program)) != nullptr; }, 10000));
    EXPECT_FALSE(IsWindowEnabled(main)) << "modal: the main window waits";

    HWND list = ChildOfClass(preview, WC_LISTVIEWW);
    ASSERT_NE(list, nullptr);
    // 13 Visual values, none there yet but DragFullWindows.
    EXPECT_EQ(ItemCount(list), 12);
    bool foundSummary = false;
    for (HWND child = GetWindow(preview, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        foundSummary = foundSummary || WindowText(child) == L"12 values would change, 0 commands would run";
    EXPECT_TRUE(foundSummary);

    HWND showAll = nullptr;
    for (HWND child = GetWindow(preview, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (WindowText(child) == L"Show unchanged") showAll = child;
    ASSERT_NE(showAll, nullptr);
    Click(showAll);
    EXPECT_TRUE(WaitUntil([&] { return ItemCount(list) == 13; }, 5000));

    // Ctrl+C: a header line and one line per row shown, columns split by tabs.
    if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        CloseClipboard();
    }
    // The keys go to the foreground window's focus, which must be one of the dialog's
    // controls. (A real click would do too, but the list view's drag detection after a
    // click swallows keys typed before the button is seen to come up.)
    ASSERT_TRUE(WaitUntil([&] {
        if (GetForegroundWindow() != preview) SetForegroundWindow(preview);
        return GetForegroundWindow() == preview && IsChild(preview, FocusOf(preview));
    }, 5000));
    TypeCtrlC();
    std::wstring copied;
    EXPECT_TRUE(WaitUntil([&] { return !(copied = ClipboardText()).empty(); }, 5000));
    EXPECT_EQ(copied.rfind(L"Tweak\tRegistry value or command\tNow\tAfter Apply\tOn this Windows\r\n", 0), 0u)
        << copied;
    size_t lines = 0;
    for (size_t at = copied.find(L"\r\n"); at != std::wstring::npos; at = copied.find(L"\r\n", at + 2)) ++lines;
    EXPECT_EQ(lines, 14u) << "the header and the 13 rows shown";
    EXPECT_NE(copied.find(L"\\Control Panel\\Desktop\\DragFullWindows\t\"1\"\t\"1\"\t\r\n"), std::wstring::npos);

    // Nothing was written by looking.
    EXPECT_FALSE(ReadDword(HKEY_USERS, DwmKey(), L"CompositionPolicy").has_value());

    PostKey(list, VK_ESCAPE);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(preview); }, 5000));
    EXPECT_TRUE(IsWindowEnabled(main));
    EXPECT_TRUE(program.Running());
    PostMessageW(main, WM_CLOSE, 0, 0);
    DWORD code = 99;
    EXPECT_TRUE(program.WaitForExit(10000, &code));
    EXPECT_EQ(code, 0u);
}

}  // namespace
