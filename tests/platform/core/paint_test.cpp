// The painting flow and its pixels: update rectangles, erasing, parent before child,
// clipping of children and siblings, and scrolling by blit.
#include "core_fixture.h"

namespace coretest {

namespace {

constexpr uint32_t Rgb(int r, int g, int b) { return (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b); }
constexpr COLORREF Ref(uint32_t rgb) { return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// Fills the paint rectangle with one colour.
std::optional<LRESULT> PaintWith(HWND h, UINT m, uint32_t colour)
{
    if (m != WM_PAINT) return std::nullopt;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    RECT all{-1000, -1000, 1000, 1000};  // far beyond the window: the clip must hold it in
    HBRUSH b = CreateSolidBrush(Ref(colour));
    FillRect(dc, &all, b);
    DeleteObject(reinterpret_cast<HGDIOBJ>(b));
    EndPaint(h, &ps);
    return 0;
}

}  // namespace

class CorePaint : public CoreFixture {
protected:
    uint32_t PixelAt(HWND top, int x, int y)
    {
        std::optional<Surface> s = headless::WindowImage(top);
        return s ? s->pixel(x, y) : 0xFFFFFFFF;
    }
};

TEST_F(CorePaint, BeginPaintHandsOutTheUpdateRectAndErasesWhenAsked)
{
    HWND top = Top("t", WS_POPUP | WS_VISIBLE, {0, 0, 200, 100});
    headless::RunUntilIdle();
    RECT painted{};
    BOOL fErase = -1;
    Hook(top, [&](UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m != WM_PAINT) return std::nullopt;
        PAINTSTRUCT ps;
        BeginPaint(top, &ps);
        painted = ps.rcPaint;
        fErase = ps.fErase;
        EndPaint(top, &ps);
        return 0;
    });
    ClearLog();
    RECT a{10, 10, 20, 20}, b{50, 30, 60, 40};
    InvalidateRect(top, &a, FALSE);
    InvalidateRect(top, &b, FALSE);
    RECT upd;
    EXPECT_TRUE(GetUpdateRect(top, &upd, FALSE));
    headless::RunUntilIdle();
    EXPECT_TRUE(EqualRect(&painted, &(const RECT&)RECT{10, 10, 60, 40}));
    EXPECT_TRUE(Kinds(top, {WM_ERASEBKGND}).empty());
    EXPECT_EQ(Kinds(top, {WM_PAINT}).size(), 1u);
    EXPECT_FALSE(GetUpdateRect(top, &upd, FALSE));

    ClearLog();
    InvalidateRect(top, nullptr, TRUE);
    headless::RunUntilIdle();
    EXPECT_EQ(Kinds(top, {WM_ERASEBKGND, WM_PAINT}), (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND}));
    EXPECT_EQ(fErase, FALSE);  // the class brush erased it
    EXPECT_EQ(PixelAt(top, 100, 50), Rgb(255, 255, 255));  // COLOR_WINDOW of the classic scheme

    // Validated before the loop ran: no paint at all. UpdateWindow paints at once.
    ClearLog();
    InvalidateRect(top, nullptr, FALSE);
    ValidateRect(top, nullptr);
    headless::RunUntilIdle();
    EXPECT_TRUE(Kinds(top, {WM_PAINT}).empty());
    InvalidateRect(top, &a, FALSE);
    UpdateWindow(top);
    EXPECT_EQ(Kinds(top, {WM_PAINT}).size(), 1u);
}

