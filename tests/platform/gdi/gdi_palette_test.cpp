// Logical palettes, the 8-bit screen and the answers to bad handles.
#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

#include "canvas.h"
#include "platform/gdi/blit.h"
#include "platform/gdi/palette.h"
#include "platform/gdi/png_io.h"
#include "platform/gdi/region.h"
#include "platform/gdi/surface_dc.h"

using namespace qvp;
using qvp::test::Canvas;

namespace {

// Lays its members out in the order of LOGPALETTE (version, count, entries), which is what lets
// log() pass the object off as one. The array has room for 256 entries instead of the single one
// LOGPALETTE declares, so the order and types of the members must not change.
struct Pal {
    WORD version = 0x300, count;
    PALETTEENTRY e[256];
    const LOGPALETTE* log() const { return reinterpret_cast<const LOGPALETTE*>(this); }
};

// Copies the list into a Pal on the stack and creates the palette from that. The list may hold at
// most 256 entries, the size of e. The caller owns the handle and deletes it.
HPALETTE MakePalette(std::initializer_list<PALETTEENTRY> entries)
{
    Pal p{};
    p.version = 0x300;
    p.count = static_cast<WORD>(entries.size());
    int i = 0;
    for (const PALETTEENTRY& e : entries) p.e[i++] = e;
    return CreatePalette(p.log());
}

// Switches the screen to 8 bits for one test.
class EightBitScreen {
public:
    // The depth is a setting shared by the whole process, so the destructor has to put it back. It
    // also runs when an ASSERT leaves the test early, and it sets a fixed 24, the depth the
    // true-colour test below expects.
    EightBitScreen() { gdi::SetScreenBitsPerPixel(8); }
    ~EightBitScreen() { gdi::SetScreenBitsPerPixel(24); }
};

}  // namespace

TEST(GdiPalette, EntriesResizeAndNearestIndex)
{
    HPALETTE p = MakePalette({{0, 0, 0, 0}, {255, 0, 0, 0}, {0, 0, 250, 0}});
    ASSERT_NE(p, nullptr);
    // A null buffer with a count of 0 asks only for the number of entries.
    EXPECT_EQ(GetPaletteEntries(p, 0, 0, nullptr), 3u);
    // Summing the squared channel differences, red is 55² + 30² + 30² = 4825 away and black 41800,
    // so index 1 wins.
    EXPECT_EQ(GetNearestPaletteIndex(p, RGB(200, 30, 30)), 1u);
    EXPECT_EQ(GetNearestPaletteIndex(p, RGB(0, 0, 255)), 2u);
    PALETTEENTRY green{0, 255, 0, 0};
    // Five entries are asked for from index 2 of a three-entry palette, so just one slot is left.
    // The count has to be clipped before copying because green is a single entry, not an array of
    // five.
    EXPECT_EQ(SetPaletteEntries(p, 2, 5, &green), 1u);  // clipped to the palette
    // The blue entry has been replaced: (10, 240, 10) is now closest to pure green at the same
    // index.
    EXPECT_EQ(GetNearestPaletteIndex(p, RGB(10, 240, 10)), 2u);
    // Growing from 3 to 5 adds entries at the end; the last of them is read back below with a red
    // value of 0.
    EXPECT_TRUE(ResizePalette(p, 5));
    PALETTEENTRY e[5];
    EXPECT_EQ(GetPaletteEntries(p, 0, 5, e), 5u);
    EXPECT_EQ(e[4].peRed, 0);
    WORD count = 0;
    // For a palette GetObject delivers just the entry count, a two-byte WORD, hence the answer 2.
    EXPECT_EQ(GetObject(p, sizeof count, &count), 2);
    EXPECT_EQ(count, 5);
    Pal bad{};
    // Only the version differs from what MakePalette passes, so the refusal below is due to it.
    bad.version = 0x200;
    bad.count = 1;
    EXPECT_EQ(CreatePalette(bad.log()), nullptr);
    DeleteObject(p);
}

