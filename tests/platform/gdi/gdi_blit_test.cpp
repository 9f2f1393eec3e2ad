// Block transfers, raster operations, stretching and device-independent bitmaps.
#include <gtest/gtest.h>

#include <cstring>

#include "canvas.h"
#include "platform/gdi/blit.h"
#include "platform/gdi/region.h"

using namespace qvp;
using qvp::test::Canvas;

namespace {

// Checks how pixels move between two contexts, within one context, and between a context and
// bitmap bytes held in memory. The transfer tests paint a source Canvas, copy it and probe the
// destination on both sides of an expected boundary. The bitmap tests describe raw bytes with a
// header, usually from MakeInfo, then compare bytes with pixels in one or both directions. No
// drawing state passes from one test to the next: each creates its own contexts and objects, and
// puts the old object back into a context before the final delete of its own.
constexpr COLORREF kSrc = RGB(0xF0, 0x0F, 0x55);
// Chosen against kSrc so that each byte pair meets all four combinations of source and destination
// bit. In red, 0xF0 and 0x3C give 0x30 under AND, 0xFC under OR and 0xCC under XOR, so a mixed-up
// operation shows.
constexpr COLORREF kDst = RGB(0x3C, 0xC3, 0xAA);
constexpr COLORREF kPat = RGB(0x81, 0x42, 0x24);

}  // namespace

TEST(GdiBlit, RasterOperationsCombinePixelsBitwise)
{
    // want applies the operation to whole COLORREF values. Where ~ is used, the mask 0xFFFFFF
    // clears the top byte, which is zero in an RGB colour.
    struct Case { DWORD rop; const char* name; COLORREF want; };
    const Case cases[] = {
        {SRCCOPY, "SRCCOPY", kSrc},
        {SRCINVERT, "SRCINVERT", kSrc ^ kDst},
        {SRCAND, "SRCAND", kSrc & kDst},
        {SRCPAINT, "SRCPAINT", kSrc | kDst},
        {NOTSRCCOPY, "NOTSRCCOPY", ~kSrc & 0xFFFFFF},
        {DSTINVERT, "DSTINVERT", ~kDst & 0xFFFFFF},
        {PATCOPY, "PATCOPY", kPat},
        {PATINVERT, "PATINVERT", kPat ^ kDst},
        {MERGECOPY, "MERGECOPY", kPat & kSrc},
        {SRCERASE, "SRCERASE", kSrc & ~kDst & 0xFFFFFF},
        {BLACKNESS, "BLACKNESS", 0},
        {WHITENESS, "WHITENESS", 0xFFFFFF},
    };
    Canvas src(8, 8, kSrc);
    for (const Case& c : cases) {
        // A new destination for each case, because the previous operation has already changed the
        // old one.
        Canvas dst(8, 8, kDst);
        HBRUSH pat = CreateSolidBrush(kPat);
        // The PAT operations and MERGECOPY take their pattern from the brush selected in the
        // destination, so it must be in place before BitBlt.
        HGDIOBJ old = SelectObject(dst.dc(), pat);
        ASSERT_TRUE(BitBlt(dst.dc(), 2, 2, 4, 4, src.dc(), 0, 0, c.rop)) << c.name;
        EXPECT_EQ(dst.at(3, 3), c.want) << c.name;
        // The block covers 2..5 on both axes, so (1, 1) and (6, 6) are the nearest diagonal
        // neighbours outside it and must keep kDst.
        EXPECT_EQ(dst.at(1, 1), kDst) << c.name;
        EXPECT_EQ(dst.at(6, 6), kDst) << c.name;
        SelectObject(dst.dc(), old);
        DeleteObject(pat);
    }
}

TEST(GdiBlit, SrcInvertTwiceRestoresAndPatBltInverts)
{
    Canvas src(16, 16), dst(16, 16);
    // Each picture gets one coloured diagonal, running in opposite directions. The largest values
    // are 15 * 16 = 240 and 15 * 9 = 135, so no channel overflows a byte.
    for (int i = 0; i < 16; ++i) {
        SetPixel(src.dc(), i, i, RGB(i * 16, 255 - i * 16, 7));
        SetPixel(dst.dc(), 15 - i, i, RGB(3, i * 9, 200));
    }
    const auto before = dst.pixels();
    BitBlt(dst.dc(), 0, 0, 16, 16, src.dc(), 0, 0, SRCINVERT);
    EXPECT_NE(dst.pixels(), before);
    // XOR with the same source cancels itself: (d ^ s) ^ s = d. The inequality checked before this
    // shows that the first pass really changed something.
    BitBlt(dst.dc(), 0, 0, 16, 16, src.dc(), 0, 0, SRCINVERT);
    EXPECT_EQ(dst.pixels(), before);
    PatBlt(dst.dc(), 0, 0, 16, 16, DSTINVERT);
    PatBlt(dst.dc(), 0, 0, 16, 16, DSTINVERT);
    EXPECT_EQ(dst.pixels(), before);
    EXPECT_FALSE(PatBlt(dst.dc(), 0, 0, 4, 4, SRCCOPY));  // reads a source it does not have
}

