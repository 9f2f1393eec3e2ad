// The curve editor: its geometry and pixel grid, Set curve's checks, the new-curve picture,
// the mouse rules (add, select, drag, delete and every refusal), the readout and cursors.
#include <gtest/gtest.h>

#include "curve_editor_fixture.h"
#include "platform/core/virtual_keys.h"
#include "platform/resources/resource_module.h"
#include "platform/system/cursor.h"
#include "qvdlg/resources/library_resources.h"

namespace qvdlg::test {
namespace {

using qvp::POINT;

constexpr int kW = 182;

TEST_F(CurveEditorFixture, GeometryOfTheTestPlaceholder)
{
    const CurveEditorGeometry& g = editor.geometry();
    EXPECT_EQ(g.side, 188);
    EXPECT_EQ(g.square_left, 6);  // (200 / 2) - 94
    EXPECT_EQ(g.square_top, 0);
    EXPECT_EQ(g.width, kW);
    EXPECT_EQ(g.height, kW);
    EXPECT_EQ(g.columns, 183);
    EXPECT_EQ(g.display_length, 256u);
    EXPECT_EQ(g.plot.left, 9);
    EXPECT_EQ(g.plot.bottom, 185);
    // Larger plots choose larger display lengths.
    struct Case {
        int side, columns;
        uint32_t display;
    } cases[] = {{260, 255, 256}, {262, 257, 4096}, {4102, 4097, 65536}, {4100, 4095, 4096}};
    for (const Case& c : cases) {
        const CurveEditorGeometry big = CurveEditorGeometry::ForClient(c.side + 40, c.side);
        EXPECT_EQ(big.columns, c.columns) << c.side;
        EXPECT_EQ(big.display_length, c.display) << c.side;
    }
}

TEST_F(CurveEditorFixture, ANewControlShowsTheDiagonalWithTwoSquareMarkers)
{
    ASSERT_EQ(editor.point_count(), 2);
    EXPECT_EQ(editor.plot_points()[1].x, kW);
    EXPECT_EQ(editor.plot_points()[1].y, kW);
    for (int i = 0; i < 183; ++i)
        ASSERT_EQ(editor.samples()[static_cast<size_t>(i)], static_cast<uint32_t>(i));
    const auto p = Points();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[1].x, 255);
    EXPECT_EQ(p[1].y, 255);
    // White diagonal (the top value is drawn one pixel low), black end markers, grey plot.
    for (int x : {20, 90, 160})
        EXPECT_EQ(PlotPixel(x, x), 0xFFFFFFu) << x;
    EXPECT_EQ(PlotPixel(0, 0), 0x000000u);
    EXPECT_EQ(PlotPixel(kW, kW), 0x000000u);
    EXPECT_EQ(PlotPixel(2, kW - 2), qvp::GetSysColor(qvp::COLOR_BTNFACE) & 0xFFFFFF);
}

TEST_F(CurveEditorFixture, ValuesComeAndGoThroughThePixelGrid)
{
    EXPECT_EQ(editor.ToPlot(6), 4);   // floor(182 * 6 / 255 + 0.5)
    EXPECT_EQ(editor.ToValue(4), 5);  // (255 * 4) div 182
    QvCurvePoint pts[] = {{0, 0}, {6, 100}, {255, 255}};
    CurvePointList list{pts, 3};
    ASSERT_EQ(editor.SetCurve(1, &list), 1);
    EXPECT_EQ(editor.plot_points()[1].x, 4);
    EXPECT_EQ(pts[1].x, 5);  // the caller's array holds what the control reports
    EXPECT_EQ(Points()[1].x, 5);
    // Taken back and set again it stays on column 4.
    ASSERT_EQ(editor.SetCurve(1, &list), 1);
    EXPECT_EQ(editor.plot_points()[1].x, 4);

    // With L - 1 >= 2 (C - 1), points come back to the same pixel.
    editor.SetValueRange(4096);
    QvCurvePoint deep[] = {{0, 0}, {1000, 3000}, {4095, 4095}};
    CurvePointList deep_list{deep, 3};
    ASSERT_EQ(editor.SetCurve(4, &deep_list), 1);
    const int column = editor.plot_points()[1].x;
    ASSERT_EQ(editor.SetCurve(4, &deep_list), 1);
    EXPECT_EQ(editor.plot_points()[1].x, column);
}

TEST_F(CurveEditorFixture, BrokenListsShowTheDefaultDiagonal)
{
    struct Case {
        const char* what;
        uint32_t range;
        std::vector<QvCurvePoint> points;
        bool accepted;
    } cases[] = {
        {"three good points", 256, {{0, 0}, {100, 30}, {255, 255}}, true},
        {"last x short of the end", 256, {{0, 0}, {100, 30}, {250, 255}}, false},
        {"first x not 0", 256, {{3, 0}, {100, 30}, {255, 255}}, false},
        {"y beyond the range", 256, {{0, 0}, {100, 300}, {255, 255}}, false},
        {"negative y", 256, {{0, -9}, {255, 255}}, false},
        {"one point", 256, {{0, 0}}, false},
        {"33 points", 256, std::vector<QvCurvePoint>(33, QvCurvePoint{0, 0}), false},
        // 4094 and 4095 both land on column 182: the adjustment would push one past W.
        {"two points on the last column", 4096, {{0, 0}, {4094, 10}, {4095, 4095}}, false},
        // 10 lands on column 0 and 12 on column 1: each moves one column right.
        {"points sharing columns", 4096, {{0, 0}, {10, 500}, {12, 900}, {4095, 4095}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        editor.SetValueRange(c.range);
        std::vector<QvCurvePoint> pts = c.points;
        CurvePointList list{pts.data(), static_cast<int32_t>(pts.size())};
        host.notices.clear();
        ASSERT_EQ(editor.SetCurve(4, &list), 1);
        EXPECT_EQ(host.changes(), 1);
        EXPECT_EQ(editor.mode(), 4);
        if (c.accepted) {
            EXPECT_EQ(editor.point_count(), static_cast<int32_t>(c.points.size()));
        } else {
            ASSERT_EQ(editor.point_count(), 2);
            EXPECT_EQ(editor.plot_points()[1].x, kW);
            EXPECT_EQ(editor.plot_points()[1].y, kW);
        }
        for (int i = 1; i < editor.point_count(); ++i)
            EXPECT_GT(editor.plot_points()[i].x, editor.plot_points()[i - 1].x);
    }
    const int32_t before = editor.point_count();
    EXPECT_EQ(editor.SetCurve(0, static_cast<CurvePointList*>(nullptr)), 0);
    EXPECT_EQ(editor.SetCurve(5, static_cast<const int32_t*>(nullptr)), 0);
    EXPECT_EQ(editor.point_count(), before);
    // No data: the default points; in the function modes factor 1.
    ASSERT_EQ(editor.SetCurve(1, static_cast<CurvePointList*>(nullptr)), 1);
    EXPECT_EQ(editor.point_count(), 2);
    const int32_t fifty = 50;
    ASSERT_EQ(editor.SetCurve(2, &fifty), 1);
    EXPECT_EQ(editor.GetFactor(), 50);
    ASSERT_EQ(editor.SetCurve(3, static_cast<const int32_t*>(nullptr)), 1);
    EXPECT_EQ(editor.GetFactor(), 1);
    const auto p = Points();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[1].x, 4095);
}

TEST_F(CurveEditorFixture, ClickAddsAPointAndTheSameColumnElsewhereBeeps)
{
    host.notices.clear();
    ClickAt(AtPlot(60, 120));
    ASSERT_EQ(editor.point_count(), 3);
    EXPECT_EQ(editor.plot_points()[1].x, 60);
    EXPECT_EQ(editor.plot_points()[1].y, 120);
    EXPECT_EQ(editor.selected(), 1);
    EXPECT_EQ(host.changes(), 1);  // at the release
    EXPECT_EQ(editor.pointer_state(), CQVCurveEditor::kOverPoint);
    EXPECT_EQ(PlotPixel(60, 120), 0x0000FFu);  // the selected inner point is blue

    ClickAt(AtPlot(60, 110));  // 10 pixels below, same column
    EXPECT_EQ(editor.point_count(), 3);
    ASSERT_EQ(qvp::RecordedBeeps().size(), 1u);
    EXPECT_EQ(qvp::RecordedBeeps()[0], qvp::MB_ICONHAND);

    editor.SetCurve(1, static_cast<CurvePointList*>(nullptr));
    ClickAt(AtPlot(60, 120));
    ClickAt(AtPlot(90, 30));
    ClickAt(AtPlot(62, 118));  // within 3 pixels: selects the first added point again
    EXPECT_EQ(editor.point_count(), 4);
    EXPECT_EQ(editor.selected(), 1);
    EXPECT_EQ(editor.plot_points()[1].x, 60);
}

TEST_F(CurveEditorFixture, DraggingFollowsTheRulesOfEachPoint)
{
    // The first point moves only up and down; above the plot it stops at the top edge.
    host.notices.clear();
    Press(AtPlot(0, 0));
    MoveTo(AtPlot(40, 70));
    EXPECT_EQ(editor.plot_points()[0].x, 0);
    EXPECT_EQ(editor.plot_points()[0].y, 70);
    MoveTo(AtPlot(20, kW + 30));
    EXPECT_EQ(editor.plot_points()[0].y, kW);
    EXPECT_EQ(host.changes(), 0);  // nothing while dragging
    EXPECT_EQ(editor.pointer_state(), CQVCurveEditor::kDragging);
    Release(AtPlot(20, kW + 30));
    EXPECT_EQ(host.changes(), 1);

    // The last point only vertically as well; below the plot it stops at the bottom.
    Drag(AtPlot(kW, kW), AtPlot(kW - 50, -40));
    EXPECT_EQ(editor.plot_points()[1].x, kW);
    EXPECT_EQ(editor.plot_points()[1].y, 0);

    // An inner point dragged left beyond the plot stays at x = 1.
    ClickAt(AtPlot(100, 100));
    Drag(AtPlot(100, 100), AtPlot(-30, 50));
    ASSERT_EQ(editor.point_count(), 3);
    EXPECT_EQ(editor.plot_points()[1].x, 1);
    EXPECT_EQ(editor.plot_points()[1].y, 50);
    // ... and right beyond it at W - 1.
    Drag(AtPlot(1, 50), AtPlot(kW + 20, 60));
    EXPECT_EQ(editor.plot_points()[1].x, kW - 1);

    // Onto another point's column: the point stays where it was.
    ClickAt(AtPlot(50, 20));
    ASSERT_EQ(editor.point_count(), 4);
    Drag(AtPlot(50, 20), AtPlot(kW - 1, 150));
    EXPECT_EQ(editor.plot_points()[1].x, 50);
    EXPECT_EQ(editor.plot_points()[1].y, 20);
    const auto values = Points();
    for (size_t i = 1; i < values.size(); ++i)
        EXPECT_GT(values[i].x, values[i - 1].x);
}

TEST_F(CurveEditorFixture, RightClickDeletesInnerPointsOnly)
{
    ClickAt(AtPlot(70, 40));
    ASSERT_EQ(editor.point_count(), 3);
    host.notices.clear();
    struct Case {
        const char* what;
        POINT at;
        bool shift;
        int32_t count_after;
    } cases[] = {
        {"the first point", AtPlot(0, 0), false, 3},
        {"the last point", AtPlot(kW, kW), false, 3},
        {"with Shift held", AtPlot(70, 40), true, 3},
        {"beside every point", AtPlot(120, 40), false, 3},
        {"the inner point", AtPlot(70, 40), false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.shift)
            qvp::headless::KeyDown(qvp::VK_SHIFT);
        qvp::headless::Click(qvp::MouseButton::Right, c.at);
        qvp::headless::RunUntilIdle();
        if (c.shift)
            qvp::headless::KeyUp(qvp::VK_SHIFT);
        qvp::headless::RunUntilIdle();
        EXPECT_EQ(editor.point_count(), c.count_after);
    }
    EXPECT_EQ(host.changes(), 1);
    EXPECT_EQ(editor.selected(), -1);
}

TEST_F(CurveEditorFixture, FunctionModesDrawNoMarkersAndIgnoreClicks)
{
    const int32_t factor = 40;
    ASSERT_EQ(editor.SetCurve(2, &factor), 1);
    EXPECT_NE(PlotPixel(0, 0), 0x000000u) << "no end marker";
    EXPECT_LT(editor.samples()[91], 91u);  // bent below the diagonal
    host.notices.clear();
    ClickAt(AtPlot(60, 120));
    EXPECT_EQ(editor.point_count(), 2);
    EXPECT_EQ(host.changes(), 0);
    EXPECT_EQ(editor.pointer_state(), CQVCurveEditor::kIdle);
    // The readout still follows the pointer: plot pixels, Y from the bottom row.
    MoveTo(AtPlot(33, 44));
    ASSERT_FALSE(host.notices.empty());
    EXPECT_EQ(host.notices.back().code, CQVCurveEditor::kNotifyPosition);
    EXPECT_EQ(host.notices.back().x, 33);
    EXPECT_EQ(host.notices.back().y, 43);
    EXPECT_EQ(host.notices.back().mode, 2);
    EXPECT_EQ(editor.GetReadout().x, 33);
    // Plot edges: two pixels wide in the point modes, one in the function modes.
    const CurveEditorGeometry& g = editor.geometry();
    const uint32_t shadow = qvp::GetSysColor(qvp::COLOR_BTNSHADOW) & 0xFFFFFF;
    const int mid = (g.plot.top + g.plot.bottom) / 2 + 3;
    EXPECT_NE(ClientPixel(g.plot.right + 2, mid), shadow);
    editor.SetCurve(1, static_cast<CurvePointList*>(nullptr));
    EXPECT_EQ(ClientPixel(g.plot.right + 2, mid), shadow);
}

TEST_F(CurveEditorFixture, MirrorFlipsOnThePlotAndTwiceGivesBackThePoints)
{
    ASSERT_EQ(editor.Mirror(RemapCurve::kMirrorVertical), 1);
    auto p = Points();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].x, 0);
    EXPECT_EQ(p[0].y, 255);
    EXPECT_EQ(p[1].x, 255);
    EXPECT_EQ(p[1].y, 0);
    EXPECT_EQ(editor.samples()[0], static_cast<uint32_t>(kW));

