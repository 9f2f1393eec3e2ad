/*
 * Checks the pixel storage of a Surface and the device contexts created over one. Such a context
 * draws straight into a surface that the test owns, so results are read from its rows without
 * going through the context. Context coordinates start at a given origin, while the visible area
 * and its cut-outs are given in surface coordinates. The context is destroyed by its own call,
 * after which the handle counts as stale.
 */
#include <gtest/gtest.h>

#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/region.h"
#include "platform/gdi/surface_dc.h"

using namespace qvp;

TEST(GdiSurface, ResizeKeepsTopLeftPixels)
{
    Surface s(3, 2);
    s.fill(0x123456);
    s.resize(4, 3);
    EXPECT_EQ(s.width(), 4);
    EXPECT_EQ(s.row(1)[2], 0x123456u);
    // Row 2 and column 3 did not exist before the resize; new pixels start at 0.
    EXPECT_EQ(s.row(2)[3], 0u);
}

TEST(GdiSurface, SurfaceDcOwnerAndLifetime)
{
    Surface s(10, 10);
    HWND owner = reinterpret_cast<HWND>(uintptr_t(0x1234));
    HDC dc = gdi::CreateSurfaceDC(&s, POINT{2, 3}, RECT{0, 0, 10, 10}, owner);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(gdi::WindowFromDC(dc), owner);
    gdi::DestroySurfaceDC(dc);
    EXPECT_EQ(gdi::WindowFromDC(dc), nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 0);  // stale handle answers the failure value
}

TEST(GdiSurface, VisibleAreaCutsAreKeptApartFromTheClipRegion)
{
    Surface s(20, 10);
    s.fill(0xFFFFFF);
    HDC dc = gdi::CreateSurfaceDC(&s, POINT{2, 1}, RECT{2, 1, 18, 9}, nullptr);
    ASSERT_TRUE(gdi::ExcludeSurfaceDCRect(dc, RECT{10, 1, 14, 9}));  // a child window's place
    // In context coordinates: with the origin at (2, 1) this covers surface columns 2 to 6. If it
    // were still in force, the pixel at column 9 checked below would stay white.
    IntersectClipRect(dc, 0, 0, 5, 8);
    SelectClipRgn(dc, nullptr);  // drops the application's clip only
    // Larger than the surface on all sides, so only the base clip and the cut-out limit the fill.
    RECT all{-5, -5, 30, 30};
    FillRect(dc, &all, AsHandle<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(s.row(1)[2], 0u);        // the context's (0, 0)
    EXPECT_EQ(s.row(5)[9], 0u);
    EXPECT_EQ(s.row(5)[10], 0xFFFFFFu);  // the cut-out stays untouched
    EXPECT_EQ(s.row(5)[14], 0u);
    EXPECT_EQ(s.row(0)[5], 0xFFFFFFu);   // outside the base clip
    EXPECT_EQ(s.row(5)[18], 0xFFFFFFu);
    gdi::DestroySurfaceDC(dc);
}
