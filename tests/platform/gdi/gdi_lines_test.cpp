// Pixel rules of lines, shapes and XOR drawing.
#include <gtest/gtest.h>

#include "canvas.h"
#include "platform/gdi/frame_draw.h"

using namespace qvp;
using qvp::test::Canvas;

namespace {

// Pins down which pixels a line or shape owns by drawing on small Canvases and probing edges,
// counting colours or comparing whole pictures. The exclusive end of a line is what lets joined
// segments share a corner without painting it twice, and the XOR tests depend on that. Pens and
// brushes come from the context, so each test that selects its own first sets them up, then draws,
// and finally restores the earlier object before deleting what it created.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

struct LineCase {
    POINT from, to;
    // The pixel one step before to: a line from (10, 5) to (2, 5) ends its ink at (3, 5).
    POINT lastDrawn;
};

}  // namespace

TEST(GdiLines, EndPointIsExcluded)
{
    const LineCase cases[] = {
        {{2, 5}, {10, 5}, {9, 5}},    // right
        {{10, 5}, {2, 5}, {3, 5}},    // left
        {{4, 1}, {4, 9}, {4, 8}},     // down
        {{1, 1}, {9, 9}, {8, 8}},     // diagonal
    };
    for (const LineCase& c : cases) {
        Canvas cv(16, 16);
        MoveToEx(cv.dc(), c.from.x, c.from.y, nullptr);
        ASSERT_TRUE(LineTo(cv.dc(), c.to.x, c.to.y));
        EXPECT_EQ(cv.at(c.from.x, c.from.y), kBlack);
        EXPECT_EQ(cv.at(c.lastDrawn.x, c.lastDrawn.y), kBlack);
        EXPECT_EQ(cv.at(c.to.x, c.to.y), kWhite) << "end point drawn";
        POINT cur;
        // The position moves to the end point although that pixel was not painted, so a following
        // LineTo starts there and paints it once.
        GetCurrentPositionEx(cv.dc(), &cur);
        EXPECT_EQ(cur.x, c.to.x);
        EXPECT_EQ(cur.y, c.to.y);
    }
}

TEST(GdiLines, PolylineSharesCornersOnce)
{
    // Under XOR a corner painted twice would come back white.
    Canvas cv(16, 16);
    SetROP2(cv.dc(), R2_XORPEN);
    HPEN white = CreatePen(PS_SOLID, 1, kWhite);
    HGDIOBJ old = SelectObject(cv.dc(), white);
    POINT pts[] = {{2, 2}, {12, 2}, {12, 12}, {2, 12}, {2, 2}};
    Polyline(cv.dc(), pts, 5);
    EXPECT_EQ(cv.at(12, 2), kBlack);
    EXPECT_EQ(cv.at(2, 12), kBlack);
    EXPECT_EQ(cv.at(2, 2), kBlack);
    // Four sides of 10 pixels each, with every corner counted for one side only. A white pen XORed
    // onto white gives black.
    EXPECT_EQ(cv.count(kBlack), 40);
    SelectObject(cv.dc(), old);
    DeleteObject(white);
}

TEST(GdiLines, XorDrawingTwiceRestores)
{
    Canvas cv(40, 30);
    // A picture with several colours to restore.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) SetPixel(cv.dc(), x, y, RGB(x * 6, y * 8, (x + y) * 3));
    // Taken before the pen mode changes, as the reference for the second pass.
    const auto before = cv.pixels();
    HPEN pen = CreatePen(PS_SOLID, 1, kWhite);
    HGDIOBJ oldPen = SelectObject(cv.dc(), pen);
    // The null brush keeps the shapes to their outlines.
    HGDIOBJ oldBrush = SelectObject(cv.dc(), GetStockObject(NULL_BRUSH));
    SetROP2(cv.dc(), R2_XORPEN);
    // The shapes may cross each other: a pixel hit k times in one pass is hit 2k times in two, and
    // an even number of XORs cancels.
    auto draw = [&] {
        MoveToEx(cv.dc(), 1, 1, nullptr);
        LineTo(cv.dc(), 35, 25);
        Rectangle(cv.dc(), 5, 5, 30, 20);
        Ellipse(cv.dc(), 8, 3, 38, 28);
        RECT focus{3, 4, 33, 22};
        DrawFocusRect(cv.dc(), &focus);
    };
    draw();
    EXPECT_NE(cv.pixels(), before);
    draw();
    EXPECT_EQ(cv.pixels(), before);
    SelectObject(cv.dc(), oldPen);
    SelectObject(cv.dc(), oldBrush);
    DeleteObject(pen);
}

