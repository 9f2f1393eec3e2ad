// Brushes, 3-D edges, frame controls and focus rectangles.
#include <gtest/gtest.h>

#include "canvas.h"
#include "platform/gdi/frame_draw.h"
#include "platform/gdi/sys_color.h"

using namespace qvp;
using qvp::test::Canvas;

namespace {

// Tests drawing whose colours come from a pattern, from the context or from the system colours.
// The hatch, edge and arrow tests keep their expectations in tables and draw each entry on a fresh
// Canvas; the others probe a few telling pixels by hand. A background of RGB(1, 2, 3) marks pixels
// that drawing has to leave alone. Several tests draw again on the same Canvas, so there the order
// of the calls and of clear() matters.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

struct HatchCase {
    int style;
    const char* name;
    bool (*on)(int x, int y);  // expected pattern bit, 0 <= x, y < 8
};

const HatchCase kHatches[] = {
    {HS_HORIZONTAL, "horizontal", [](int, int y) { return y == 0; }},
    {HS_VERTICAL, "vertical", [](int x, int) { return x == 0; }},
    {HS_FDIAGONAL, "fdiagonal", [](int x, int y) { return x == y; }},
    {HS_BDIAGONAL, "bdiagonal", [](int x, int y) { return x + y == 7; }},
    {HS_CROSS, "cross", [](int x, int y) { return x == 0 || y == 0; }},
    {HS_DIAGCROSS, "diagcross", [](int x, int y) { return x == y || x + y == 7; }},
};

}  // namespace

TEST(GdiBrush, HatchPatternsRepeatEveryEightPixelsFromTheBrushOrigin)
{
    for (const HatchCase& h : kHatches) {
        Canvas cv(24, 24);
        HBRUSH b = CreateHatchBrush(h.style, kRed);
        SetBkColor(cv.dc(), kBlue);
        SetBkMode(cv.dc(), OPAQUE);
        RECT r{0, 0, 24, 24};
        FillRect(cv.dc(), &r, b);
        // Covers three repeats each way. Point (9, 17) reduces to (1, 1), which is ink for
        // fdiagonal but a gap for bdiagonal, as 1 + 1 is not 7.
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x)
                ASSERT_EQ(cv.at(x, y), h.on(x % 8, y % 8) ? kRed : kBlue) << h.name << " at " << x << "," << y;
        // Transparent mode leaves the gaps alone.
        cv.clear(kWhite);
        // The background colour is still blue here; only the mode keeps it out of the gaps. The
        // clear above removes the blue of the opaque pass, which would spoil the count.
        SetBkMode(cv.dc(), TRANSPARENT);
        FillRect(cv.dc(), &r, b);
        EXPECT_EQ(cv.count(kBlue), 0) << h.name;
        // bdiagonal is the one style with a gap at (0, 0), so it shows the cleared white there.
        EXPECT_EQ(cv.at(0, 0), h.on(0, 0) ? kRed : kWhite) << h.name;
        DeleteObject(b);
    }
}

TEST(GdiBrush, BrushOriginShiftsThePattern)
{
    Canvas cv(16, 16);
    HBRUSH b = CreateHatchBrush(HS_VERTICAL, kRed);
    // Moves the inked column from 0 to 3 and, eight further on, 11. Column 0 now falls in a gap,
    // which takes the default white background colour.
    SetBrushOrgEx(cv.dc(), 3, 0, nullptr);
    RECT r{0, 0, 16, 16};
    FillRect(cv.dc(), &r, b);
    EXPECT_EQ(cv.at(3, 5), kRed);
    EXPECT_EQ(cv.at(11, 5), kRed);
    EXPECT_EQ(cv.at(0, 5), kWhite);
    DeleteObject(b);
}

