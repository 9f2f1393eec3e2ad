// The headless backend: composed screen, snapshots through PNG files, the virtual clock.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "platform/platform.h"

namespace {

using namespace qvp;

// Puts red into the high byte, as the surface pixels have it. The RGB macro for a COLORREF has red
// in the low byte: pure red is 0xFF0000 here and 0x0000FF there, so the two must not be mixed.
constexpr uint32_t Rgb(int r, int g, int b) { return (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b); }

// A window class whose windows are filled with the colour kept in their user data.
class SolidWindow : public Window {
public:
    // Paints the whole client area and leaves other messages to the base class. The brush belongs
    // to this call and is deleted once the fill is done.
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override
    {
        if (msg != WM_PAINT) return Window::WindowProc(msg, wp, lp);
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd(), &ps);
        RECT rc;
        GetClientRect(hwnd(), &rc);
        HBRUSH b = CreateSolidBrush(static_cast<COLORREF>(GetWindowLongPtr(hwnd(), GWLP_USERDATA)));
        FillRect(dc, &rc, b);
        DeleteObject(reinterpret_cast<HGDIOBJ>(b));
        EndPaint(hwnd(), &ps);
        return 0;
    }
};

class BackendHeadless : public ::testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASS wc;
        // The class outlives a single test, so it is registered just the first time.
        if (!GetClassInfo(nullptr, "BackendSolid", &wc)) {
            wc.lpszClassName = "BackendSolid";
            wc.factory = [] { return std::make_unique<SolidWindow>(); };
            ASSERT_NE(RegisterClass(&wc), 0);
        }
        ASSERT_TRUE(headless::ConfigureScreen(320, 240, 24));
    }
    void TearDown() override
    {
        for (HWND h : made_) DestroyWindow(h);
        // Handles what destroying the windows left in the queue before the screen under them is
        // replaced.
        headless::RunUntilIdle();
        headless::ConfigureScreen(1024, 768, 24);
    }
    // Takes screen coordinates, since the window is a popup without a parent. The colour is stored
    // before the window is shown, so that the first paint already finds it, and the handle is kept
    // for TearDown to destroy.
    HWND Solid(RECT r, COLORREF colour, DWORD exStyle = 0)
    {
        HWND h = CreateWindowEx(exStyle, "BackendSolid", "", WS_POPUP, r.left, r.top, RectWidth(r), RectHeight(r),
                                nullptr, nullptr, nullptr, nullptr);
        SetWindowLongPtr(h, GWLP_USERDATA, static_cast<LONG_PTR>(colour));
        ShowWindow(h, SW_SHOW);
        made_.push_back(h);
        return h;
    }
    std::vector<HWND> made_;
};

TEST_F(BackendHeadless, TheScreenIsComposedBottomToTop)
{
    // Created first, so just the topmost style can keep it in front. Point (20, 20) lies in this
    // window and in the lower one, (50, 50) in the lower one alone and (80, 80) in both of the
    // others.
    HWND pinned = Solid({0, 0, 40, 40}, RGB(0, 0, 255), WS_EX_TOPMOST);
    HWND lower = Solid({10, 10, 110, 110}, RGB(255, 0, 0));
    HWND upper = Solid({60, 60, 160, 160}, RGB(0, 255, 0));
    headless::RunUntilIdle();
    std::optional<Surface> screen = headless::ScreenImage();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->width(), 320);
    EXPECT_EQ(screen->pixel(20, 20), Rgb(0, 0, 255));   // topmost above a later window
    EXPECT_EQ(screen->pixel(50, 50), Rgb(255, 0, 0));
    EXPECT_EQ(screen->pixel(80, 80), Rgb(0, 255, 0));   // the later window is on top
    const COLORREF desk = GetSysColor(COLOR_DESKTOP);
    EXPECT_EQ(screen->pixel(300, 200), Rgb(GetRValue(desk), GetGValue(desk), GetBValue(desk)));

    // Point (80, 80) must now change hands, and (5, 5), which this window does not reach, must
    // lose the blue of the hidden one. No messages are run before the new image is taken.
    BringWindowToTop(lower);
    ShowWindow(pinned, SW_HIDE);
    screen = headless::ScreenImage();
    EXPECT_EQ(screen->pixel(80, 80), Rgb(255, 0, 0));
    EXPECT_NE(screen->pixel(5, 5), Rgb(0, 0, 255));
    (void)upper;
}

TEST_F(BackendHeadless, SnapshotsRoundTripThroughPng)
{
    // 100 by 70 pixels, so (50, 35) in the window's own picture is its centre.
    HWND h = Solid({30, 20, 130, 90}, RGB(12, 200, 99));
    headless::RunUntilIdle();
    const std::filesystem::path dir = std::filesystem::temp_directory_path();
    const std::string windowPng = (dir / "qvp_backend_window.png").string();
    const std::string screenPng = (dir / "qvp_backend_screen.png").string();
    ASSERT_TRUE(headless::SaveWindowPng(h, windowPng.c_str()));
    ASSERT_TRUE(headless::SaveScreenPng(screenPng.c_str()));
    std::optional<Surface> window = LoadPng(windowPng.c_str());
    std::optional<Surface> screen = LoadPng(screenPng.c_str());
    ASSERT_TRUE(window && screen);
    EXPECT_EQ(window->width(), 100);
    EXPECT_EQ(window->height(), 70);
    EXPECT_EQ(window->pixel(50, 35), Rgb(12, 200, 99));
    const std::optional<Surface> live = headless::ScreenImage();
    ASSERT_EQ(screen->width(), live->width());
    // A grid of every seventh pixel crosses the window and the desktop without comparing the full
    // screen.
    for (int y = 0; y < live->height(); y += 7) {
        for (int x = 0; x < live->width(); x += 7) ASSERT_EQ(screen->pixel(x, y), live->pixel(x, y)) << x << "," << y;
    }
    // Neither an unknown handle nor a folder that does not exist may be reported as saved.
    EXPECT_FALSE(headless::SaveWindowPng(reinterpret_cast<HWND>(uintptr_t{0x9999}), windowPng.c_str()));
    EXPECT_FALSE(headless::SaveWindowPng(h, "/no/such/dir/x.png"));
    std::remove(windowPng.c_str());
    std::remove(screenPng.c_str());
}

TEST_F(BackendHeadless, TheClockMovesOnlyWhenTold)
{
    EXPECT_TRUE(IsHeadlessBackend());
    const uint64_t t = headless::Now();
    // Handling messages takes no virtual time. After that 25 ms are set directly and 5 ms pass in
    // the wait, 30 in all, and both ways of reading the clock agree.
    headless::RunUntilIdle();
    EXPECT_EQ(headless::Now(), t);
    headless::MoveClock(25);
    EXPECT_EQ(GetTickCount64(), t + 25);
    WaitMilliseconds(5);
    EXPECT_EQ(headless::Now(), t + 30);
}

}  // namespace
