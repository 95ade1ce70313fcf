// Shows each page of the real window in turn for scripts/screenshots: starts the program
// from a sandbox copy, answers the first start's backup notice, selects every tab with
// the arrow keys (and, on the tweak pages, moves the mouse over a box so that the panel
// explains it), then tells the script "pageN.ready" in the handshake folder and waits
// for "pageN.done" before it goes on.
//   screenshot_driver.exe <handshake folder>
#include "../Driver.h"
#include "../Registry.h"

#include <commctrl.h>

#include <cstdio>

#include "app/pages/ControlIds.h"

namespace {
// The box each tweak page explains in its screenshot, by its place in kBoxes.
constexpr int kExplainedBox[4] = {-1, kFirstGeneralBox + 9, kFirstNetworkBox + 2, kFirstVisualBox + 1};

void Explain(HWND main, int box) {
    HWND control = Box(main, box);
    HWND info = ControlOf(main, kIdTextInfo);
    const std::wstring before = WindowText(info);
    RECT client;
    GetClientRect(control, &client);
    PostMessageW(control, WM_MOUSEMOVE, 0, MAKELPARAM(client.right / 2, client.bottom / 2));
    WaitUntil([&] { return WindowText(info) != before; }, 5000);
}

bool Handshake(const std::wstring& folder, int page) {
    const std::wstring ready = folder + L"\\page" + std::to_wstring(page) + L".ready";
    const std::wstring done = folder + L"\\page" + std::to_wstring(page) + L".done";
    WriteFileBytes(ready, "ready");
    return WaitUntil([&] { return PathExists(done); }, 120000);
}
}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        fwprintf(stderr, L"usage: screenshot_driver <handshake folder>\n");
        return 2;
    }
    const std::wstring folder = argv[1];
    // A realistic user key, so the Visual description names one as on a real PC.
    UserKey user;
    Sandbox sandbox;
    Program program(sandbox.Exe(), L"");
    if (!program.started()) return 3;

    // The first start in a fresh prefix writes the backup and says so.
    HWND main = nullptr;
    WaitUntil(
        [&] {
            if (HWND notice = program.WaitForMessageBox(200)) Press(notice, IDOK);
            main = program.WaitForMainWindow(200);
            return main != nullptr || !program.Running();
        },
        60000);
    if (!main) return 4;
    Sleep(1000);

    for (int page = 0; page < 4; ++page) {
        if (!GoToTab(main, page)) return 5;
        if (kExplainedBox[page] >= 0) Explain(main, kExplainedBox[page]);
        Sleep(700);
        if (!Handshake(folder, page)) return 6;
    }
    PostMessageW(main, WM_CLOSE, 0, 0);
    return program.WaitForExit(10000) ? 0 : 7;
}
