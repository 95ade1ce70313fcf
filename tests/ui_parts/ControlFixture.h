#pragma once
// A real parent window for the owner-drawn controls: it records every WM_COMMAND it
// receives, answers WM_CTLCOLORBTN / WM_CTLCOLORSTATIC with a known brush, so a test can
// tell the parent's background from what a control drew, and paints the gradient
// buttons in WM_DRAWITEM as the window's parents do.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <vector>

#include "app/win/GdiHolders.h"

struct Command {
    int id;
    int code;
    HWND from;
};

// A message sent straight to a control, as the system would deliver it.
struct Input {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class ControlFixture : public ::testing::Test {
protected:
    static constexpr COLORREF kBackground = RGB(0x00, 0xFF, 0x00);

    void SetUp() override;
    void TearDown() override;

    static void Send(HWND control, const std::vector<Input>& inputs);
    static void PumpMessages();

    // The control painted through WM_PRINTCLIENT into a 32-bit bitmap, as 0x00RRGGBB
    // values, top row first.
    static std::vector<uint32_t> Print(HWND control, int& width, int& height);

    HWND parent_ = nullptr;
    static std::vector<Command> commands_;
    static HBRUSH backgroundBrush_;

private:
    static LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};

// Input messages with the key and mouse data the system would give.
LPARAM Point(int x, int y);
constexpr LPARAM kKeyFirst = 0x00000001;   // first key-down, not a repeat
constexpr LPARAM kKeyRepeat = 0x40000001;  // auto-repeat of a key held down
constexpr LPARAM kKeyRelease = LPARAM(0xC0000001);