TEST(GdiPalette, EightBitScreenReportsPaletteCapsAndMapsColours)
{
    // Has to come before the canvas, whose bitmap takes its format from the screen. Being declared
    // first it is also destroyed last, after the canvas has gone.
    EightBitScreen screen;
    HDC dc = GetScreenDC();
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 8);
    EXPECT_TRUE(GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE);
    EXPECT_EQ(GetDeviceCaps(dc, SIZEPALETTE), 256);
    // NUMCOLORS counts the static colours, not the 256 slots that SIZEPALETTE reports.
    EXPECT_EQ(GetDeviceCaps(dc, NUMCOLORS), 20);

    Canvas cv(4, 4);  // compatible with the 8-bit screen
    // With the default palette a colour maps to the nearest of the 20 static colours.
    EXPECT_EQ(GetNearestColor(cv.dc(), RGB(250, 5, 5)), RGB(255, 0, 0));
    HPALETTE p = MakePalette({{10, 20, 30, 0}, {200, 100, 50, 0}});
    // The previous palette is kept because it must be selected again before p can be deleted at
    // the end.
    HPALETTE old = SelectPalette(cv.dc(), p, FALSE);
    EXPECT_NE(old, nullptr);
    // The answer is the number of system palette entries that changed: both on the first call,
    // none when the same palette is realized again.
    EXPECT_EQ(RealizePalette(cv.dc()), 2u);
    EXPECT_EQ(RealizePalette(cv.dc()), 0u);  // already in the system palette
    // This colour is 10 away from entry 1 (200, 100, 50) in every channel, so the fill comes out
    // as that entry and not as the colour asked for.
    HBRUSH b = CreateSolidBrush(RGB(190, 110, 40));
    RECT r{0, 0, 4, 4};
    FillRect(cv.dc(), &r, b);
    EXPECT_EQ(cv.at(1, 1), RGB(200, 100, 50));
    // PALETTEINDEX names an entry by its position, so no colour matching is involved.
    EXPECT_EQ(GetNearestColor(cv.dc(), PALETTEINDEX(0)), RGB(10, 20, 30));
    // A true-colour DIB drawn on the palette device is mapped too.
    const uint32_t px = 0x000B151F;  // near entry 0
    BITMAPINFO bi{};
    bi.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 1, 1, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    // The pixel is laid out as 0x00RRGGBB: 0x0B, 0x15, 0x1F is (11, 21, 31), one off entry 0 in
    // each channel. The canvas pixel must therefore read (10, 20, 30).
    StretchDIBits(cv.dc(), 0, 0, 1, 1, 0, 0, 1, 1, &px, &bi, DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(cv.at(0, 0), RGB(10, 20, 30));
    // Deselecting comes first so that the palette is no longer in use when DeleteObject is
    // expected to succeed.
    SelectPalette(cv.dc(), old, FALSE);
    DeleteObject(b);
    EXPECT_TRUE(DeleteObject(p));
}

TEST(GdiPalette, TrueColourScreenDrawsExactColours)
{
    // No EightBitScreen here, so the canvas takes the 24-bit format and colours are stored without
    // any matching.
    Canvas cv(2, 2);
    EXPECT_EQ(GetDeviceCaps(cv.dc(), BITSPIXEL), 24);
    EXPECT_FALSE(GetDeviceCaps(cv.dc(), RASTERCAPS) & RC_PALETTE);
    EXPECT_EQ(GetDeviceCaps(cv.dc(), LOGPIXELSY), 96);
    SetPixel(cv.dc(), 0, 0, RGB(1, 2, 3));
    EXPECT_EQ(cv.at(0, 0), RGB(1, 2, 3));
}

