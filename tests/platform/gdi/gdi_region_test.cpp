// Regions: combination answers and exact pixel sets, read-out, masks, clipping of contexts.
#include <gtest/gtest.h>

#include "canvas.h"
#include "platform/gdi/region.h"

using namespace qvp;
using qvp::test::Canvas;

namespace {

// Adds up the rectangles a region consists of. The sum is the pixel count because those rectangles
// do not overlap, which lets the tests below compare exact numbers.
int Area(HRGN r)
{
    int a = 0;
    for (const RECT& rc : GetRegionRects(r)) a += (rc.right - rc.left) * (rc.bottom - rc.top);
    return a;
}

}  // namespace

TEST(GdiRegion, CombineModesAnswerKindAndExactArea)
{
    // Two overlapping 10 x 10 squares sharing a 5 x 5 corner.
    struct Case { int mode; int kind; int area; };
    // With 100 pixels in each square and 25 shared: OR is 200 - 25 = 175, XOR is 200 - 2 x 25 =
    // 150, DIFF is 100 - 25 = 75, and COPY takes the first source alone.
    const Case cases[] = {
        {RGN_AND, SIMPLEREGION, 25},
        {RGN_OR, COMPLEXREGION, 175},
        {RGN_XOR, COMPLEXREGION, 150},
        {RGN_DIFF, COMPLEXREGION, 75},
        {RGN_COPY, SIMPLEREGION, 100},
    };
    HRGN a = CreateRectRgn(0, 0, 10, 10), b = CreateRectRgn(5, 5, 15, 15);
    for (const Case& c : cases) {
        // CombineRgn needs an existing region as its destination and replaces its contents, so an
        // empty one will do.
        HRGN out = CreateRectRgn(0, 0, 0, 0);
        EXPECT_EQ(CombineRgn(out, a, b, c.mode), c.kind) << c.mode;
        EXPECT_EQ(Area(out), c.area) << c.mode;
        // (7, 7) lies in the shared corner, the part that XOR and DIFF take away and the other
        // three modes keep.
        EXPECT_EQ(PtInRegion(out, 7, 7) != 0, c.mode == RGN_AND || c.mode == RGN_OR || c.mode == RGN_COPY) << c.mode;
        DeleteObject(out);
    }
    HRGN far = CreateRectRgn(50, 50, 60, 60), out = CreateRectRgn(0, 0, 0, 0);
    // Two ways to end up empty: sources that do not touch, and a region subtracted from itself.
    EXPECT_EQ(CombineRgn(out, a, far, RGN_AND), NULLREGION);
    EXPECT_EQ(CombineRgn(out, a, a, RGN_DIFF), NULLREGION);
    // Union of the two halves of a rectangle is the rectangle again (bands coalesce).
    HRGN left = CreateRectRgn(0, 0, 5, 10), right = CreateRectRgn(5, 0, 10, 10);
    EXPECT_EQ(CombineRgn(out, left, right, RGN_OR), SIMPLEREGION);
    EXPECT_TRUE(EqualRgn(out, a));
    for (HRGN r : {a, b, far, out, left, right}) DeleteObject(r);
}

TEST(GdiRegion, CombineIntoOneOfTheSources)
{
    HRGN a = CreateRectRgn(0, 0, 10, 10), b = CreateRectRgn(5, 0, 20, 10);
    // The destination is also the first source, so its old contents must be read before the result
    // replaces them. Columns 0 to 10 and 5 to 20 at the same height join into one rectangle.
    EXPECT_EQ(CombineRgn(a, a, b, RGN_OR), SIMPLEREGION);
    RECT box;
    EXPECT_EQ(GetRgnBox(a, &box), SIMPLEREGION);
    const RECT want{0, 0, 20, 10};
    EXPECT_TRUE(EqualRect(&box, &want));
    DeleteObject(a);
    DeleteObject(b);
}

TEST(GdiRegion, OffsetBoxPointAndRectTests)
{
    HRGN r = CreateEllipticRgn(0, 0, 20, 10);
    // OffsetRgn answers the kind of the moved region, and an ellipse needs more than one
    // rectangle.
    EXPECT_EQ(OffsetRgn(r, 5, 5), COMPLEXREGION);
    RECT box;
    GetRgnBox(r, &box);
    const RECT want{5, 5, 25, 15};
    EXPECT_TRUE(EqualRect(&box, &want));
    EXPECT_TRUE(PtInRegion(r, 15, 10));
    EXPECT_FALSE(PtInRegion(r, 5, 5));   // corner of the box lies outside the ellipse
    // The box is centred on (15, 10) with radii 10 and 5. For the pixel of the corner rectangle
    // nearest the centre, (6, 6), the ellipse sum is 0.85² + 0.7² = 1.21, above 1, so the two do
    // not meet.
    RECT corner{5, 5, 7, 7}, middle{14, 9, 16, 11};
    EXPECT_FALSE(RectInRegion(r, &corner));
    EXPECT_TRUE(RectInRegion(r, &middle));
    DeleteObject(r);
}

