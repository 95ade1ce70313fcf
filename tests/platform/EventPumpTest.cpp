// The event pump: it processes what waits in the queue, leaves the quit request for the
// message loop, moves the focus on Tab in a window that holds its controls like a dialog
// box, as the message loop does, and in its throttled form runs at most once in 10 ms.
#include <gtest/gtest.h>
#include <windows.h>

#include "platform/EventPump.h"

namespace {
int received = 0;

LRESULT CALLBACK CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_APP) ++received;
    return DefWindowProcW(window, message, wParam, lParam);
}

class DoEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASSEXW wc = {};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = CountingProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"VelotunePumpTest";
        RegisterClassExW(&wc);  // fails harmlessly once registered
        window_ = CreateWindowExW(WS_EX_CONTROLPARENT, wc.lpszClassName, L"pump", WS_OVERLAPPED, 0, 0, 200, 100,
                                  nullptr, nullptr, wc.hInstance, nullptr);
        ASSERT_NE(window_, nullptr);
        received = 0;
    }
    void TearDown() override {
        if (window_) DestroyWindow(window_);
        DoEvents();
    }
    HWND Button(int id, int top, HWND parent = nullptr) {
        return CreateWindowExW(0, L"BUTTON", L"b", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, top, 80, 20,
                               parent ? parent : window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                               GetModuleHandleW(nullptr), nullptr);
    }

    HWND window_ = nullptr;
};

TEST_F(DoEventsTest, ProcessesWhatWaitsAndLeavesTheQuitRequest) {
    for (int i = 0; i < 3; ++i) PostMessageW(window_, WM_APP, 0, 0);
    PostQuitMessage(7);
    DoEvents();
    EXPECT_EQ(received, 3);
    MSG msg;
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 7u);
}

TEST_F(DoEventsTest, TabMovesTheFocusInAWindowThatHoldsItsControlsLikeADialog) {
    HWND first = Button(1, 0);
    HWND second = Button(2, 30);
    SetFocus(first);
    ASSERT_EQ(GetFocus(), first);
    PostMessageW(first, WM_KEYDOWN, VK_TAB, 1);
    DoEvents();
    EXPECT_EQ(GetFocus(), second);
}

TEST_F(DoEventsTest, ACharacterForAControlOfAHiddenPageIsNoDialogKey) {
    // A page (a control parent within the window) hidden after a key's press, with the
    // character of that press still waiting for one of its buttons: the dialog manager
    // would search the shown controls for it without end.
    HWND page = CreateWindowExW(WS_EX_CONTROLPARENT, L"VelotunePumpTest", L"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 60,
                                window_, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(page, nullptr);
    HWND button = Button(3, 0, page);
    Button(4, 70);
    ShowWindow(page, SW_HIDE);
    PostMessageW(button, WM_CHAR, L' ', 1);
    PostMessageW(window_, WM_APP, 0, 0);
    DoEvents();
    EXPECT_EQ(received, 1) << "the pump went on past the character";
}

TEST_F(DoEventsTest, TheThrottledPumpRunsAtMostOnceIn10Ms) {
    DoEventsEvery10Ms();
    Sleep(30);
    PostMessageW(window_, WM_APP, 0, 0);
    DoEventsEvery10Ms();
    EXPECT_EQ(received, 1) << "the first call after a pause pumps";
    PostMessageW(window_, WM_APP, 0, 0);
    DoEventsEvery10Ms();
    EXPECT_EQ(received, 1) << "a call right after it leaves the queue alone";
    Sleep(30);
    DoEventsEvery10Ms();
    EXPECT_EQ(received, 2) << "10 ms later the waiting message is processed";
}
}  // namespace