TEST(GdiBadInput, DeletedAndBogusHandlesAnswerFailureValues)
{
    HPEN pen = CreatePen(PS_SOLID, 1, 0);
    HRGN rgn = CreateRectRgn(0, 0, 4, 4);
    HPALETTE pal = MakePalette({{1, 2, 3, 0}});
    HDC dc = CreateCompatibleDC(nullptr);
    // The variables keep their old values after the deletions, which gives the checks below
    // handles that were once valid.
    ASSERT_TRUE(DeleteObject(pen));
    ASSERT_TRUE(DeleteObject(rgn));
    ASSERT_TRUE(DeleteObject(pal));
    ASSERT_TRUE(DeleteDC(dc));
    HDC bogus = reinterpret_cast<HDC>(uintptr_t(0xDEADBEEF));

    EXPECT_FALSE(DeleteObject(pen));
    EXPECT_EQ(GetObjectType(pen), 0u);
    // The stale region serves as destination and as both sources; a region call reports this with
    // ERROR instead of a region kind.
    EXPECT_EQ(CombineRgn(rgn, rgn, rgn, RGN_OR), ERROR);
    EXPECT_EQ(GetRgnBox(rgn, nullptr), ERROR);
    EXPECT_FALSE(PtInRegion(rgn, 1, 1));
    EXPECT_EQ(GetNearestPaletteIndex(pal, 0), CLR_INVALID);
    EXPECT_EQ(GetPaletteEntries(pal, 0, 1, nullptr), 0u);
    EXPECT_FALSE(ResizePalette(pal, 4));
    // Three sorts of bad handle go through the same calls: one already deleted, one never issued
    // and null. The failure value depends on the function: null, CLR_INVALID, ERROR, GDI_ERROR, 0
    // or FALSE.
    for (HDC h : {dc, bogus, static_cast<HDC>(nullptr)}) {
        EXPECT_EQ(SelectObject(h, GetStockObject(BLACK_PEN)), nullptr);
        EXPECT_EQ(GetPixel(h, 0, 0), CLR_INVALID);
        EXPECT_EQ(SetTextColor(h, 0), CLR_INVALID);
        EXPECT_FALSE(LineTo(h, 1, 1));
        EXPECT_FALSE(BitBlt(h, 0, 0, 1, 1, h, 0, 0, SRCCOPY));
        EXPECT_EQ(SelectClipRgn(h, nullptr), ERROR);
        EXPECT_EQ(SelectPalette(h, pal, FALSE), nullptr);
        EXPECT_EQ(RealizePalette(h), GDI_ERROR);
        EXPECT_EQ(GetDeviceCaps(h, BITSPIXEL), 0);
        EXPECT_FALSE(DeleteDC(h));
    }
    // A memory context with nothing selected but its initial bitmap draws nowhere harmful.
    HDC fresh = CreateCompatibleDC(nullptr);
    // The initial bitmap of a memory context is a single pixel, so nearly all of this line falls
    // outside it. Drawing that is clipped away still counts as success.
    EXPECT_TRUE(LineTo(fresh, 100, 100));
    RECT r{0, 0, 50, 50};
    EXPECT_TRUE(FillRect(fresh, &r, AsHandle<HBRUSH>(GetStockObject(BLACK_BRUSH))));
    DeleteDC(fresh);
}

TEST(GdiBadInput, SizesAndStockObjects)
{
    EXPECT_EQ(CreateCompatibleBitmap(GetScreenDC(), 0, 10), nullptr);
    // 65536 x 65536 is 2^32 pixels, one more than a 32-bit unsigned count can hold.
    EXPECT_EQ(CreateCompatibleBitmap(GetScreenDC(), 1 << 16, 1 << 16), nullptr);
    // Seven bits per pixel is not a bitmap depth, and 42 below is not a hatch style.
    EXPECT_EQ(CreateBitmap(4, 4, 1, 7, nullptr), nullptr);
    EXPECT_EQ(CreateHatchBrush(42, 0), nullptr);
    for (int i : {WHITE_BRUSH, BLACK_BRUSH, NULL_BRUSH, NULL_PEN, BLACK_PEN, WHITE_PEN, DEFAULT_GUI_FONT, SYSTEM_FONT, DEFAULT_PALETTE}) {
        HGDIOBJ o = GetStockObject(i);
        ASSERT_NE(o, nullptr) << i;
        // The result is ignored on purpose: what counts is that the object survives the call and
        // that asking again yields the same handle.
        DeleteObject(o);
        EXPECT_NE(GetObjectType(o), 0u) << i;  // still there
        EXPECT_EQ(GetStockObject(i), o) << i;
    }
    EXPECT_EQ(GetStockObject(9), nullptr);
}

TEST(GdiPng, RoundTripKeepsEveryPixel)
{
    Surface s(5, 3);
    // Every pixel gets a different value, so swapped rows, columns or channels would show. Pixel
    // (4, 2), for example, has red 200, green 200 and blue 6: 0xC8C806.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) s.row(y)[x] = (uint32_t(x * 50) << 16) | (uint32_t(y * 100) << 8) | uint32_t(x + y);
    char path[] = "/tmp/qvp_png_XXXXXX";
    // mkstemp replaces the X's inside the array, which is why path is not a const pointer. It also
    // creates and opens the file; only the name is needed, so the descriptor is closed at once.
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    ASSERT_TRUE(SavePng(s, path));
    auto back = LoadPng(path);
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->width(), 5);
    ASSERT_EQ(back->height(), 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(back->row(y)[x], s.row(y)[x]);
    // A file that is not a PNG is refused.
    FILE* f = std::fopen(path, "wb");
    // Overwrites the valid image under the same name, so the refusal comes from the content and
    // not from a missing file.
    std::fputs("not a png", f);
    std::fclose(f);
    EXPECT_FALSE(LoadPng(path).has_value());
    std::remove(path);
    EXPECT_FALSE(LoadPng("/nonexistent/x.png").has_value());
    EXPECT_FALSE(SavePng(Surface(), path));
}

