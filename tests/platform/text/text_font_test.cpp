// Fonts: face mapping, metrics, extents, dialog base units, and drawn text.
#include <gtest/gtest.h>

#include <cstring>

#include "../gdi/canvas.h"
#include "platform/text/font.h"
#include "platform/text/text_draw.h"

using namespace qvp;
using qvp::test::Canvas;

namespace {

// A negative height asks for an em of that many pixels, a positive one for the whole cell. The
// caller owns the font and has to delete it.
HFONT Font(const char* face, int height, int weight = FW_NORMAL)
{
    return CreateFont(height, 0, 0, 0, weight, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face);
}

// Bounding box of pixels differing from `bg`.
RECT Ink(const Canvas& cv, COLORREF bg)
{
    // Starts inside out, so the first inked pixel sets all four edges. Right and bottom are
    // exclusive: a single pixel at (3, 7) gives {3, 7, 4, 8}. A blank canvas returns the starting
    // value, whose right edge is left of its left edge.
    RECT r{cv.width(), cv.height(), 0, 0};
    for (int y = 0; y < cv.height(); ++y)
        for (int x = 0; x < cv.width(); ++x)
            if (cv.at(x, y) != bg) {
                r.left = std::min<LONG>(r.left, x);
                r.top = std::min<LONG>(r.top, y);
                r.right = std::max<LONG>(r.right, x + 1);
                r.bottom = std::max<LONG>(r.bottom, y + 1);
            }
    return r;
}

// A canvas with a font of its own selected, transparent text and the font released after.
class FontCanvas : public Canvas {
public:
    FontCanvas(int w, int h, const char* face, int height) : Canvas(w, h), font_(Font(face, height))
    {
        // The Canvas base is built before font_ and this body, so its device context already
        // exists here.
        SelectObject(dc(), font_);
        SetBkMode(dc(), TRANSPARENT);
    }
    ~FontCanvas()
    {
        // A font must not be deleted while it is selected, so a stock font takes its place first.
        // This body runs before the Canvas destructor, so the device context is still there.
        SelectObject(dc(), GetStockObject(SYSTEM_FONT));
        DeleteObject(font_);
    }

private:
    HFONT font_;
};

}  // namespace

TEST(TextFont, ConventionalFacesShareOneFileAndMetrics)
{
    TEXTMETRIC ref{};
    HFONT base = Font("MS Sans Serif", -11);
    ASSERT_NE(base, nullptr);
    ASSERT_TRUE(GetFontMetrics(base, &ref));
    // The last, lower-case name checks that faces are matched without regard to case.
    for (const char* face : {"MS Shell Dlg", "MS Shell Dlg 2", "Arial", "Tahoma", "System", "ms sans serif"}) {
        HFONT f = Font(face, -11);
        TEXTMETRIC tm{};
        ASSERT_TRUE(GetFontMetrics(f, &tm)) << face;
        EXPECT_EQ(tm.tmHeight, ref.tmHeight) << face;
        EXPECT_EQ(tm.tmAveCharWidth, ref.tmAveCharWidth) << face;
        DeleteObject(f);
    }
    TEXTMETRIC gui{};
    // A stock font belongs to the system, so unlike the others it is not deleted.
    GetFontMetrics(AsHandle<HFONT>(GetStockObject(DEFAULT_GUI_FONT)), &gui);
    EXPECT_EQ(gui.tmHeight, ref.tmHeight);
    // The metrics hang together: height = ascent + descent, em = height - internal leading.
    EXPECT_EQ(ref.tmHeight, ref.tmAscent + ref.tmDescent);
    // Asking for height -11 means an em of 11 pixels.
    EXPECT_EQ(ref.tmHeight - ref.tmInternalLeading, 11);
    // With the em fixed at 11, a height of 12 to 14 allows an internal leading of 1 to 3 pixels.
    EXPECT_GE(ref.tmHeight, 12);
    EXPECT_LE(ref.tmHeight, 14);
    EXPECT_GT(ref.tmMaxCharWidth, ref.tmAveCharWidth);
    // A face nobody has still gives a usable font (fontconfig's choice, or DejaVu Sans).
    HFONT unknown = Font("No Such Face 4711", -11);
    TEXTMETRIC tm{};
    EXPECT_TRUE(GetFontMetrics(unknown, &tm));
    EXPECT_GT(tm.tmHeight, 0);
    DeleteObject(unknown);
    DeleteObject(base);
}