TEST(GdiBrush, SystemColourIndexBrushAndSysColorBrushes)
{
    Canvas cv(4, 4);
    RECT r{0, 0, 4, 4};
    // FillRect accepts a system colour index plus one in place of a brush handle. The added one
    // keeps index 0 apart from a null handle.
    FillRect(cv.dc(), &r, reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_BTNFACE + 1)));
    EXPECT_EQ(cv.at(1, 1), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(192, 192, 192));
    HBRUSH face = GetSysColorBrush(COLOR_3DSHADOW);
    // Passes if the delete is refused, and also if it reports success while the handle still names
    // an object. The fill that follows relies on the brush being usable.
    EXPECT_FALSE(DeleteObject(face) && GetObjectType(face) == 0);  // never deleted
    FillRect(cv.dc(), &r, face);
    EXPECT_EQ(cv.at(2, 2), RGB(128, 128, 128));
}

TEST(GdiBrush, MonochromePatternBrushUsesTextAndBackgroundColours)
{
    // Eight one-bit pixels fit in one byte, and the zero after each is the padding. 0xAA is
    // 10101010, so the even columns of row 0 are set.
    const uint8_t rows[16] = {0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0};  // 16-bit rows
    HBITMAP mono = CreateBitmap(8, 8, 1, 1, rows);
    ASSERT_NE(mono, nullptr);
    HBRUSH b = CreatePatternBrush(mono);
    Canvas cv(8, 8);
    SetTextColor(cv.dc(), kRed);
    SetBkColor(cv.dc(), kBlue);
    RECT r{0, 0, 8, 8};
    FillRect(cv.dc(), &r, b);
    EXPECT_EQ(cv.at(0, 0), kBlue);  // bit set: white -> background
    EXPECT_EQ(cv.at(1, 0), kRed);   // bit clear: black -> text colour
    DeleteObject(b);
    DeleteObject(mono);
}

namespace {

// Expected colours of a two-line border. TL is used for the top and left sides, BR for the bottom
// and right; outer is the outermost line and inner the one just inside it.
struct EdgeCase {
    UINT edge;
    int outerTL, outerBR, innerTL, innerBR;  // system colour indexes
};

}  // namespace

TEST(GdiEdge, EdgeColoursPerBorderAndSide)
{
    const EdgeCase cases[] = {
        {EDGE_RAISED, COLOR_3DLIGHT, COLOR_3DDKSHADOW, COLOR_3DHIGHLIGHT, COLOR_3DSHADOW},
        {EDGE_SUNKEN, COLOR_3DSHADOW, COLOR_3DHIGHLIGHT, COLOR_3DDKSHADOW, COLOR_3DLIGHT},
        {EDGE_ETCHED, COLOR_3DSHADOW, COLOR_3DHIGHLIGHT, COLOR_3DHIGHLIGHT, COLOR_3DSHADOW},
        {EDGE_BUMP, COLOR_3DLIGHT, COLOR_3DDKSHADOW, COLOR_3DDKSHADOW, COLOR_3DLIGHT},
    };
    for (const EdgeCase& c : cases) {
        Canvas cv(20, 14, RGB(1, 2, 3));
        RECT r{2, 2, 18, 12};
        // The right and bottom bounds are exclusive, so the outer line lies on columns 2 and 17
        // and rows 2 and 11. The inner line is one pixel further in.
        ASSERT_TRUE(DrawEdge(cv.dc(), &r, c.edge, BF_RECT | BF_ADJUST | BF_MIDDLE));
        EXPECT_EQ(cv.at(5, 2), GetSysColor(c.outerTL)) << c.edge;    // top
        EXPECT_EQ(cv.at(2, 6), GetSysColor(c.outerTL)) << c.edge;    // left
        EXPECT_EQ(cv.at(5, 11), GetSysColor(c.outerBR)) << c.edge;   // bottom
        EXPECT_EQ(cv.at(17, 6), GetSysColor(c.outerBR)) << c.edge;   // right
        EXPECT_EQ(cv.at(17, 2), GetSysColor(c.outerBR)) << c.edge;   // the top-right corner belongs to the right side
        EXPECT_EQ(cv.at(5, 3), GetSysColor(c.innerTL)) << c.edge;
        EXPECT_EQ(cv.at(16, 6), GetSysColor(c.innerBR)) << c.edge;
        EXPECT_EQ(cv.at(8, 7), GetSysColor(COLOR_3DFACE)) << c.edge;  // BF_MIDDLE
        EXPECT_EQ(cv.at(1, 1), RGB(1, 2, 3)) << c.edge;               // outside untouched
        // BF_ADJUST moves each side in by the two lines drawn: 2 + 2 = 4, 18 - 2 = 16 and 12 - 2 =
        // 10.
        const RECT shrunk{4, 4, 16, 10};
        EXPECT_TRUE(EqualRect(&r, &shrunk)) << c.edge;
    }
}