TEST_F(CorePaint, AHandlerThatNeverBeginsPaintIsNotAskedForever)
{
    HWND top = Top("t");
    Hook(top, [](UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> { return m == WM_PAINT ? std::optional<LRESULT>(0) : std::nullopt; });
    headless::RunUntilIdle();
    ClearLog();
    InvalidateRect(top, nullptr, FALSE);
    EXPECT_EQ(headless::RunUntilIdle(), 1);
}

TEST_F(CorePaint, ChildrenPaintIntoTheTopLevelSurfaceClippedToThemselves)
{
    HWND top = Top("t", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, {0, 0, 200, 100});
    HWND child = Child(top, 1, {20, 20, 60, 60});
    HWND over = Child(top, 2, {50, 20, 90, 60}, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS);
    SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);  // child above the overlapping sibling
    Hook(top, [&](UINT m, WPARAM, LPARAM) { return PaintWith(top, m, Rgb(10, 20, 30)); });
    Hook(child, [&](UINT m, WPARAM, LPARAM) { return PaintWith(child, m, Rgb(200, 0, 0)); });
    Hook(over, [&](UINT m, WPARAM, LPARAM) { return PaintWith(over, m, Rgb(0, 0, 200)); });
    InvalidateRect(top, nullptr, TRUE);
    headless::RunUntilIdle();
    EXPECT_EQ(PixelAt(top, 5, 5), Rgb(10, 20, 30));
    EXPECT_EQ(PixelAt(top, 30, 30), Rgb(200, 0, 0));
    EXPECT_EQ(PixelAt(top, 55, 30), Rgb(200, 0, 0));  // WS_CLIPSIBLINGS keeps `over` off the part under `child`
    EXPECT_EQ(PixelAt(top, 70, 30), Rgb(0, 0, 200));
    EXPECT_EQ(PixelAt(top, 100, 30), Rgb(10, 20, 30));

    // WS_CLIPCHILDREN: repainting only the parent leaves the children's pixels alone.
    Hook(top, [&](UINT m, WPARAM, LPARAM) { return PaintWith(top, m, Rgb(0, 99, 0)); });
    ClearLog();
    InvalidateRect(top, nullptr, FALSE);
    headless::RunUntilIdle();
    EXPECT_TRUE(Kinds(child, {WM_PAINT}).empty());
    EXPECT_EQ(PixelAt(top, 5, 5), Rgb(0, 99, 0));
    EXPECT_EQ(PixelAt(top, 30, 30), Rgb(200, 0, 0));

    // Moving a child away exposes what it covered; the parent repaints it.
    MoveWindow(child, 120, 20, 40, 40, TRUE);
    headless::RunUntilIdle();
    EXPECT_EQ(PixelAt(top, 30, 30), Rgb(0, 99, 0));
    EXPECT_EQ(PixelAt(top, 130, 30), Rgb(200, 0, 0));
}

TEST_F(CorePaint, WindowDCsDrawTheFrameAndClientDCsDoNot)
{
    HWND top = Top("t", WS_POPUP | WS_VISIBLE, {0, 0, 100, 80}, WS_EX_CLIENTEDGE);
    headless::RunUntilIdle();
    const uint32_t edge = PixelAt(top, 0, 0);
    HDC dc = GetDC(top);
    ASSERT_TRUE(dc);
    RECT all{-10, -10, 200, 200};
    HBRUSH b = CreateSolidBrush(RGB(1, 2, 3));
    FillRect(dc, &all, b);
    EXPECT_EQ(ReleaseDC(top, dc), 1);
    EXPECT_EQ(ReleaseDC(top, dc), 0);  // not twice
    EXPECT_EQ(PixelAt(top, 0, 0), edge);
    EXPECT_EQ(PixelAt(top, 2, 2), Rgb(1, 2, 3));  // the client starts inside the 2-pixel edge
    HDC wdc = GetWindowDC(top);
    FillRect(wdc, &all, b);
    ReleaseDC(top, wdc);
    EXPECT_EQ(PixelAt(top, 0, 0), Rgb(1, 2, 3));
    DeleteObject(reinterpret_cast<HGDIOBJ>(b));
}

TEST_F(CorePaint, ScrollWindowExMovesPixelsAndInvalidatesTheUncoveredStrip)
{
    HWND top = Top("t", WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    // Ten horizontal bands of distinct colours.
    Hook(top, [&](UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m != WM_PAINT) return std::nullopt;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(top, &ps);
        for (int band = 0; band < 10; ++band) {
            RECT r{0, band * 10, 100, band * 10 + 10};
            HBRUSH b = CreateSolidBrush(RGB(band * 20, 100, 0));
            FillRect(dc, &r, b);
            DeleteObject(reinterpret_cast<HGDIOBJ>(b));
        }
        EndPaint(top, &ps);
        return 0;
    });
    headless::RunUntilIdle();
    ASSERT_EQ(PixelAt(top, 50, 25), Rgb(40, 100, 0));
    RECT uncovered{};
    const int kind = ScrollWindowEx(top, 0, -30, nullptr, nullptr, nullptr, &uncovered, SW_INVALIDATE);
    EXPECT_EQ(kind, SIMPLEREGION);
    EXPECT_TRUE(EqualRect(&uncovered, &(const RECT&)RECT{0, 70, 100, 100}));
    EXPECT_EQ(PixelAt(top, 50, 25), Rgb(100, 100, 0));  // band 5 moved up from y 55
    EXPECT_EQ(PixelAt(top, 50, 65), Rgb(180, 100, 0));  // band 9
    RECT upd;
    ASSERT_TRUE(GetUpdateRect(top, &upd, FALSE));
    EXPECT_TRUE(EqualRect(&upd, &uncovered));

    // A pending update moves with its pixels.
    ValidateRect(top, nullptr);
    RECT pending{10, 40, 20, 50};
    InvalidateRect(top, &pending, FALSE);
    ScrollWindowEx(top, 5, 0, nullptr, nullptr, nullptr, nullptr, 0);
    ASSERT_TRUE(GetUpdateRect(top, &upd, FALSE));
    EXPECT_EQ(upd.left, 10);   // the old place stays (union) ...
    EXPECT_EQ(upd.right, 25);  // ... and the moved one is added
}

}  // namespace coretest
