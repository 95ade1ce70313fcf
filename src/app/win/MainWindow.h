#pragma once
// FrmMain: the program's one window, built from the layout table: the tab strip with a
// page window per tab (TabPage), and below it the controls every page shares. It turns
// Windows messages into calls of the MainController and carries out the controller's
// requests through the MainView interface.
#include <windows.h>

#include <array>
#include <memory>
#include <string>

#include "app/MainController.h"
#include "app/MainView.h"
#include "app/win/RowControls.h"
#include "app/win/TabPage.h"

class MainWindow : public MainView {
public:
    // A window that is never shown (silent mode) gets no controls: its boxes are plain
    // values, which saves creating some sixty windows that nobody would see.
    MainWindow(HINSTANCE instance, bool withControls);
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Creates the window and its controls, hidden. False when the window cannot exist.
    bool Create();
    void Attach(MainController* controller) { controller_ = controller; }
    // Shows the window, centred on the screen.
    void ShowCentred();
    HWND handle() const { return hwnd_; }

    int GetBox(int box) const override;
    void SetBox(int box, int state) override;
    void LockBox(int box) override;
    void SetOuterSize(int widthTwips, int heightTwips) override;
    void SelectTab(int index) override;
    void SetInfoText(const std::wstring& text) override;
    std::wstring Caption() const override;
    void SetCaption(const std::wstring& caption) override;
    void SetStatusText(const std::wstring& text) override;
    void ShowStatusPanel() override;
    void HideStatusPanel() override;
    void HideWindow() override;
    void ShowMessage(const std::wstring& text) override;
    bool AskYesNo(const std::wstring& text) override;
    bool AskYesNoDefaultNo(const std::wstring& text) override;
    void StartTimer(TimerId id, unsigned milliseconds) override;
    void StopTimer(TimerId id) override;
    void PumpEvents() override;
    void CloseProgram() override;

private:
    template <class Owner>
    friend LRESULT CALLBACK ObjectWindowProc(HWND, UINT, WPARAM, LPARAM);
    void Attached(HWND hwnd);
    void Detached();
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnCreate();
    void OnCommand(int id, int code);
    LRESULT OnNotify(const NMHDR& header);
    LRESULT OnControlColour(HDC dc, HWND control);
    // The window menu's commands of our own; false for the system's, which go on to
    // DefWindowProc. Items and their dialogs are added here.
    bool OnSysCommand(WPARAM command);
    void OnNextControl(WPARAM which, bool isHandle);
    void OnTimer(UINT_PTR id);
    void OnClose();

    // The tab strip and the controls below it, which every page shows.
    void BuildSharedControls();
    void BuildPage(int page);
    // The pages after the first: built once, after the first paint or when one is selected.
    void BuildOtherPages();
    void ShowPage(int page);
    // Where the focus goes when the page that held it goes away.
    HWND FocusAfterPageChange(HWND before, int page) const;
    // The tab strip's display area, where the pages lie, in client pixels.
    RECT PageArea() const;
    // Any control of the window by its identifier, on a page or below the tab strip.
    HWND Control(int id) const;
    HWND StatusLabel() const { return GetDlgItem(Control(kIdStatus), kIdLabelStatus); }

    HINSTANCE instance_;
    bool withControls_;
    std::array<int, kBoxCount> boxes_{};  // the boxes whose controls are not built
    std::array<bool, kBoxCount> locked_{};  // set by policy: disabled once built
    std::array<TabPage, kPageCount> pages_;
    int shownPage_ = -1;
    HWND hwnd_ = nullptr;
    MainController* controller_ = nullptr;
    int dpiX_ = 96;
    int dpiY_ = 96;
    std::unique_ptr<FontSet> fonts_;
    bool shown_ = false;
};
