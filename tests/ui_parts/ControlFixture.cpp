/*
 * Gives control tests a hidden parent window. SetUp registers the parent class and the picture
 * control, creates the shared background brush once, clears the command log and creates the
 * parent. ParentProc logs every WM_COMMAND into the static commands_, answers colour requests with
 * the shared brush and paints gradient buttons. Send delivers inputs directly to a control. Print
 * renders a control's client area into a top-down 32-bit bitmap and returns its pixels as
 * 0x00RRGGBB.
 */
#include "ControlFixture.h"

#include "app/win/GradientButton.h"
#include "app/win/Pictures.h"

// Static because the window procedure is a free callback with no fixture instance to reach.
std::vector<Command> ControlFixture::commands_;
HBRUSH ControlFixture::backgroundBrush_ = nullptr;

namespace {
constexpr wchar_t kParentClass[] = L"VelotuneTestParent";
}

// Going through short and then WORD keeps negative coordinates as their low 16 bits: Point(-1, 2)
// gives a low word of 0xFFFF and a high word of 2.
LPARAM Point(int x, int y) {
    return MAKELPARAM(static_cast<WORD>(static_cast<short>(x)), static_cast<WORD>(static_cast<short>(y)));
}

LRESULT CALLBACK ControlFixture::ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    // The control's id is in the low word, the notification code in the high word and the
    // control's handle in lParam.
    case WM_COMMAND: commands_.push_back({LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)}); return 0;
    case WM_CTLCOLORBTN:
    // Controls fill their background with the shared brush, so printed pixels can be compared with
    // kBackground.
    case WM_CTLCOLORSTATIC: return reinterpret_cast<LRESULT>(backgroundBrush_);
    case WM_DRAWITEM:
        // As the window's own parents do: the gradient buttons' faces are theirs to paint.
        return DrawGradientButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

void ControlFixture::SetUp() {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = ParentProc;
    wc.hInstance = instance;
    wc.lpszClassName = kParentClass;
    RegisterClassExW(&wc);  // fails harmlessly once registered
    ASSERT_TRUE(RegisterPictureControl(instance));
    // Created only once and kept for every later test, because ParentProc hands out the same
    // handle.
    if (!backgroundBrush_) backgroundBrush_ = CreateSolidBrush(kBackground);
    // Cleared before the parent exists so that commands logged by an earlier test are not seen.
    commands_.clear();
    parent_ = CreateWindowExW(0, kParentClass, L"controls", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 400, 300,
                              nullptr, nullptr, instance, nullptr);
    ASSERT_NE(parent_, nullptr);
    // Left hidden: the controls get their input sent straight to them, and a shown
    // top-level window takes Wine seconds to destroy when no window manager runs.
    PumpMessages();
}

void ControlFixture::TearDown() {
    if (parent_) DestroyWindow(parent_);
    // Handles what destruction posted, so none of it reaches the next test's window.
    PumpMessages();
}

void ControlFixture::Send(HWND control, const std::vector<Input>& inputs) {
    // SendMessageW is synchronous, so every input has been handled, in order, when Send returns.
    for (const Input& input : inputs) SendMessageW(control, input.message, input.wParam, input.lParam);
}

void ControlFixture::PumpMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// Sets width and height from the client rectangle, whose left and top are 0, before any failure,
// so the sizes are set even when the result is empty.
std::vector<uint32_t> ControlFixture::Print(HWND control, int& width, int& height) {
    RECT client;
    GetClientRect(control, &client);
    width = client.right;
    height = client.bottom;
    std::vector<uint32_t> pixels;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height makes the bitmap top-down: pixel (x, y) sits at index y * width + x.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    MemoryDc dc(nullptr);
    GdiObject<HBITMAP> bitmap(CreateDIBSection(dc.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!dc || !bitmap || !bits) {
        ADD_FAILURE() << "no bitmap to print into";
        return pixels;
    }
    SelectedObject selected(dc.Get(), bitmap.Get());
    SendMessageW(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.Get()), PRF_CLIENT);
    // Flushes any drawing GDI has queued before the bits are read.
    GdiFlush();
    const auto* data = static_cast<const uint32_t*>(bits);
    pixels.assign(data, data + static_cast<size_t>(width) * height);
    // Clears the top byte so that comparisons see only the colour, whatever painting left there.
    for (uint32_t& pixel : pixels) pixel &= 0x00FFFFFF;
    return pixels;
}