TEST(TextFont, PositiveHeightIsTheCellAndBoldIsWider)
{
    // Positive, so 20 is compared with ascent plus descent and not with the em.
    HFONT cell = Font("Arial", 20);
    TEXTMETRIC tm{};
    GetFontMetrics(cell, &tm);
    EXPECT_NEAR(tm.tmHeight, 20, 1);
    HFONT regular = Font("Arial", -13), bold = Font("Arial", -13, FW_BOLD);
    SIZE a, b;
    GetTextExtentPoint(regular, "Brightness", &a);
    GetTextExtentPoint(bold, "Brightness", &b);
    EXPECT_GT(b.cx, a.cx);
    // Weight changes the widths only; bold and regular lines are equally tall.
    EXPECT_EQ(a.cy, b.cy);
    for (HFONT f : {cell, regular, bold}) DeleteObject(f);
}

TEST(TextFont, ExtentsAreAdditiveDeterministicAndCountCharacterExtra)
{
    FontCanvas cv(10, 10, "MS Shell Dlg", -11);
    SIZE whole, left, right, again;
    // A length of -1 means the string is zero-terminated; the explicit count of 14 further down
    // has to give the same width.
    ASSERT_TRUE(GetTextExtentPoint32(cv.dc(), "Hue Saturation", -1, &whole));
    GetTextExtentPoint32(cv.dc(), "Hue ", -1, &left);
    GetTextExtentPoint32(cv.dc(), "Saturation", -1, &right);
    // Holds only if no kerning or fractional rounding acts across the cut between the space and
    // the "S".
    EXPECT_EQ(whole.cx, left.cx + right.cx);
    GetTextExtentPoint32(cv.dc(), "Hue Saturation", 14, &again);
    EXPECT_EQ(again.cx, whole.cx);
    // Loose bounds for 14 characters: more than 3 and less than 10 pixels each on average, so 43
    // to 139 in all.
    EXPECT_GT(whole.cx, 14 * 3);
    EXPECT_LT(whole.cx, 14 * 10);
    SIZE empty;
    GetTextExtentPoint32(cv.dc(), "", 0, &empty);
    EXPECT_EQ(empty.cx, 0);
    // UTF-8 and wide forms agree.
    SIZE narrow, wide;
    // Each é takes two bytes, so this is five bytes but three characters, and the widths match
    // only if the narrow string is decoded as UTF-8.
    GetTextExtentPoint32(cv.dc(), "\xC3\xA9t\xC3\xA9", -1, &narrow);
    GetTextExtentPoint32W(cv.dc(), L"\u00E9t\u00E9", -1, &wide);
    EXPECT_EQ(narrow.cx, wide.cx);
    SetTextCharacterExtra(cv.dc(), 2);
    SIZE spaced;
    GetTextExtentPoint32(cv.dc(), "Hue", -1, &spaced);
    SIZE plain;
    // The extra spacing stays with the device context, so it is reset before the plain width is
    // measured.
    SetTextCharacterExtra(cv.dc(), 0);
    GetTextExtentPoint32(cv.dc(), "Hue", -1, &plain);
    // Two pixels after each of three characters, the last included, make 6; spacing only the gaps
    // would make 4.
    EXPECT_EQ(spaced.cx, plain.cx + 6);
}

