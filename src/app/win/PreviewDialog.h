#pragma once
// "Preview Changes...": the window menu's item and its modal dialog. The dialog lists, for
// the ticked categories, what "Apply Tweaks" would write against what the PC holds; it
// writes nothing.
#include <windows.h>

#include <functional>
#include <vector>

#include "app/ResultRow.h"

// The window menu's command (below 0xF000, low four bits clear, as the system asks).
constexpr UINT kSysCmdPreviewChanges = 0x0110;

// Puts "&Preview Changes..." into the window's system menu, before its separator.
void AddPreviewMenuItem(HWND window);

class PreviewDialog {
public:
    // Shows the dialog over owner until the user closes it; the "Show unchanged" box
    // only filters the rows given.
    static void Show(HINSTANCE instance, HWND owner, HFONT font, const std::vector<ResultRow>& rows);

private:
    PreviewDialog(HWND owner, HFONT font, const std::vector<ResultRow>& rows)
        : owner_(owner), font_(font), rows_(rows) {}
    template <class Owner>
    friend LRESULT CALLBACK ObjectWindowProc(HWND, UINT, WPARAM, LPARAM);
    void Attached(HWND hwnd);
    void Detached();
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnCreate();
    void OnCommand(int id);
    void Fill();
    void CopyRows() const;
    void RunModalLoop();
    int Scale(int pixels) const { return MulDiv(pixels, dpi_, 96); }

    HWND owner_;
    HFONT font_;
    const std::vector<ResultRow>& rows_;
    std::vector<ResultRow> shown_;
    HWND hwnd_ = nullptr;
    HWND list_ = nullptr;
    int dpi_ = 96;
    bool done_ = false;
};