TEST(GdiLines, RectangleFrameAndFill)
{
    Canvas cv(12, 12);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(cv.dc(), red);
    Rectangle(cv.dc(), 2, 2, 8, 7);
    EXPECT_EQ(cv.at(2, 2), kBlack);
    EXPECT_EQ(cv.at(7, 6), kBlack);      // right and bottom edges are inside
    EXPECT_EQ(cv.at(8, 6), kWhite);
    EXPECT_EQ(cv.at(3, 3), RGB(255, 0, 0));
    // The outline takes columns 2 and 7 and rows 2 and 6, which leaves columns 3..6 and rows 3..5
    // for the fill.
    EXPECT_EQ(cv.count(RGB(255, 0, 0)), 4 * 3);

    // Without a pen the fill stops one pixel short on the right and bottom.
    cv.clear(kWhite);
    SelectObject(cv.dc(), GetStockObject(NULL_PEN));
    Rectangle(cv.dc(), 2, 2, 8, 7);
    // The fill now covers columns 2..6 and rows 2..5, so (7, 6), black before, stays white.
    EXPECT_EQ(cv.count(RGB(255, 0, 0)), 5 * 4);
    EXPECT_EQ(cv.at(7, 6), kWhite);
    SelectObject(cv.dc(), old);
    DeleteObject(red);
}

TEST(GdiLines, EllipseIsSymmetricAndInsideItsBox)
{
    Canvas cv(30, 24);
    HGDIOBJ old = SelectObject(cv.dc(), GetStockObject(BLACK_BRUSH));
    Ellipse(cv.dc(), 3, 2, 25, 20);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 30; ++x) {
            bool inBox = x >= 3 && x < 25 && y >= 2 && y < 20;
            if (!inBox) {
                EXPECT_EQ(cv.at(x, y), kWhite) << x << "," << y;
            }
            // Mirror images across the box's centre lines agree.
            if (inBox) {
                // The box holds columns 3..24 and rows 2..19, so mirrored coordinates add up to 3
                // + 24 = 27 and 2 + 19 = 21.
                EXPECT_EQ(cv.at(x, y), cv.at(27 - x, y)) << x << "," << y;
                EXPECT_EQ(cv.at(x, y), cv.at(x, 21 - y)) << x << "," << y;
            }
        }
    EXPECT_EQ(cv.at(14, 11), kBlack);   // centre
    EXPECT_EQ(cv.at(3, 2), kWhite);     // corner
    SelectObject(cv.dc(), old);
}

TEST(GdiLines, DottedPenAlternatesAndFillsGapsWhenOpaque)
{
    Canvas cv(20, 4);
    HPEN dot = CreatePen(PS_DOT, 1, kBlack);
    HGDIOBJ old = SelectObject(cv.dc(), dot);
    SetBkColor(cv.dc(), RGB(0, 0, 255));
    SetBkMode(cv.dc(), TRANSPARENT);
    MoveToEx(cv.dc(), 0, 1, nullptr);
    LineTo(cv.dc(), 18, 1);
    int on = 0;
    for (int x = 0; x < 18; ++x) on += cv.at(x, 1) == kBlack;
    // Nine of 18 fits runs of three on and three off: ink at 0..2, 6..8 and 12..14. Column 3 is
    // then the first gap.
    EXPECT_EQ(on, 9);
    EXPECT_EQ(cv.at(0, 1), kBlack);
    EXPECT_EQ(cv.at(3, 1), kWhite);
    // The same gap is now filled with the background colour, which was set earlier but had no
    // effect in transparent mode.
    SetBkMode(cv.dc(), OPAQUE);
    MoveToEx(cv.dc(), 0, 2, nullptr);
    LineTo(cv.dc(), 18, 2);
    EXPECT_EQ(cv.at(3, 2), RGB(0, 0, 255));
    SelectObject(cv.dc(), old);
    DeleteObject(dot);
}

TEST(GdiLines, PolygonFillsByTheAlternateRule)
{
    Canvas cv(20, 20);
    HGDIOBJ oldBrush = SelectObject(cv.dc(), GetStockObject(BLACK_BRUSH));
    // Without a pen no outline is drawn, so the count below is the fill alone: 55 less the 10
    // pixels on the diagonal is 45.
    HGDIOBJ oldPen = SelectObject(cv.dc(), GetStockObject(NULL_PEN));
    POINT tri[] = {{0, 0}, {10, 0}, {0, 10}};
    Polygon(cv.dc(), tri, 3);
    EXPECT_EQ(cv.at(1, 1), kBlack);
    EXPECT_EQ(cv.at(8, 8), kWhite);
    // Pixel centres under the hypotenuse x + y < 10: 10 + 9 + ... + 1 = 55 pixels less the diagonal's.
    EXPECT_EQ(cv.count(kBlack), 45);
    SelectObject(cv.dc(), oldBrush);
    SelectObject(cv.dc(), oldPen);
}