TEST(GdiBadInput, AbsurdCoordinatesCostNothingAndBreakNothing)
{
    Canvas cv(16, 16);
    // The smallest int is written as a subtraction because 2147483648 does not fit an int. The
    // distance from small to big is 2^32 - 1, so a width computed in 32 bits would overflow.
    const int big = 2147483647, small = -2147483647 - 1;
    HDC dc = cv.dc();
    MoveToEx(dc, small, small, nullptr);
    // Both ends have equal coordinates, so the line follows y = x and has to cross (8, 8), the
    // pixel checked next.
    EXPECT_TRUE(LineTo(dc, big, big));                 // passes through the canvas diagonally
    EXPECT_EQ(cv.at(8, 8), RGB(0, 0, 0));
    EXPECT_TRUE(Ellipse(dc, small, small, big, big));
    EXPECT_TRUE(Rectangle(dc, small, small, big, big));
    EXPECT_TRUE(RoundRect(dc, small, small, big, big, big, big));
    POINT star[] = {{small, small}, {big, 0}, {0, big}, {small, big}};
    EXPECT_TRUE(Polygon(dc, star, 4));
    EXPECT_TRUE(BitBlt(dc, small, small, big, big, dc, big, big, SRCCOPY));
    EXPECT_TRUE(StretchBlt(dc, small, small, big, big, dc, 0, 0, 16, 16, SRCCOPY));
    EXPECT_TRUE(PatBlt(dc, small, small, big, big, PATINVERT));
    SetViewportOrgEx(dc, big, big, nullptr);
    // The origin already stands at the largest int; adding it again gives 4294967294, beyond the
    // range of a 32-bit int.
    OffsetViewportOrgEx(dc, big, big, nullptr);
    EXPECT_TRUE(LineTo(dc, small, big));
    // Brings the origin back to zero so that the calls after it are not all shifted off the
    // canvas.
    SetViewportOrgEx(dc, 0, 0, nullptr);
    uint32_t px = 0;
    BITMAPINFO bi{};
    bi.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 1, 1, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    // The source is a single pixel while the rectangles span the int range. The answers of this
    // call and the next are not checked; the test only needs them to return.
    StretchDIBits(dc, small, small, big, big, small, small, big, big, &px, &bi, DIB_RGB_COLORS, SRCCOPY);
    SetDIBitsToDevice(dc, big, big, 1, 1, small, small, 0, 1, &px, &bi, DIB_RGB_COLORS);

    HRGN huge = CreateEllipticRgn(small, small, big, big);
    ASSERT_NE(huge, nullptr);
    // The bounding box is almost symmetric about zero, so (0, 0) lies at the middle of the
    // ellipse.
    EXPECT_TRUE(PtInRegion(huge, 0, 0));
    // The right edge would move to big + big, which no coordinate can hold, so the offset is
    // refused.
    EXPECT_EQ(OffsetRgn(huge, big, big), ERROR);
    HRGN whole = CreateRectRgn(small, small, big, big);
    EXPECT_EQ(SelectClipRgn(dc, whole), SIMPLEREGION);
    EXPECT_TRUE(FrameRgn(dc, whole, AsHandle<HBRUSH>(GetStockObject(BLACK_BRUSH)), big, big));
    EXPECT_TRUE(PaintRgn(dc, huge));
    EXPECT_EQ(OffsetClipRgn(dc, big, big), ERROR);
    const uint8_t mask[1] = {0x80};
    // The mask has its one pixel set and is placed at x = big. Its right edge would be big + 1, so
    // no region can be made.
    EXPECT_EQ(CreateRegionFromMask(mask, 1, 1, 1, big, 0), nullptr);
    HRGN update = CreateRectRgn(0, 0, 0, 0);
    EXPECT_TRUE(ScrollDC(dc, big, small, nullptr, nullptr, update, nullptr));
    for (HRGN r : {huge, whole, update}) DeleteObject(r);
}
