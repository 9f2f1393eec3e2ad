// The image viewer: fit and zoom arithmetic, alignment of small pictures, the anchor kept
// through zoom changes, panning and pointer notifications, hover tracking on the virtual
// clock, the wheel rules, smooth scrolling in timed steps, and what it paints.
#include "qvdlg/controls/viewer_fixture.h"

#include "platform/core/input.h"
#include "platform/core/messages.h"
#include "platform/core/timer.h"
#include "platform/core/virtual_keys.h"
#include "platform/gdi/sys_color.h"
#include "platform/gdi/gdi_defs.h"

namespace qvdlg::test {
namespace {

using qvp::headless::RunUntilIdle;

// Zoom is a whole percentage held between 1 and 1000. Fit takes the tighter of the two axes and
// rounds down, and SetZoom clamps to the same limits.
TEST_F(ViewerFixture, FitTakesTheLargestWholeZoomCappedAt1000)
{
    struct Case {
        int w, h, zoom;
    };
    // The 400x100 picture is limited by its width: 50 percent makes it 200 wide, although its
    // height would allow more. The 10x10 picture meets the upper limit and the 1x100000 one the
    // lower.
    for (const Case c : {Case{4000, 3000, 5}, Case{10, 10, 1000}, Case{400, 100, 50}, Case{1, 100000, 1}}) {
        // Fit mode is on before the picture arrives, so ShowBitmap alone has to work out the zoom;
        // the test makes no Fit() call.
        viewer.SetFitMode(true);
        ASSERT_EQ(viewer.ShowBitmap(Bitmap(c.w, c.h)), 1);
        EXPECT_EQ(viewer.zoom(), c.zoom) << c.w << "x" << c.h;
        viewer.ReleaseBitmap(nullptr, false);
    }
    viewer.SetFitMode(false);
    const int before = viewer.zoom();  // read first: argument order is unspecified
    EXPECT_EQ(viewer.SetZoom(5000), before);  // answers the previous zoom
    EXPECT_EQ(viewer.zoom(), 1000);
    viewer.SetZoom(-3);
    EXPECT_EQ(viewer.zoom(), 1);
}

TEST_F(ViewerFixture, SmallPictureIsCentredAndCannotScroll)
{
    viewer.SetAlignment(4);
    ASSERT_EQ(viewer.ShowBitmap(Bitmap(50, 30)), 1);
    const qvp::POINT p = viewer.ScrollPosition();
    // Free space shows up as a negative scroll position. In a client area 200 wide, a 50-pixel
    // picture leaves 150 free, so x is -75.
    EXPECT_EQ(p.x, -(kClientW - 50) / 2);
    EXPECT_EQ(p.y, -(kClientH - 30) / 2);
    // With the whole picture visible there is nowhere to go, and ScrollBy answers false.
    EXPECT_FALSE(viewer.ScrollBy(10, 10));
    // Bottom-right alignment takes all the free space.
    viewer.SetAlignment(8);
    EXPECT_EQ(viewer.ScrollPosition().x, -(kClientW - 50));
    EXPECT_EQ(viewer.ScrollPosition().y, -(kClientH - 30));
}

TEST_F(ViewerFixture, ZoomKeepsTheCentreAnchorInPlace)
{
    ASSERT_EQ(viewer.ShowBitmap(Bitmap(1000, 800)), 1);
    // The picture's own centre is (500, 400). Anchoring at y = 300 makes a zoom that merely
    // recentres the picture fail.
    viewer.ScrollTo({500, 300}, CQVScrollWnd::kAnchorCentre);
    const qvp::POINT before = viewer.AnchorPosition(CQVScrollWnd::kAnchorCentre);
    EXPECT_EQ(before.x, 500);
    EXPECT_EQ(before.y, 300);
    EXPECT_EQ(viewer.SetZoom(50, CQVScrollWnd::kAnchorCentre), 100);
    const qvp::POINT after = viewer.AnchorPosition(CQVScrollWnd::kAnchorCentre);
    // Anchor positions count picture pixels, so the value stays near 500 instead of halving with
    // the zoom. At 50 percent one screen pixel spans two picture pixels, hence the tolerance of 2.
    EXPECT_NEAR(after.x, 500, 2);
    EXPECT_NEAR(after.y, 300, 2);
    // The device size is the zoomed size: 1000 * 50 / 100 = 500.
    EXPECT_EQ(viewer.device_total().cx, 500);
}

TEST_F(ViewerFixture, PressInFitModeDoesNotCaptureAndPanningOffReportsTheButton)
{
    ASSERT_EQ(viewer.ShowBitmap(Bitmap(1000, 800)), 1);
    viewer.SetPanning(true);
    viewer.SetRubberBandZoom(false);
    viewer.SetFitMode(true);
    viewer.Fit();
    qvp::headless::MouseDown(qvp::MouseButton::Left, Screen(50, 50));
    RunUntilIdle();
    // A fitted picture has nothing to pan, so even with panning on the press must neither take the
    // capture nor announce a pan.
    EXPECT_NE(qvp::GetCapture(), viewer.hwnd());
    EXPECT_FALSE(Saw(CQVImageViewer::kPanStart));
    qvp::headless::MouseUp(qvp::MouseButton::Left, Screen(50, 50));
    RunUntilIdle();

    // Dropping the notices of the first press ensures that the checks below see only the second
    // one.
    host.notices.clear();
    viewer.SetPanning(false);
    qvp::headless::MouseDown(qvp::MouseButton::Left, Screen(60, 40));
    RunUntilIdle();
    ASSERT_FALSE(host.notices.empty());
    EXPECT_EQ(host.notices.back().code, CQVImageViewer::kPointer);  // after the move's own report
    // The value tells the events apart: 2 for this left press, 1 for the plain move in the hover
    // test.
    EXPECT_EQ(host.notices.back().value, 2);
    qvp::headless::MouseUp(qvp::MouseButton::Left, Screen(60, 40));
    RunUntilIdle();
}

TEST_F(ViewerFixture, DragPansAndReportsStartMovesAndEnd)
{
    ASSERT_EQ(viewer.ShowBitmap(Bitmap(1000, 800)), 1);
    // After this call a left press starts a pan, without SetPanning being called here.
    viewer.ApplyPreviewSettings(nullptr);
    const qvp::POINT start = viewer.DeviceScrollPosition();
    qvp::headless::MouseDown(qvp::MouseButton::Left, Screen(100, 80));
    // Input is queued, so each step is pumped to the end before its effect is read or the next one
    // sent.
    RunUntilIdle();
    EXPECT_EQ(qvp::GetCapture(), viewer.hwnd());
    qvp::headless::MouseMove(Screen(70, 60));
    RunUntilIdle();
    qvp::headless::MouseUp(qvp::MouseButton::Left, Screen(70, 60));
    RunUntilIdle();
    const qvp::POINT end = viewer.DeviceScrollPosition();
    EXPECT_EQ(end.x - start.x, 30);  // the picture followed the pointer to the left
    EXPECT_EQ(end.y - start.y, 20);
    // Codes up to 3 belong to panning; the filter drops pointer notices, which may come in
    // between. The expected 1, 3, 2 is start, one move, end, so neither the press nor the release
    // may add a move of its own.
    std::vector<unsigned> pan_codes;
    for (const Notice& n : host.notices)
        if (n.code <= 3)
            pan_codes.push_back(n.code);
    EXPECT_EQ(pan_codes, (std::vector<unsigned>{1, 3, 2}));
    EXPECT_NE(qvp::GetCapture(), viewer.hwnd());
}

TEST_F(ViewerFixture, LeavingThePictureSendsCode5ByMoveOrWithin100Ms)
{
    viewer.SetAlignment(4);
    ASSERT_EQ(viewer.ShowBitmap(Bitmap(60, 40)), 1);  // centred: background around it
    qvp::headless::MouseMove(Screen(100, 75));
    RunUntilIdle();
    EXPECT_TRUE(viewer.hovering());
    ASSERT_FALSE(host.notices.empty());
    EXPECT_EQ(host.notices.back().code, CQVImageViewer::kPointer);
    EXPECT_EQ(host.notices.back().value, 1);
    // Onto the background of the viewer: the move itself reports it.
    qvp::headless::MouseMove(Screen(5, 5));
    RunUntilIdle();
    EXPECT_EQ(host.notices.back().code, CQVImageViewer::kPointerLeft);

    // Back on the picture, then out of the viewer altogether: the hover timer notices.
    qvp::headless::MouseMove(Screen(100, 75));
    RunUntilIdle();
    // The background move above already left a kPointerLeft notice, which would satisfy Saw() too
    // early.
    host.notices.clear();
    qvp::headless::MouseMove(Screen(-5, -5));
    RunUntilIdle();
    // No move reaches the viewer once the pointer is outside it, so nothing is reported until the
    // clock advances and the timer fires.
    EXPECT_FALSE(Saw(CQVImageViewer::kPointerLeft));
    qvp::headless::AdvanceClock(100);
    EXPECT_TRUE(Saw(CQVImageViewer::kPointerLeft));
    EXPECT_FALSE(viewer.hovering());
}

TEST_F(ViewerFixture, WheelScrollsWithoutModifiersOnly)
{
    ASSERT_EQ(viewer.ShowBitmap(Bitmap(400, 3000)), 1);
    viewer.ScrollTo({0, 0}, CQVScrollWnd::kAnchorTopLeft);
    qvp::SetFocus(viewer.hwnd());
    qvp::headless::KeyDown(qvp::VK_CONTROL);
    qvp::headless::Wheel(-120, Screen(50, 50));
    // The wheel message must be handled while Ctrl is still down; releasing the key first would
    // turn this into a plain wheel turn.
    RunUntilIdle();
    qvp::headless::KeyUp(qvp::VK_CONTROL);
    RunUntilIdle();
    EXPECT_EQ(viewer.DeviceScrollPosition().y, 0);
    qvp::headless::Wheel(-120, Screen(50, 50));
    RunUntilIdle();
    // Three lines of 10 pixels per notch (the viewer's line size), at most a page.
    EXPECT_EQ(viewer.DeviceScrollPosition().y, 30);
}

TEST_F(ViewerFixture, SmoothLineScrollTakesFourTimedMoves)
{
    ASSERT_EQ(viewer.ShowBitmap(Bitmap(400, 3000)), 1);
    viewer.ScrollTo({0, 0}, CQVScrollWnd::kAnchorTopLeft);
    const qvp::DWORD t0 = qvp::GetTickCount();
    // The call returns after the last step, so the full 10-pixel line can be checked at once and
    // the waiting shows in the tick count.
    EXPECT_TRUE(viewer.OnScrollCode(true, qvp::SB_LINEDOWN, 0));
    EXPECT_EQ(viewer.DeviceScrollPosition().y, 10);
    // Four moves have three gaps between them: 3 * 10 = 30.
    EXPECT_GE(qvp::GetTickCount() - t0, 30u);  // four moves, at least 10 ms apart
    viewer.SetSmoothScrolling(false);
    const qvp::DWORD t1 = qvp::GetTickCount();
    EXPECT_TRUE(viewer.OnScrollCode(true, qvp::SB_PAGEDOWN, 0));
    EXPECT_EQ(viewer.DeviceScrollPosition().y, 110);
    // Without smooth scrolling the page is one jump with no waiting. Exact equality works because
    // the clock is virtual and stands still unless advanced.
    EXPECT_EQ(qvp::GetTickCount(), t1);
    EXPECT_TRUE(viewer.OnScrollCode(true, qvp::SB_BOTTOM, 0));
    // The last position puts the picture's lower edge at the bottom of the client area.
    EXPECT_EQ(viewer.DeviceScrollPosition().y, 3000 - kClientH);
}

TEST_F(ViewerFixture, PaintsThePlaceholderThenThePictureOnTheBrush)
{
    // Reads a viewer pixel out of the host window's image, where the viewer's client area starts
    // at (10, 10). A stored 0x0AC81E comes back as QV_RGB(10, 200, 30).
    auto pixel = [&](int x, int y) {
        const auto image = qvp::headless::WindowImage(host.hwnd());
        const uint32_t rgb = image ? image->pixel(10 + x, 10 + y) : 0xFFFFFFFFu;
        return QV_RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);  // 0x00RRGGBB to a colour reference
    };
    viewer.Invalidate(false);
    RunUntilIdle();
    EXPECT_EQ(pixel(2, 2), qvp::GetSysColor(qvp::COLOR_BTNFACE));
    viewer.SetAlignment(4);
    ASSERT_EQ(viewer.ShowBitmap(Bitmap(40, 30, QV_RGB(10, 200, 30))), 1);
    RunUntilIdle();
    // This point lies inside the centred 40x30 picture, while (2, 2) lies outside it and shows the
    // background.
    EXPECT_EQ(pixel(100, 75), QV_RGB(10, 200, 30));
    EXPECT_EQ(pixel(2, 2), qvp::GetSysColor(qvp::COLOR_WINDOW));  // the background brush
}

}  // namespace
}  // namespace qvdlg::test
