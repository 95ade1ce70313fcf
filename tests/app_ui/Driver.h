#pragma once
// Drives the real program from outside, as a user would: starts velotune.exe from a
// copy in a folder of its own, finds its window and controls, clicks, presses keys,
// answers its message boxes and reads back what they show.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include <shlobj.h>

#include "TempFolder.h"

// The built program and the recording stand-ins of the shutdown tool and of the
// shell's folder window.
std::wstring VelotuneExe();
std::wstring ShutdownStandInExe();
std::wstring OpenStandInExe();

// Polls until the condition holds or the time is up. True when it held.
bool WaitUntil(const std::function<bool()>& condition, DWORD milliseconds = 10000);

// A folder with a copy of velotune.exe, so that settings.ini beside it is the test's own.
class Sandbox {
public:
    Sandbox();
    const std::wstring& Exe() const { return exe_; }
    std::wstring Settings() const { return folder_ / L"settings.ini"; }
    std::wstring Path(const std::wstring& name) const { return folder_ / name; }

private:
    TempFolder folder_;
    std::wstring exe_;
};

// One run of the program, ended when the object goes if it has not ended by itself.
class Program {
public:
    // The command line is the program's path in double quotes (or, with quoteName false,
    // as it stands), a blank and the arguments.
    Program(const std::wstring& exe, const std::wstring& arguments, bool quoteName = true);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool started() const { return process_ != nullptr; }
    DWORD id() const { return processId_; }
    // True when the program has ended within the time; its exit code goes to *code.
    bool WaitForExit(DWORD milliseconds, DWORD* code = nullptr);
    bool Running() const;

    // The program's visible main window, waiting for it to appear and to answer messages.
    HWND WaitForMainWindow(DWORD milliseconds = 20000);
    // A message box of the program, waiting for it to appear.
    HWND WaitForMessageBox(DWORD milliseconds = 20000);
    // Every visible top-level window of the program at this moment.
    std::vector<HWND> VisibleWindows() const;

private:
    HANDLE process_ = nullptr;
    DWORD processId_ = 0;
};

std::wstring WindowText(HWND window);
std::wstring ClassName(HWND window);

// The text of a message box, its title, whether it shows an icon, and its buttons.
std::wstring MessageBoxText(HWND dialog);
bool MessageBoxHasIcon(HWND dialog);
bool HasButton(HWND dialog, int id);
// Presses a button of a message box (IDOK, IDYES, IDNO).
void Press(HWND dialog, int id);

// A user's click with the left mouse button in the middle of a control.
void Click(HWND control);
// The same with the right mouse button.
void RightClick(HWND control);
// The left button pressed in the middle of a control and released beside it, off it.
void PressAndDragOff(HWND control);
// The space bar pressed and released over a control.
void SpaceBar(HWND control);
// The control that has the keyboard focus in the program's user-interface thread.
HWND FocusOf(HWND window);

// A check box's state: 1 ticked, 0 unticked.
int Checked(HWND box);

// The real mouse (SendInput) moved to the middle of a control, as a user moves it.
// Moves the real mouse to the middle of the control, or `offsetX` pixels right of it.
bool MoveMouseOver(HWND control, int offsetX = 0);
// Moves the mouse over the control and waits until the condition holds, moving it there
// again every second meanwhile: a move can be undone by a late event of the move before it
// (seen once in a full run: the panel kept the box the mouse came from for ten seconds).
bool HoverUntil(HWND control, const std::function<bool()>& condition, DWORD milliseconds = 10000);

// The main window's tab strip: the selected tab, and a move to a tab with the arrow
// keys, as a user on the tab strip would (a tab's place cannot be asked for from
// another process). True when the tab is selected afterwards.
int CurrentTab(HWND main);
bool GoToTab(HWND main, int index);
// A control of the main window by its identifier, wherever it stands: on a page or
// below the tab strip.
HWND ControlOf(HWND main, int id);
// A check box of the main window by its place in kBoxes, and dcButton<number>.
HWND Box(HWND main, int box);
HWND DcButton(HWND main, int number);

// The backup file of the prefix: C:\ProgramData\Corvalen\Velotune\VLT_Backup.reg.
std::wstring BackupFolder();
std::wstring BackupFile();