TEST(GdiBlit, OverlappingCopyWithinOneBitmapIsSafe)
{
    Canvas cv(10, 1);
    for (int x = 0; x < 10; ++x) SetPixel(cv.dc(), x, 0, RGB(x, 0, 0));
    // Source columns 0..7 and destination columns 2..9 overlap. A plain left-to-right copy would
    // overwrite column 2 with 0 before reading it, and column 4 would then get 0 instead of 2.
    BitBlt(cv.dc(), 2, 0, 8, 1, cv.dc(), 0, 0, SRCCOPY);
    for (int x = 2; x < 10; ++x) EXPECT_EQ(cv.at(x, 0), RGB(x - 2, 0, 0));
}

TEST(GdiBlit, StretchSamplesNearestPixelsAndMirrors)
{
    Canvas src(2, 2);
    SetPixel(src.dc(), 0, 0, RGB(255, 0, 0));
    SetPixel(src.dc(), 1, 0, RGB(0, 255, 0));
    SetPixel(src.dc(), 0, 1, RGB(0, 0, 255));
    SetPixel(src.dc(), 1, 1, RGB(0, 0, 0));
    Canvas dst(8, 8);
    SetStretchBltMode(dst.dc(), COLORONCOLOR);
    EXPECT_EQ(GetStretchBltMode(dst.dc()), COLORONCOLOR);
    // Each source pixel grows to a 4 x 4 block, so the probes at 3 and 4 sit on either side of the
    // seam between blocks.
    StretchBlt(dst.dc(), 0, 0, 8, 8, src.dc(), 0, 0, 2, 2, SRCCOPY);
    EXPECT_EQ(dst.at(3, 3), RGB(255, 0, 0));
    EXPECT_EQ(dst.at(4, 3), RGB(0, 255, 0));
    EXPECT_EQ(dst.at(3, 4), RGB(0, 0, 255));
    EXPECT_EQ(dst.at(7, 7), RGB(0, 0, 0));
    // A negative destination width mirrors: columns x, x-1, ...
    StretchBlt(dst.dc(), 7, 0, -8, 8, src.dc(), 0, 0, 2, 2, SRCCOPY);
    // The destination runs from column 7 down to 0, so source column 0 (red) fills 7..4 and column
    // 1 (green) fills 3..0.
    EXPECT_EQ(dst.at(7, 0), RGB(255, 0, 0));
    EXPECT_EQ(dst.at(0, 0), RGB(0, 255, 0));
    // Shrinking keeps every other pixel.
    Canvas small(1, 1);
    StretchBlt(small.dc(), 0, 0, 1, 1, src.dc(), 0, 0, 2, 2, SRCCOPY);
    EXPECT_EQ(small.at(0, 0), RGB(0, 0, 0));
}

