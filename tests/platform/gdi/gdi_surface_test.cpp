#include <gtest/gtest.h>

#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/surface_dc.h"

using namespace qvp;

TEST(GdiSurface, ResizeKeepsTopLeftPixels)
{
    Surface s(3, 2);
    s.fill(0x123456);
    s.resize(4, 3);
    EXPECT_EQ(s.width(), 4);
    EXPECT_EQ(s.row(1)[2], 0x123456u);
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
