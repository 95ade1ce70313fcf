#pragma once
// The narrow interface through which the program's logic talks to its main window.
// The Win32 window implements it; the logic tests use a recording double.
#include <string>

#include "app/Boxes.h"

// The window's two timers.
enum class TimerId : unsigned { Timer1 = 1, DoTheWork = 2 };
constexpr unsigned kTimer1Interval = 2000;
constexpr unsigned kDoTheWorkInterval = 100;

class MainView {
public:
    virtual ~MainView() = default;

    // A check box by its place in kBoxes: 1 ticked, 0 unticked. Setting a box from
    // here never counts as a change that the user made, so nothing is saved.
    virtual int GetBox(int box) const = 0;
    virtual void SetBox(int box, int state) = 0;
    // A box set by the administrator's policy: shown as it is set and disabled, so the
    // user cannot change it.
    virtual void LockBox(int box) = 0;

    virtual void SetOuterSize(int widthTwips, int heightTwips) = 0;
    // Selects a tab of the tab strip by its index and shows its page.
    virtual void SelectTab(int index) = 0;
    // Replaces the whole text of the description panel.
    virtual void SetInfoText(const std::wstring& text) = 0;
    virtual std::wstring Caption() const = 0;
    virtual void SetCaption(const std::wstring& caption) = 0;

    virtual void SetStatusText(const std::wstring& text) = 0;
    // Shows the status panel centred on the window, above every other control.
    virtual void ShowStatusPanel() = 0;
    virtual void HideStatusPanel() = 0;
    virtual void HideWindow() = 0;

    // Message boxes with the program's title and no icon.
    virtual void ShowMessage(const std::wstring& text) = 0;
    virtual bool AskYesNo(const std::wstring& text) = 0;
    // The same with No as the default button, for questions whose yes changes the PC.
    virtual bool AskYesNoDefaultNo(const std::wstring& text) = 0;

    virtual void StartTimer(TimerId id, unsigned milliseconds) = 0;
    virtual void StopTimer(TimerId id) = 0;
    // Lets pending window messages be processed.
    virtual void PumpEvents() = 0;
    // Closes every window of the program; the message loop then ends.
    virtual void CloseProgram() = 0;
};