TEST(GdiEdge, OnlyTheNamedSidesAreDrawn)
{
    Canvas cv(12, 12, RGB(1, 2, 3));
    RECT r{1, 1, 11, 11};
    // A single border on a single side: it paints row 10, and the adjustment takes one pixel off
    // the bottom only, from 11 to 10.
    DrawEdge(cv.dc(), &r, BDR_RAISEDOUTER, BF_BOTTOM | BF_ADJUST);
    EXPECT_EQ(cv.at(5, 10), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(cv.at(5, 1), RGB(1, 2, 3));
    EXPECT_EQ(cv.at(1, 5), RGB(1, 2, 3));
    EXPECT_EQ(r.bottom, 10);
    EXPECT_EQ(r.top, 1);
}

TEST(GdiEdge, DiagonalEdgesRunCornerToCorner)
{
    Canvas cv(10, 10, RGB(1, 2, 3));
    RECT r{0, 0, 8, 8};
    // Runs from the bottom-left pixel (0, 7) towards (7, 0), so its points satisfy x + y = 7, as
    // (3, 4) does.
    DrawEdge(cv.dc(), &r, BDR_RAISEDOUTER, BF_DIAGONAL_ENDTOPRIGHT);
    EXPECT_EQ(cv.at(0, 7), GetSysColor(COLOR_3DLIGHT));
    EXPECT_EQ(cv.at(3, 4), GetSysColor(COLOR_3DLIGHT));
    EXPECT_EQ(cv.at(7, 0), RGB(1, 2, 3));  // end point excluded
    cv.clear(RGB(1, 2, 3));
    // This diagonal follows x = y and takes the dark colour, unlike the light one before. The
    // clear keeps the first line out of the picture.
    DrawEdge(cv.dc(), &r, BDR_RAISEDOUTER, BF_DIAGONAL_ENDBOTTOMRIGHT);
    EXPECT_EQ(cv.at(0, 0), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(cv.at(4, 4), GetSysColor(COLOR_3DDKSHADOW));
}

TEST(GdiEdge, FocusRectangleDotsAlternateFromTheCorner)
{
    Canvas cv(12, 10, RGB(0, 0, 0));
    RECT r{1, 1, 11, 9};
    // Dots fall where x + y has the same parity as at the corner: 1 + 1, 3 + 1 and 1 + 3 are even,
    // 2 + 1 is odd.
    DrawFocusRect(cv.dc(), &r);
    EXPECT_EQ(cv.at(1, 1), kWhite);
    EXPECT_EQ(cv.at(2, 1), RGB(0, 0, 0));
    EXPECT_EQ(cv.at(3, 1), kWhite);
    EXPECT_EQ(cv.at(1, 3), kWhite);
    EXPECT_EQ(cv.at(5, 5), RGB(0, 0, 0));  // inside untouched
    EXPECT_EQ(cv.at(0, 0), RGB(0, 0, 0));
    // The dots are XORed in, so a second identical call removes them and all 120 pixels are black
    // again.
    DrawFocusRect(cv.dc(), &r);
    EXPECT_EQ(cv.count(RGB(0, 0, 0)), 12 * 10);
}

TEST(GdiFrameControl, PushButtonStatesAndMarks)
{
    Canvas cv(40, 20, RGB(1, 2, 3));
    RECT r{0, 0, 40, 20};
    DrawFrameControl(cv.dc(), &r, DFC_BUTTON, DFCS_BUTTONPUSH);
    EXPECT_EQ(cv.at(39, 19), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(cv.at(10, 1), GetSysColor(COLOR_3DLIGHT));  // soft raised inner line
    EXPECT_EQ(cv.at(20, 10), GetSysColor(COLOR_3DFACE));
    // Drawn over the raised button without clearing, so the corner probes also show that the
    // pushed state repaints them.
    DrawFrameControl(cv.dc(), &r, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED);
    EXPECT_EQ(cv.at(39, 19), GetSysColor(COLOR_3DHIGHLIGHT));
    EXPECT_EQ(cv.at(0, 0), GetSysColor(COLOR_3DDKSHADOW));

    // A checked check box has dark pixels inside its white box; an inactive one is grey.
    RECT box{0, 0, 13, 13};
    cv.clear(RGB(1, 2, 3));
    DrawFrameControl(cv.dc(), &box, DFC_BUTTON, DFCS_BUTTONCHECK);
    EXPECT_EQ(cv.at(6, 6), GetSysColor(COLOR_WINDOW));
    DrawFrameControl(cv.dc(), &box, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
    int ink = 0;
    // Columns and rows 2..10 leave out the two border pixels on each side of the 13-pixel box, so
    // border colours cannot add to the count.
    for (int y = 2; y < 11; ++y)
        for (int x = 2; x < 11; ++x) ink += cv.at(x, y) == GetSysColor(COLOR_WINDOWTEXT);
    EXPECT_EQ(ink, 21);
    DrawFrameControl(cv.dc(), &box, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_INACTIVE);
    EXPECT_EQ(cv.at(6, 6), GetSysColor(COLOR_3DFACE));

    // A radio button: window-coloured disc, a dot when checked, corners untouched.
    cv.clear(RGB(1, 2, 3));
    DrawFrameControl(cv.dc(), &box, DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED);
    EXPECT_EQ(cv.at(0, 0), RGB(1, 2, 3));
    EXPECT_EQ(cv.at(6, 6), GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(cv.at(6, 3), GetSysColor(COLOR_WINDOW));
}

TEST(GdiFrameControl, ScrollArrowsPointTheirWay)
{
    // For each arrow: the ink's extent along its axis, from the tip's end to the base's end.
    struct Case { UINT state; bool vertical; bool tipFirst; };
    const Case cases[] = {
        {DFCS_SCROLLUP, true, true}, {DFCS_SCROLLDOWN, true, false},
        {DFCS_SCROLLLEFT, false, true}, {DFCS_SCROLLRIGHT, false, false},
    };
    for (const Case& c : cases) {
        Canvas cv(17, 17);
        RECT r{0, 0, 17, 17};
        DrawFrameControl(cv.dc(), &r, DFC_SCROLL, c.state);
        const COLORREF ink = GetSysColor(COLOR_BTNTEXT);
        std::vector<int> across(17, 0);  // ink pixels per line across the axis, inside the black edge
        // Stops at 14 so that the two outer pixels on each side, where the edge may share the ink
        // colour, are not taken for the arrow.
        for (int y = 2; y < 15; ++y)
            for (int x = 2; x < 15; ++x)
                if (cv.at(x, y) == ink) ++across[c.vertical ? y : x];
        int first = 0, last = 16;
        while (first < 17 && !across[first]) ++first;
        while (last >= 0 && !across[last]) --last;
        // Also catches a missing arrow: without ink, first ends at 17 and last at -1.
        ASSERT_LT(first, last) << c.state;
        const int tip = c.tipFirst ? across[first] : across[last];
        const int base = c.tipFirst ? across[last] : across[first];
        EXPECT_EQ(tip, 1) << c.state;
        // The arrow widens by two pixels per line, so four lines measure 1, 3, 5 and 7, and 2 * 3
        // + 1 = 7.
        EXPECT_EQ(base, 2 * (last - first) + 1) << c.state;
        // The middle of 17 pixels is 8. The tolerance allows for an even number of lines, whose
        // centre falls between two pixels.
        EXPECT_NEAR((first + last) / 2.0, 8, 1.0) << c.state;  // centred
    }
}