TEST(GdiBlit, MonochromeConversionsUseTheContextColours)
{
    HDC monoDc = CreateCompatibleDC(nullptr);   // keeps its 1 x 1 monochrome bitmap
    // Must come before another bitmap is selected: the new bitmap takes its one-bit format from
    // the one monoDc holds now.
    HBITMAP mono = CreateCompatibleBitmap(monoDc, 4, 1);
    BITMAP bm;
    ASSERT_EQ(GetObject(mono, sizeof bm, &bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmBitsPixel, 1);
    HGDIOBJ old = SelectObject(monoDc, mono);
    // Colour to monochrome: the source's background colour turns white, all else black.
    Canvas colour(4, 1, RGB(9, 9, 9));
    SetPixel(colour.dc(), 1, 0, RGB(200, 100, 0));
    // The colour that counts here belongs to the source context, not to monoDc. Pixel 0 matches it
    // and becomes white; pixel 1 differs and becomes black.
    SetBkColor(colour.dc(), RGB(9, 9, 9));
    BitBlt(monoDc, 0, 0, 4, 1, colour.dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(monoDc, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(monoDc, 1, 0), RGB(0, 0, 0));
    // Monochrome to colour: black takes the text colour, white the background colour.
    Canvas out(4, 1);
    SetTextColor(out.dc(), RGB(255, 0, 0));
    SetBkColor(out.dc(), RGB(0, 0, 255));
    // Now the destination's colours decide. White pixel 0 becomes the blue background colour and
    // black pixel 1 the red text colour.
    BitBlt(out.dc(), 0, 0, 4, 1, monoDc, 0, 0, SRCCOPY);
    EXPECT_EQ(out.at(0, 0), RGB(0, 0, 255));
    EXPECT_EQ(out.at(1, 0), RGB(255, 0, 0));
    SelectObject(monoDc, old);
    DeleteObject(mono);
    DeleteDC(monoDc);
}

namespace {

// A BITMAPINFO with room for a 256-entry colour table.
struct DibInfo {
    // Must stay first, with colors right behind it: info() reinterprets the whole struct as a
    // BITMAPINFO, whose colour table follows the header.
    BITMAPINFOHEADER h{};
    RGBQUAD colors[256]{};
    // Points into this object, so it is valid only as long as the DibInfo lives.
    const BITMAPINFO* info() const { return reinterpret_cast<const BITMAPINFO*>(this); }
};

// Fills in an uncompressed header, as biCompression keeps its zero (BI_RGB). A negative h means
// the rows are stored top-down. colors goes into biClrUsed, where 0 stands for the full table of a
// palette format; the table entries themselves stay zero until the caller sets them.
DibInfo MakeInfo(int w, int h, int bpp, int colors)
{
    DibInfo i;
    i.h.biSize = sizeof(BITMAPINFOHEADER);
    i.h.biWidth = w;
    i.h.biHeight = h;
    i.h.biPlanes = 1;
    i.h.biBitCount = static_cast<WORD>(bpp);
    i.h.biClrUsed = static_cast<DWORD>(colors);
    return i;
}

}  // namespace

TEST(GdiDib, PaletteFormatsWithBothHeaderKindsDrawTheirColours)
{
    // A 4 x 2 picture: top row colours 0..3 of the table, bottom row colour 1 (bottom-up rows).
    struct Case { int bpp; std::vector<uint8_t> bits; };
    // Each row is padded to four bytes. At 4 bits the high half of a byte is the left pixel, so
    // 0x01, 0x23 reads as indexes 0, 1, 2, 3.
    const Case cases[] = {
        {1, {0xF0, 0, 0, 0, 0x50, 0, 0, 0}},          // bottom row first: 1111, then the top row 0101
        {4, {0x11, 0x11, 0, 0, 0x01, 0x23, 0, 0}},
        {8, {1, 1, 1, 1, 0, 1, 2, 3}},
    };
    const COLORREF table[4] = {RGB(10, 20, 30), RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200)};
    for (const Case& c : cases) {
        for (bool core : {false, true}) {
            std::vector<uint8_t> info;
            // Two entries for 1 bit, but four for 4 and 8 bits, since table defines no more and
            // the bits use none above 3.
            const int n = 1 << std::min(c.bpp, 2);
            if (core) {
                BITMAPCOREHEADER h{sizeof(BITMAPCOREHEADER), 4, 2, 1, static_cast<WORD>(c.bpp)};
                // A core header has no field for the number of colours, so the table needs its
                // full size: at 8 bits, 256 entries of 3 bytes, 768 in all. Entries past n stay
                // zero.
                info.resize(sizeof h + 3 * (size_t(1) << c.bpp));
                std::memcpy(info.data(), &h, sizeof h);
                for (int k = 0; k < n; ++k) {
                    RGBTRIPLE t{GetBValue(table[k]), GetGValue(table[k]), GetRValue(table[k])};
                    std::memcpy(info.data() + sizeof h + 3 * k, &t, 3);
                }
            } else {
                DibInfo i = MakeInfo(4, 2, c.bpp, n);
                for (int k = 0; k < n; ++k) i.colors[k] = RGBQUAD{GetBValue(table[k]), GetGValue(table[k]), GetRValue(table[k]), 0};
                info.resize(sizeof i);
                std::memcpy(info.data(), &i, sizeof i);
            }
            Canvas cv(4, 2);
            const auto* bi = reinterpret_cast<const BITMAPINFO*>(info.data());
            // The return value is the number of rows taken from the bits, here both.
            ASSERT_EQ(StretchDIBits(cv.dc(), 0, 0, 4, 2, 0, 0, 4, 2, c.bits.data(), bi, DIB_RGB_COLORS, SRCCOPY), 2)
                << c.bpp << (core ? " core" : "");
            for (int x = 0; x < 4; ++x) {
                // One bit can only select entries 0 and 1, so the top row 0101 alternates between
                // them.
                COLORREF top = c.bpp == 1 ? table[x & 1] : table[x];
                EXPECT_EQ(cv.at(x, 0), top) << c.bpp << (core ? " core" : "") << " x=" << x;
                EXPECT_EQ(cv.at(x, 1), table[1]) << c.bpp << (core ? " core" : "") << " x=" << x;
            }
        }
    }
}

TEST(GdiDib, TrueColourRowsOrientationAndSourceOrigin)
{
    // 2 x 2, 24 bits, bottom-up: stored row 0 is the bottom row; rows padded to 8 bytes.
    const uint8_t bits24[16] = {0, 0, 255, 0, 255, 0, 0, 0,  255, 0, 0, 255, 255, 255, 0, 0};
    // In these rows a pixel is stored blue, green, red, so the first three bytes 0, 0, 255 are
    // red. Two pixels take 6 bytes and 2 bytes of padding follow.
    DibInfo i = MakeInfo(2, 2, 24, 0);
    Canvas cv(2, 2);
    StretchDIBits(cv.dc(), 0, 0, 2, 2, 0, 0, 2, 2, bits24, i.info(), DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(cv.at(0, 1), RGB(255, 0, 0));
    EXPECT_EQ(cv.at(1, 1), RGB(0, 255, 0));
    EXPECT_EQ(cv.at(0, 0), RGB(0, 0, 255));
    EXPECT_EQ(cv.at(1, 0), RGB(255, 255, 255));
    // The source's y is measured from the bottom in a bottom-up DIB: (0, 0, 1, 1) is the bottom-left pixel.
    Canvas one(1, 1);
    StretchDIBits(one.dc(), 0, 0, 1, 1, 0, 0, 1, 1, bits24, i.info(), DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(one.at(0, 0), RGB(255, 0, 0));
    // Top-down 32 bits.
    const uint32_t bits32[4] = {0x00112233, 0x00445566, 0x00778899, 0x00AABBCC};
    // The negative height makes bits32[0] the top-left pixel. Each value reads as 0x00RRGGBB, the
    // reverse byte order of a COLORREF.
    DibInfo t = MakeInfo(2, -2, 32, 0);
    StretchDIBits(cv.dc(), 0, 0, 2, 2, 0, 0, 2, 2, bits32, t.info(), DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(cv.at(0, 0), RGB(0x11, 0x22, 0x33));
    EXPECT_EQ(cv.at(1, 1), RGB(0xAA, 0xBB, 0xCC));
    // SetDIBitsToDevice draws the same rows unscaled.
    Canvas dev(2, 2);
    // The 0 and 2 before the bits are the first stored row and the number of rows supplied; the
    // result counts the rows set.
    EXPECT_EQ(SetDIBitsToDevice(dev.dc(), 0, 0, 2, 2, 0, 0, 0, 2, bits24, i.info(), DIB_RGB_COLORS), 2);
    EXPECT_EQ(dev.at(0, 1), RGB(255, 0, 0));
    EXPECT_EQ(dev.at(1, 0), RGB(255, 255, 255));
}

TEST(GdiDib, BadHeadersAreRefused)
{
    const uint8_t bits[64] = {};
    // No bitmap format has 7 bits per pixel. Each header here carries one defect, so a refusal can
    // be traced to it.
    DibInfo bad = MakeInfo(4, 4, 7, 0);
    Canvas cv(4, 4);
    EXPECT_EQ(StretchDIBits(cv.dc(), 0, 0, 4, 4, 0, 0, 4, 4, bits, bad.info(), DIB_RGB_COLORS, SRCCOPY), 0);
    DibInfo rle = MakeInfo(4, 4, 8, 0);
    rle.h.biCompression = BI_RLE8;
    EXPECT_EQ(StretchDIBits(cv.dc(), 0, 0, 4, 4, 0, 0, 4, 4, bits, rle.info(), DIB_RGB_COLORS, SRCCOPY), 0);
    DibInfo zero = MakeInfo(0, 4, 24, 0);
    EXPECT_EQ(SetDIBitsToDevice(cv.dc(), 0, 0, 4, 4, 0, 0, 0, 4, bits, zero.info(), DIB_RGB_COLORS), 0);
    // This header is valid, which leaves the null bits pointer as the only reason for the 0.
    DibInfo ok = MakeInfo(4, 4, 24, 0);
    EXPECT_EQ(StretchDIBits(cv.dc(), 0, 0, 4, 4, 0, 0, 4, 4, nullptr, ok.info(), DIB_RGB_COLORS, SRCCOPY), 0);
}

TEST(GdiDib, DibSectionBitsAndDrawingStayInStep)
{
    DibInfo i = MakeInfo(4, 2, 8, 3);
    i.colors[0] = RGBQUAD{0, 0, 0, 0};
    i.colors[1] = RGBQUAD{0, 0, 255, 0};    // red
    i.colors[2] = RGBQUAD{255, 255, 255, 0};
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, i.info(), DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(dib, nullptr);
    ASSERT_NE(bits, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, dib);
    // Drawing writes the nearest colour index into the caller's bits (bottom-up: picture row 0 is stored row 1).
    RECT r{0, 0, 2, 1};
    // Deliberately not in the table: entry 1, pure red, is the closest, off by 5, 10 and 10.
    HBRUSH red = CreateSolidBrush(RGB(250, 10, 10));
    FillRect(dc, &r, red);
    auto* p = static_cast<uint8_t*>(bits);
    // Four one-byte pixels need no padding, so stored row 1 starts at byte 4. The fill covers
    // columns 0 and 1, hence index 1 at byte 4 and an untouched 0 at byte 6.
    EXPECT_EQ(p[4 + 0], 1);
    EXPECT_EQ(p[4 + 2], 0);
    // Bits the caller writes are what the bitmap shows.
    p[3] = 2;
    // Byte 3 lies in stored row 0, the bottom picture row, so it shows at (3, 1) as entry 2,
    // white.
    EXPECT_EQ(GetPixel(dc, 3, 1), RGB(255, 255, 255));
    DIBSECTION ds;
    EXPECT_EQ(GetObject(dib, sizeof ds, &ds), static_cast<int>(sizeof ds));
    EXPECT_EQ(ds.dsBm.bmBits, bits);
    EXPECT_EQ(ds.dsBmih.biBitCount, 8);
    EXPECT_FALSE(DeleteObject(dib));  // still selected
    SelectObject(dc, old);
    EXPECT_TRUE(DeleteObject(dib));
    DeleteObject(red);
    DeleteDC(dc);
}

TEST(GdiDib, ThirtyTwoBitSectionViewsTheCallersMemory)
{
    DibInfo i = MakeInfo(3, 2, 32, 0);
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, i.info(), DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(dib, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, dib);
    SetPixel(dc, 2, 0, RGB(1, 2, 3));
    auto* px = static_cast<uint32_t*>(bits);
    // Three 32-bit pixels fill a row without padding, so the index is 3 + 2. The value has red in
    // the high position, while the COLORREF passed to SetPixel was 0x00030201.
    EXPECT_EQ(px[3 + 2], 0x00010203u);  // top picture row is the last stored row
    SelectObject(dc, old);
    DeleteObject(dib);
    DeleteDC(dc);
}

TEST(GdiDib, GetDibitsAndSetDibitsRoundTrip)
{
    Canvas cv(3, 2);
    SetPixel(cv.dc(), 0, 0, RGB(10, 20, 30));
    SetPixel(cv.dc(), 2, 1, RGB(40, 50, 60));
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    // With no buffer and a zero bit count, the call only fills in the header from the bitmap.
    ASSERT_TRUE(GetDIBits(cv.dc(), cv.bitmap(), 0, 0, nullptr, &info, DIB_RGB_COLORS));
    EXPECT_EQ(info.bmiHeader.biWidth, 3);
    EXPECT_EQ(info.bmiHeader.biHeight, 2);
    // Replaces the reported depth, so that the next call converts the rows to 24 bits.
    info.bmiHeader.biBitCount = 24;
    std::vector<uint8_t> rows(static_cast<size_t>(DibRowBytes(3, 24)) * 2);
    EXPECT_EQ(GetDIBits(cv.dc(), cv.bitmap(), 0, 2, rows.data(), &info, DIB_RGB_COLORS), 2);
    // Bytes 6..8 are the third pixel of the first stored row, picture pixel (2, 1): blue 60, green
    // 50, red 40.
    EXPECT_EQ(rows[6], 60);   // bottom row first, blue green red
    EXPECT_EQ(rows[8], 40);
    // Starts black, so the white pixels of the picture match only if they were written too.
    Canvas back(3, 2, RGB(0, 0, 0));
    EXPECT_EQ(SetDIBits(back.dc(), back.bitmap(), 0, 2, rows.data(), &info, DIB_RGB_COLORS), 2);
    EXPECT_EQ(back.pixels(), cv.pixels());
}

TEST(GdiBlit, ScrollDcMovesPixelsAndReportsTheUncoveredStrip)
{
    Canvas cv(10, 10);
    for (int y = 0; y < 10; ++y) SetPixel(cv.dc(), 3, y, RGB(0, 0, y * 20));
    // ScrollDC reshapes a region that already exists, so an empty one is created for it first.
    HRGN update = CreateRectRgn(0, 0, 0, 0);
    RECT uncovered;
    RECT area{0, 0, 10, 10};
    // Moving up by 4 makes row y show old row y + 4. Rows 6..9 have nothing to take over and form
    // the uncovered strip.
    ASSERT_TRUE(ScrollDC(cv.dc(), 0, -4, &area, &area, update, &uncovered));
    for (int y = 0; y < 6; ++y) EXPECT_EQ(cv.at(3, y), RGB(0, 0, (y + 4) * 20)) << y;
    const RECT strip{0, 6, 10, 10};
    EXPECT_TRUE(EqualRect(&uncovered, &strip));
    RECT box;
    EXPECT_EQ(GetRgnBox(update, &box), SIMPLEREGION);
    EXPECT_TRUE(EqualRect(&box, &strip));
    EXPECT_TRUE(PtVisible(cv.dc(), 9, 9));  // the context's clip is left as it was
    DeleteObject(update);
}

TEST(GdiDib, RowsWithoutPaddingAreReadWithinTheirBuffer)
{
    // 4 pixels of 24 bits fill 12 bytes exactly: the last pixel must not read a 13th byte.
    std::vector<uint8_t> bits = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    DibInfo i = MakeInfo(4, 1, 24, 0);
    Canvas cv(8, 1);
    // The last pixel is bytes 9..11, that is blue 10, green 11, red 12. Fetching it as a four-byte
    // value would touch byte 12.
    StretchDIBits(cv.dc(), 0, 0, 4, 1, 0, 0, 4, 1, bits.data(), i.info(), DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(cv.at(3, 0), RGB(12, 11, 10));
    // Doubling the width must respect the same limit: columns 6 and 7 both come from source pixel
    // 3.
    StretchDIBits(cv.dc(), 0, 0, 8, 1, 0, 0, 4, 1, bits.data(), i.info(), DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(cv.at(7, 0), RGB(12, 11, 10));
    EXPECT_EQ(cv.at(0, 0), RGB(3, 2, 1));
}

TEST(GdiDib, ColourTableOfASelectedSectionCanBeChanged)
{
    DibInfo i = MakeInfo(2, 1, 8, 2);
    i.colors[1] = RGBQUAD{0, 0, 255, 0};
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, i.info(), DIB_RGB_COLORS, &bits, nullptr, 0);
    static_cast<uint8_t*>(bits)[1] = 1;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, dib);
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(255, 0, 0));
    // Three entries, because the later call passes a count of 3.
    const RGBQUAD green[3] = {{0, 255, 0, 0}, {0, 255, 0, 0}, {0, 255, 0, 0}};
    // Only the table entry changes. The pixel's byte is still 1, yet it now reads as green.
    EXPECT_EQ(SetDIBColorTable(dc, 1, 1, green), 1u);
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0, 255, 0));
    // 254 + 3 would reach 257, so only entries 254 and 255 are set. A start of 300, tried below,
    // is past the end and sets none.
    EXPECT_EQ(SetDIBColorTable(dc, 254, 3, green), 2u);  // cut to the 256-entry table
    RGBQUAD back[2];
    EXPECT_EQ(GetDIBColorTable(dc, 0, 2, back), 2u);
    EXPECT_EQ(back[1].rgbGreen, 255);
    EXPECT_EQ(SetDIBColorTable(dc, 300, 1, green), 0u);
    SelectObject(dc, old);
    DeleteObject(dib);
    DeleteDC(dc);
}