TEST(GdiRegion, FromMaskAndReadOutRoundTrip)
{
    // 10 x 3 mask: row 0 "1100110000", row 1 empty, row 2 "1111111111".
    const uint8_t mask[] = {0xCC, 0x00, 0x00, 0x00, 0xFF, 0xC0};
    // Rows are two bytes apart and the highest bit is the leftmost pixel: 0xCC 0x00 gives
    // 1100110000, with the last six bits of the row unused. The last two arguments place the
    // mask's top left at (100, 200).
    HRGN r = CreateRegionFromMask(mask, 10, 3, 2, 100, 200);
    ASSERT_NE(r, nullptr);
    // Four pixels from row 0 and ten from row 2.
    EXPECT_EQ(Area(r), 4 + 10);
    EXPECT_TRUE(PtInRegion(r, 100, 200));
    EXPECT_FALSE(PtInRegion(r, 102, 200));
    EXPECT_FALSE(PtInRegion(r, 100, 201));
    EXPECT_TRUE(PtInRegion(r, 109, 202));
    // A null buffer asks for the size. Three rectangles are expected: two runs in row 0 and one in
    // row 2, as the empty row between them keeps them apart.
    DWORD size = GetRegionData(r, 0, nullptr);
    ASSERT_EQ(size, sizeof(RGNDATAHEADER) + 3 * sizeof(RECT));
    std::vector<char> buf(size);
    auto* data = reinterpret_cast<RGNDATA*>(buf.data());
    ASSERT_EQ(GetRegionData(r, size, data), size);
    EXPECT_EQ(data->rdh.nCount, 3u);
    // Building a region from the data and comparing it shows that the read-out loses nothing.
    HRGN copy = ExtCreateRegion(nullptr, size, data);
    EXPECT_TRUE(EqualRgn(r, copy));
    DeleteObject(r);
    DeleteObject(copy);
}

TEST(GdiRegion, PolygonRegionRules)
{
    // A five-pointed star: the centre is outside by the even-odd rule and inside by winding.
    POINT star[] = {{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}};
    // The same five points are used twice and only the fill mode differs. The outline runs around
    // the centre twice: an even count is outside for ALTERNATE, a nonzero one inside for WINDING.
    HRGN alt = CreatePolygonRgn(star, 5, ALTERNATE), wind = CreatePolygonRgn(star, 5, WINDING);
    EXPECT_FALSE(PtInRegion(alt, 50, 50));
    EXPECT_TRUE(PtInRegion(wind, 50, 50));
    // The tip at the top is enclosed just once, so it is inside even by the even-odd rule.
    EXPECT_TRUE(PtInRegion(alt, 50, 10));
    DeleteObject(alt);
    DeleteObject(wind);
}