TEST(TextFont, DialogBaseUnitsFollowTheClassicAverage)
{
    HFONT f = Font("MS Shell Dlg", -11);
    int cx = 0, cy = 0;
    ASSERT_TRUE(DialogBaseUnitsForFont(f, &cx, &cy));
    SIZE letters;
    GetTextExtentPoint(f, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", &letters);
    // The string has 52 letters, so dividing by 26 gives twice the average, and adding 1 before
    // halving rounds to the nearest pixel. A width of 312 gives 12, then 13 / 2 = 6; a width of
    // 338 gives 13, then 14 / 2 = 7.
    EXPECT_EQ(cx, (letters.cx / 26 + 1) / 2);
    TEXTMETRIC tm;
    GetFontMetrics(f, &tm);
    EXPECT_EQ(cy, tm.tmHeight);
    EXPECT_GE(cx, 5);
    EXPECT_LE(cx, 8);
    // Without a font there is nothing to measure, so the call reports failure.
    EXPECT_FALSE(DialogBaseUnitsForFont(nullptr, &cx, &cy));
    DeleteObject(f);
}

// The dialog face is Liberation Sans where it is installed: its letters are as wide as the
// classic dialog face's, so 8-point templates get 6-pixel horizontal base units (DejaVu Sans
// gave 7 and every dialog came out about 15 % wider than laid out).
TEST(TextFont, DialogFaceIsLiberationSansWithItsBaseUnits)
{
    HFONT liberation = Font("Liberation Sans", -11);
    if (!liberation)
        GTEST_SKIP() << "Liberation Sans is not installed (fonts-liberation2)";
    HFONT dialog = Font("MS Sans Serif", -11), dejavu = Font("DejaVu Sans", -11);
    int cx = 0, cy = 0, lx = 0, ly = 0, dx = 0, dy = 0;
    ASSERT_TRUE(DialogBaseUnitsForFont(dialog, &cx, &cy));
    ASSERT_TRUE(DialogBaseUnitsForFont(liberation, &lx, &ly));
    ASSERT_TRUE(DialogBaseUnitsForFont(dejavu, &dx, &dy));
    EXPECT_EQ(cx, lx);
    EXPECT_EQ(cy, ly);
    EXPECT_EQ(cx, 6);
    EXPECT_LT(cx, dx);
    for (HFONT f : {liberation, dialog, dejavu}) DeleteObject(f);
}

TEST(TextDraw, TextOutInkLiesInTheCellInTheTextColour)
{
    FontCanvas cv(80, 30, "Arial", -11);
    SetTextColor(cv.dc(), RGB(0, 0, 0));
    ASSERT_TRUE(TextOut(cv.dc(), 5, 4, "Hello", -1));
    SIZE ext;
    GetTextExtentPoint32(cv.dc(), "Hello", -1, &ext);
    RECT ink = Ink(cv, RGB(255, 255, 255));
    EXPECT_GE(ink.left, 5);
    // Ink's right edge is exclusive; the extra pixel leaves room for a blended edge just past the
    // advance width.
    EXPECT_LE(ink.right, 5 + ext.cx + 1);
    EXPECT_GE(ink.top, 4);
    EXPECT_LE(ink.bottom, 4 + ext.cy);
    // Ink is the text colour blended over the background: greys only here, and the stems'
    // middles come close to full coverage (how close depends on the face's hinting).
    int darkest = 255, inked = 0;
    for (int y = 0; y < cv.height(); ++y)
        for (int x = 0; x < cv.width(); ++x) {
            // Black blended over white changes the three channels alike, so a coloured fringe, as
            // subpixel rendering would leave, fails here. The red channel can then stand for the
            // brightness.
            const COLORREF c = cv.at(x, y);
            EXPECT_TRUE(GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c)) << x << "," << y;
            darkest = std::min<int>(darkest, GetRValue(c));
            inked += c != RGB(255, 255, 255);
        }
    // A value of 48 is 207 / 255, about 81 %, of the way from white to black.
    EXPECT_LE(darkest, 48);
    EXPECT_GT(inked, 40);
    // Same text, same pixels.
    const auto first = cv.pixels();
    cv.clear(RGB(255, 255, 255));
    TextOut(cv.dc(), 5, 4, "Hello", -1);
    EXPECT_EQ(cv.pixels(), first);
    // Opaque mode fills the cell with the background colour.
    cv.clear(RGB(255, 255, 255));
    SetBkMode(cv.dc(), OPAQUE);
    SetBkColor(cv.dc(), RGB(0, 0, 255));
    TextOut(cv.dc(), 5, 4, "Hello", -1);
    // The cell is half-open: its first and last pixels take the background colour, while the
    // column at 5 + ext.cx stays white.
    EXPECT_EQ(cv.at(5, 4), RGB(0, 0, 255));
    EXPECT_EQ(cv.at(5 + ext.cx - 1, 4 + ext.cy - 1), RGB(0, 0, 255));
    EXPECT_EQ(cv.at(5 + ext.cx, 4), RGB(255, 255, 255));
}

TEST(TextDraw, AlignmentMovesTheReferencePoint)
{
    FontCanvas cv(100, 40, "Arial", -11);
    SIZE ext;
    GetTextExtentPoint32(cv.dc(), "Level", -1, &ext);
    // The point (90, 35) becomes the lower right corner of the cell, so the text extends left and
    // up from it.
    SetTextAlign(cv.dc(), TA_RIGHT | TA_BOTTOM);
    TextOut(cv.dc(), 90, 35, "Level", -1);
    RECT ink = Ink(cv, RGB(255, 255, 255));
    EXPECT_LE(ink.right, 91);
    EXPECT_GE(ink.left, 90 - ext.cx - 1);
    EXPECT_LE(ink.bottom, 35);
    // Ink scans the whole canvas, so the earlier text has to go before the next measurement.
    cv.clear(RGB(255, 255, 255));
    SetTextAlign(cv.dc(), TA_CENTER | TA_BASELINE);
    TextOut(cv.dc(), 50, 20, "Level", -1);
    ink = Ink(cv, RGB(255, 255, 255));
    EXPECT_NEAR((ink.left + ink.right) / 2.0, 50, 2);
    // With the baseline at 20 and an exclusive bottom edge, ink may reach row 20 but no further.
    EXPECT_LE(ink.bottom, 21);  // no descenders in "Level"
}

