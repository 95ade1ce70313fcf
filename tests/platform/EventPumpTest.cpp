// The event pump: it processes what waits in the queue, leaves the quit request for the
// message loop, and moves the focus on Tab in a window that holds its controls like a
// dialog box, as the message loop does.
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
    HWND Button(int id, int top) {
        return CreateWindowExW(0, L"BUTTON", L"b", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, top, 80,
                               20, window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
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
}  // namespace