TEST(GdiClip, ClipRegionLimitsDrawingAndCombines)
{
    Canvas cv(20, 20);
    HRGN clip = CreateRectRgn(5, 5, 15, 15);
    EXPECT_EQ(SelectClipRgn(cv.dc(), clip), SIMPLEREGION);
    // Cuts a 4 x 4 hole out of the 10 x 10 clip, so a single rectangle no longer describes it.
    EXPECT_EQ(ExcludeClipRect(cv.dc(), 8, 8, 12, 12), COMPLEXREGION);
    RECT all{0, 0, 20, 20};
    FillRect(cv.dc(), &all, AsHandle<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(cv.at(4, 4), CLR_INVALID);  // GetPixel answers only inside the clip
    RECT box;
    // The box encloses the whole clip and so does not show the hole.
    EXPECT_EQ(GetClipBox(cv.dc(), &box), COMPLEXREGION);
    const RECT want{5, 5, 15, 15};
    EXPECT_TRUE(EqualRect(&box, &want));

    // The context keeps a copy: changing or deleting the region afterwards changes nothing.
    SetRectRgn(clip, 0, 0, 1, 1);
    DeleteObject(clip);
    EXPECT_TRUE(PtVisible(cv.dc(), 6, 6));
    // Only columns 5 and 6 remain. They lie left of the hole, which starts at 8, so the clip is
    // one rectangle again.
    EXPECT_EQ(IntersectClipRect(cv.dc(), 0, 0, 7, 20), SIMPLEREGION);
    EXPECT_FALSE(PtVisible(cv.dc(), 8, 6));

    HRGN probe = CreateRectRgn(0, 0, 0, 0);
    // GetClipRgn answers 1 when the context has a clip region and 0 when it has none, as after the
    // reset below.
    EXPECT_EQ(GetClipRgn(cv.dc(), probe), 1);
    EXPECT_EQ(SelectClipRgn(cv.dc(), nullptr), SIMPLEREGION);
    EXPECT_EQ(GetClipRgn(cv.dc(), probe), 0);
    DeleteObject(probe);
    EXPECT_TRUE(PtVisible(cv.dc(), 0, 0));
    // Counted after the clip is dropped, so the whole canvas can be read: the clip's 100 pixels
    // less the 16 of the hole.
    EXPECT_EQ(cv.count(RGB(0, 0, 0)), 100 - 16);
    EXPECT_EQ(cv.at(10, 10), RGB(255, 255, 255));
    EXPECT_EQ(cv.at(4, 4), RGB(255, 255, 255));
}

TEST(GdiClip, EmptyClipDrawsNothingAndSaysSo)
{
    Canvas cv(10, 10);
    EXPECT_EQ(IntersectClipRect(cv.dc(), 20, 20, 30, 30), NULLREGION);
    // Starts out as a non-empty rectangle, so the emptiness check passes only if GetClipBox writes
    // to it.
    RECT box{1, 2, 3, 4};
    EXPECT_EQ(GetClipBox(cv.dc(), &box), NULLREGION);
    EXPECT_TRUE(IsRectEmpty(&box));
    RECT all{0, 0, 10, 10};
    FillRect(cv.dc(), &all, AsHandle<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // The clip goes before the pixels are examined, as GetPixel gives no colour outside it.
    SelectClipRgn(cv.dc(), nullptr);
    EXPECT_EQ(cv.count(RGB(255, 255, 255)), 100);
}

TEST(GdiClip, SaveAndRestoreBringBackClipAndState)
{
    Canvas cv(10, 10);
    SetTextColor(cv.dc(), RGB(1, 2, 3));
    int level = SaveDC(cv.dc());
    EXPECT_EQ(level, 1);
    IntersectClipRect(cv.dc(), 0, 0, 2, 2);
    SetTextColor(cv.dc(), RGB(9, 9, 9));
    // SelectObject returns the pen it replaces, the one that was current when the state was saved
    // and that RestoreDC must bring back.
    HGDIOBJ pen = SelectObject(cv.dc(), GetStockObject(WHITE_PEN));
    EXPECT_FALSE(PtVisible(cv.dc(), 5, 5));
    // A level of -1 means the most recent save. The clip, the text colour and the pen all have to
    // return together.
    EXPECT_TRUE(RestoreDC(cv.dc(), -1));
    EXPECT_TRUE(PtVisible(cv.dc(), 5, 5));
    EXPECT_EQ(GetTextColor(cv.dc()), RGB(1, 2, 3));
    EXPECT_EQ(GetCurrentObject(cv.dc(), OBJ_PEN), pen);
    EXPECT_FALSE(RestoreDC(cv.dc(), -1));   // nothing saved any more
}

TEST(GdiMapping, AnisotropicMappingScalesAndShifts)
{
    Canvas cv(40, 40);
    HDC dc = cv.dc();
    // The mode is set before the extents because MM_TEXT uses a fixed one-to-one scale and would
    // not take them.
    EXPECT_EQ(SetMapMode(dc, MM_ANISOTROPIC), MM_TEXT);
    SetWindowExtEx(dc, 100, 100, nullptr);
    SetViewportExtEx(dc, 20, -20, nullptr);   // y grows upward
    SetWindowOrgEx(dc, 0, 0, nullptr);
    SetViewportOrgEx(dc, 10, 30, nullptr);
    POINT p[2] = {{50, 50}, {-25, 0}};
    // Device = (logical - window origin) x viewport extent / window extent + viewport origin. For
    // (50, 50): x is 50 x 20 / 100 + 10 = 20 and y is 50 x -20 / 100 + 30 = 20. For (-25, 0) it
    // gives (5, 30).
    LPtoDP(dc, p, 2);
    EXPECT_EQ(p[0].x, 20);
    EXPECT_EQ(p[0].y, 20);
    EXPECT_EQ(p[1].x, 5);
    EXPECT_EQ(p[1].y, 30);
    DPtoLP(dc, p, 2);
    EXPECT_EQ(p[0].x, 50);
    EXPECT_EQ(p[0].y, 50);
    // A logical rectangle lands on its device rectangle.
    RECT r{0, 0, 50, 50};
    // (0, 0) maps to (10, 30) and (50, 50) to (20, 20). As y is flipped, the device rectangle
    // covers columns 10 to 19 and rows 20 to 29.
    FillRect(dc, &r, AsHandle<HBRUSH>(GetStockObject(BLACK_BRUSH)));

    // Back to MM_TEXT: extents are ignored, origins still apply.
    SetMapMode(dc, MM_TEXT);
    // With the origin at zero, logical and device coordinates agree again, so the canvas can be
    // checked by device pixel.
    SetViewportOrgEx(dc, 0, 0, nullptr);
    EXPECT_EQ(cv.count(RGB(0, 0, 0)), 10 * 10);
    EXPECT_EQ(cv.at(10, 20), RGB(0, 0, 0));
    EXPECT_EQ(cv.at(19, 29), RGB(0, 0, 0));
    EXPECT_EQ(cv.at(20, 29), RGB(255, 255, 255));
    SetViewportOrgEx(dc, 3, 4, nullptr);
    POINT q{1, 1};
    LPtoDP(dc, &q, 1);
    EXPECT_EQ(q.x, 4);
    EXPECT_EQ(q.y, 5);
}