TEST(TextDraw, DrawTextCentresWrapsAndMeasures)
{
    FontCanvas cv(120, 60, "MS Shell Dlg", -11);
    TEXTMETRIC tm;
    GetTextMetrics(cv.dc(), &tm);

    // DT_CALCRECT rewrites the right and bottom edges, so 1000 is only a generous limit on the way
    // in.
    RECT calc{0, 0, 1000, 0};
    int h = DrawText(cv.dc(), "Two words", -1, &calc, DT_CALCRECT | DT_SINGLELINE);
    SIZE ext;
    GetTextExtentPoint32(cv.dc(), "Two words", -1, &ext);
    EXPECT_EQ(h, tm.tmHeight);
    EXPECT_EQ(calc.right, ext.cx);
    EXPECT_EQ(calc.bottom, tm.tmHeight);
    EXPECT_EQ(cv.count(RGB(255, 255, 255)), 120 * 60);  // measuring draws nothing

    // Word break: a box narrower than the text makes one line per word.
    RECT narrow{0, 0, ext.cx - 5, 0};
    h = DrawText(cv.dc(), "Two words", -1, &narrow, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_EQ(h, 2 * tm.tmHeight);
    // The rectangle shrinks to the widest line, here a single word.
    EXPECT_LT(narrow.right, ext.cx);
    RECT lines{0, 0, 200, 0};
    // A bare line feed and a CR LF pair each count as one break, giving three lines.
    EXPECT_EQ(DrawText(cv.dc(), "a\nb\r\nc", -1, &lines, DT_CALCRECT), 3 * tm.tmHeight);

    // Centred on one line, vertically too.
    RECT box{0, 0, 120, 60};
    DrawText(cv.dc(), "Two words", -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    RECT ink = Ink(cv, RGB(255, 255, 255));
    EXPECT_NEAR((ink.left + ink.right) / 2.0, 60, 2);
    // Looser than the horizontal check, because the cell is what gets centred: "Two words" has no
    // descenders, so its ink sits above the middle of the cell.
    EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 30, 3);

    // Text is clipped to the rectangle unless DT_NOCLIP.
    cv.clear(RGB(255, 255, 255));
    RECT tiny{0, 0, 8, 60};
    DrawText(cv.dc(), "Wide text here", -1, &tiny, DT_LEFT | DT_SINGLELINE);
    EXPECT_LE(Ink(cv, RGB(255, 255, 255)).right, 8);
}

TEST(TextDraw, MnemonicPrefixesUnderlineAndDoubleAmpersandIsLiteral)
{
    FontCanvas cv(80, 30, "Arial", -11);
    RECT calcA{0, 0, 500, 0}, calcB{0, 0, 500, 0}, calcC{0, 0, 500, 0};
    DrawText(cv.dc(), "&Hue", -1, &calcA, DT_CALCRECT | DT_SINGLELINE);
    DrawText(cv.dc(), "Hue", -1, &calcB, DT_CALCRECT | DT_SINGLELINE);
    DrawText(cv.dc(), "&&Hue", -1, &calcC, DT_CALCRECT | DT_SINGLELINE);
    // The single ampersand only marks the next letter and adds no width.
    EXPECT_EQ(calcA.right, calcB.right);
    // The pair leaves one visible ampersand, so the text is wider than plain "Hue".
    EXPECT_GT(calcC.right, calcB.right);
    RECT noPrefix{0, 0, 500, 0};
    DrawText(cv.dc(), "&Hue", -1, &noPrefix, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    // With DT_NOPREFIX the ampersand is an ordinary character and is measured like one.
    EXPECT_GT(noPrefix.right, calcB.right);

    // The underline: a row below the baseline that is inked only with the prefix.
    TEXTMETRIC tm;
    GetTextMetrics(cv.dc(), &tm);
    RECT box{0, 0, 80, 30};
    // Drawn at the top of the box, so rows of the canvas equal rows of the cell and tmAscent is
    // the first row below the baseline.
    DrawText(cv.dc(), "Hue", -1, &box, DT_SINGLELINE);
    const auto plain = cv.pixels();
    cv.clear(RGB(255, 255, 255));
    DrawText(cv.dc(), "&Hue", -1, &box, DT_SINGLELINE);
    const auto marked = cv.pixels();
    int changedBelowBaseline = 0;
    // Pixels are stored row by row, 80 to a row, hence y * 80 + x. Comparing the two drawings
    // cancels any ink the letters themselves leave in these rows.
    for (int y = tm.tmAscent; y < tm.tmHeight; ++y)
        for (int x = 0; x < 80; ++x) changedBelowBaseline += plain[y * 80 + x] != marked[y * 80 + x];
    // Four changed pixels are enough for a line under the "H" while ruling out a stray dot.
    EXPECT_GE(changedBelowBaseline, 4);
}

TEST(TextDraw, ExtTextOutOpaqueRectAndClipping)
{
    FontCanvas cv(60, 20, "Arial", -11);
    SetBkColor(cv.dc(), RGB(0, 255, 0));
    RECT r{10, 2, 30, 18};
    // ETO_OPAQUE fills the rectangle even though FontCanvas has set the background mode to
    // transparent. Eight W's starting at x = 12 run well past the right edge at 30, so the
    // clipping is really exercised.
    ASSERT_TRUE(ExtTextOut(cv.dc(), 12, 4, ETO_OPAQUE | ETO_CLIPPED, &r, "WWWWWWWW", -1, nullptr));
    EXPECT_EQ(cv.at(10, 2), RGB(0, 255, 0));
    // The last pixel inside, as right and bottom are exclusive.
    EXPECT_EQ(cv.at(29, 17), RGB(0, 255, 0));
    EXPECT_EQ(cv.at(30, 8), RGB(255, 255, 255));   // text clipped at the rectangle
    EXPECT_EQ(cv.at(9, 8), RGB(255, 255, 255));
}

TEST(TextDraw, EndEllipsisFitsTheBoxAndWideFormsMatchNarrowOnes)
{
    FontCanvas cv(200, 20, "Arial", -11);
    SIZE full;
    GetTextExtentPoint32(cv.dc(), "Histogram equalization", -1, &full);
    // Half the full width, so the text cannot fit and has to be shortened.
    RECT box{0, 0, full.cx / 2, 20};
    DrawText(cv.dc(), "Histogram equalization", -1, &box, DT_SINGLELINE | DT_END_ELLIPSIS | DT_CALCRECT);
    EXPECT_LE(box.right, full.cx / 2);
    // Above a quarter of the full width, so some of the text must remain beside the ellipsis.
    EXPECT_GT(box.right, full.cx / 4);
    RECT wide{0, 0, 200, 0}, narrow{0, 0, 200, 0};
    DrawTextW(cv.dc(), L"Ga\u00DFe &Hue", -1, &wide, DT_CALCRECT | DT_SINGLELINE);
    // The literal is split because "e" is a hex digit and would otherwise be read as part of the
    // \x9F escape.
    DrawText(cv.dc(), "Ga\xC3\x9F" "e &Hue", -1, &narrow, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(wide.right, narrow.right);
    const auto blank = cv.pixels();
    EXPECT_TRUE(TextOutW(cv.dc(), 2, 2, L"Hue", 3));
    EXPECT_NE(cv.pixels(), blank);
}

TEST(TextFont, PrefixExtentsAndFitCount)
{
    FontCanvas cv(10, 10, "Arial", -11);
    // One entry per character, not per byte: the string below has five characters.
    int dx[5] = {};
    int fit = -1;
    SIZE whole, ab;
    // The second -1 sets no width limit, so every character fits. The literal is split because "c"
    // and "d" are hex digits.
    ASSERT_TRUE(GetTextExtentExPoint(cv.dc(), "ab\xC3\xA9" "cd", -1, -1, &fit, dx, &whole));
    EXPECT_EQ(fit, 5);  // five characters in six bytes
    GetTextExtentPoint32(cv.dc(), "ab", -1, &ab);
    // Entries are running totals: dx[1] is the width up to and including "b", and the last equals
    // the whole extent.
    EXPECT_EQ(dx[1], ab.cx);
    EXPECT_EQ(dx[4], whole.cx);
    // The limit is exactly the width of the first three characters, so this checks that a
    // character ending right on the limit still counts. The outputs not needed are passed as null.
    GetTextExtentExPoint(cv.dc(), "ab\xC3\xA9" "cd", -1, dx[2], &fit, nullptr, nullptr);
    EXPECT_EQ(fit, 3);
}