    QvCurvePoint pts[] = {{0, 20}, {50, 200}, {255, 100}};
    CurvePointList list{pts, 3};
    editor.SetCurve(4, &list);
    const auto shown = Points();
    for (int kind : {1, 2, 3}) {
        host.notices.clear();
        ASSERT_EQ(editor.Mirror(kind), 1);
        ASSERT_EQ(editor.Mirror(kind), 1);
        EXPECT_EQ(host.changes(), 2);
        const auto back = Points();
        ASSERT_EQ(back.size(), shown.size());
        for (size_t i = 0; i < back.size(); ++i) {
            EXPECT_EQ(back[i].x, shown[i].x) << "kind " << kind;
            EXPECT_EQ(back[i].y, shown[i].y) << "kind " << kind;
        }
    }
    EXPECT_EQ(editor.Mirror(0), 0);
    const int32_t f = 10;
    editor.SetCurve(3, &f);
    EXPECT_EQ(editor.Mirror(1), 0);
}

TEST_F(CurveEditorFixture, CursorsFollowThePointerState)
{
    const qvp::HINSTANCE module = LibraryResources();
    const qvp::HCURSOR add = qvp::LoadResourceCursor(module, 300), move = qvp::LoadResourceCursor(module, 301);
    ASSERT_NE(add, nullptr);
    ASSERT_NE(move, nullptr);
    MoveTo(AtPlot(80, 30));
    EXPECT_EQ(editor.pointer_state(), CQVCurveEditor::kCanAdd);
    EXPECT_EQ(qvp::GetCursor(), add);
    MoveTo(AtPlot(1, 1));
    EXPECT_EQ(editor.pointer_state(), CQVCurveEditor::kOverPoint);
    EXPECT_EQ(qvp::GetCursor(), move);
    Press(AtPlot(1, 1));
    EXPECT_EQ(qvp::GetCursor(), nullptr);
    Release(AtPlot(1, 1));

    // A full list offers no adding.
    std::vector<QvCurvePoint> full;
    for (int i = 0; i < 32; ++i)
        full.push_back({i == 31 ? 255 : i * 8, i * 8});
    CurvePointList list{full.data(), 32};
    editor.SetCurve(1, &list);
    ASSERT_EQ(editor.point_count(), 32);
    MoveTo(AtPlot(150, 10));
    EXPECT_EQ(editor.pointer_state(), CQVCurveEditor::kIdle);
    ClickAt(AtPlot(150, 10));
    EXPECT_EQ(editor.point_count(), 32);
}

}  // namespace
}  // namespace qvdlg::test
