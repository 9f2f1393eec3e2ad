// The window-level viewer: its cursors, the right-button drag reports and the release
// anywhere, on top of the image viewer it derives from.
#include "qvdlg/controls/viewer_fixture.h"

#include "platform/core/input.h"
#include "platform/system/cursor.h"
#include "qvdlg/windowlevel/window_level_viewer.h"

namespace qvdlg::test {
namespace {

using qvp::headless::RunUntilIdle;
using WlViewerTest = ViewerFixtureOf<CQVWindowLevelDlgViewerCtrl>;

TEST_F(WlViewerTest, RightDragSwapsTheCursorReportsEveryMoveAndRestoresOnReleaseOutside)
{
    viewer.SetAlignment(4);
    ASSERT_EQ(viewer.ShowBitmap(Bitmap(120, 100)), 1);
    viewer.SetPanning(true);
    qvp::headless::MouseMove(Screen(100, 75));
    RunUntilIdle();
    const qvp::HCURSOR before = qvp::GetCursor();
    ASSERT_EQ(before, viewer.idle_cursor());  // panning on, not fitted: the open hand
    host.notices.clear();

    qvp::headless::MouseDown(qvp::MouseButton::Right, Screen(100, 75));
    RunUntilIdle();
    EXPECT_EQ(qvp::GetCursor(), viewer.level_cursor());
    EXPECT_EQ(qvp::GetCapture(), viewer.hwnd());
    ASSERT_FALSE(host.notices.empty());
    EXPECT_EQ(host.notices.front().code, CQVWindowLevelDlgViewerCtrl::kRightPress);
    EXPECT_EQ(host.notices.front().value, 0);
    EXPECT_EQ(host.notices.front().point.x, 100);
    EXPECT_EQ(host.notices.front().point.y, 75);

    // Over the image a move gives the hover report and the drag report, both code 4 value 3.
    host.notices.clear();
    qvp::headless::MouseMove(Screen(90, 70));
    RunUntilIdle();
    ASSERT_EQ(host.notices.size(), 2u);
    for (const Notice& n : host.notices) {
        EXPECT_EQ(n.code, CQVImageViewer::kPointer);
        EXPECT_EQ(n.value, 3);
        EXPECT_EQ(n.point.x, 90);
    }
    // Outside the viewer: the pointer left (code 5), and the drag report still comes.
    host.notices.clear();
    qvp::headless::MouseMove(Screen(-40, 300));
    RunUntilIdle();
    ASSERT_FALSE(host.notices.empty());
    EXPECT_EQ(host.notices.back().code, CQVImageViewer::kPointer);
    EXPECT_EQ(host.notices.back().value, 3);
    EXPECT_EQ(host.notices.back().point.x, -40);
    EXPECT_EQ(qvp::GetCursor(), viewer.level_cursor());

    qvp::headless::MouseUp(qvp::MouseButton::Right, Screen(-40, 300));
    RunUntilIdle();
    EXPECT_EQ(qvp::GetCursor(), before);
    EXPECT_NE(qvp::GetCapture(), viewer.hwnd());
    EXPECT_FALSE(viewer.right_dragging());
}

TEST_F(WlViewerTest, LeavingTheImageReportsCode5WithinOneHoverPeriod)
{
    viewer.SetAlignment(4);
    ASSERT_EQ(viewer.ShowBitmap(Bitmap(60, 40)), 1);
    qvp::headless::MouseMove(Screen(100, 75));
    RunUntilIdle();
    ASSERT_TRUE(viewer.hovering());
    host.notices.clear();
    qvp::headless::MouseMove(Screen(-5, -5));  // straight out of the window: no further message comes
    RunUntilIdle();
    EXPECT_FALSE(Saw(CQVImageViewer::kPointerLeft));
    qvp::headless::AdvanceClock(100);
    EXPECT_TRUE(Saw(CQVImageViewer::kPointerLeft));
}

TEST_F(WlViewerTest, LeftPanUsesTheViewersOwnHands)
{
    ASSERT_EQ(viewer.ShowBitmap(Bitmap(1000, 800)), 1);
    viewer.ApplyPreviewSettings(nullptr);
    qvp::headless::MouseMove(Screen(100, 80));
    RunUntilIdle();
    EXPECT_EQ(qvp::GetCursor(), viewer.idle_cursor());
    qvp::headless::MouseDown(qvp::MouseButton::Left, Screen(100, 80));
    RunUntilIdle();
    EXPECT_NE(qvp::GetCursor(), viewer.idle_cursor());  // the closed hand while panning
    EXPECT_TRUE(Saw(CQVImageViewer::kPanStart));
    qvp::headless::MouseUp(qvp::MouseButton::Left, Screen(100, 80));
    RunUntilIdle();
    EXPECT_EQ(qvp::GetCursor(), viewer.idle_cursor());
}

}  // namespace
}  // namespace qvdlg::test
