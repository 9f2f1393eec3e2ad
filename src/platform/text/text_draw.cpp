// TextOut, ExtTextOut and DrawText: layout in pixels of the selected font, glyph coverage
// blended into the surface in the text colour.
#include "platform/text/text_draw.h"

#include <algorithm>
#include <vector>

#include "platform/gdi/dc_object.h"
#include "platform/gdi/raster.h"
#include "platform/text/font_data.h"
#include "platform/text/text_internal.h"
#include "platform/text/utf8.h"

namespace qvp::gdi {

namespace {

struct Ink {
    // Already a pixel value of the target, so full coverage can store it without conversion.
    uint32_t color;
    bool mono;
    PaletteObj* palette;  // set on 8-bit palette devices
    bool onPalette;
};

Ink InkOf(DcObj* d)
{
    return Ink{d->pixelColor(d->st.text), d->monoTarget(), DrawingPalette(d), d->paletteDevice()};
}

// The bias of 127 takes the sign of the difference because integer division truncates towards
// zero. From 0 to 255 at a = 128 this gives 32767 / 255 = 128; from 255 to 0 it gives 255 - 128 =
// 127.
inline uint32_t Blend(uint32_t dst, uint32_t src, uint32_t a)
{
    // dst + (src - dst) * a / 255 per channel, rounded.
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        int dc = (dst >> shift) & 0xFF, sc = (src >> shift) & 0xFF;
        int v = dc + ((sc - dc) * static_cast<int>(a) + (sc > dc ? 127 : -127)) / 255;
        out |= static_cast<uint32_t>(std::clamp(v, 0, 255)) << shift;
    }
    return out;
}

void BlendGlyph(Surface& s, const SpanRegion& clip, const Glyph& g, int penX, int baseY, const Ink& ink)
{
    if (g.width == 0 || g.height == 0) return;
    // Surface y grows downwards while g.top counts upwards, hence the subtraction. With baseY 20,
    // top 9 and height 9 the bitmap covers rows 11 to 19.
    const RECT gr{penX + g.left, baseY - g.top, penX + g.left + g.width, baseY - g.top + g.height};
    clip.forEachRectIn(gr, [&](int y0, int y1, int x0, int x1) {
        for (int y = y0; y < y1; ++y) {
            // Clipping may cut off the bitmap's upper rows or left columns, so the coverage
            // pointer skips the same amount as the output pointer.
            const uint8_t* cov = g.coverage.data() + size_t(y - gr.top) * g.width + (x0 - gr.left);
            uint32_t* out = s.row(y) + x0;
            for (int i = 0; i < x1 - x0; ++i) {
                const uint32_t a = cov[i];
                if (!a) continue;
                // A monochrome target cannot hold mixed shades: coverage from 128 up sets the
                // pixel, less leaves it alone.
                if (ink.mono) {
                    if (a >= 128) out[i] = ink.color;
                    continue;
                }
                uint32_t px = a == 255 ? ink.color : Blend(out[i] & 0xFFFFFF, ink.color, a);
                // A blended colour need not exist in the palette, so it is mapped to the closest
                // entry.
                out[i] = ink.onPalette ? NearestPixel(ink.palette, px) : px;
            }
        }
    });
}

void FillClipped(Surface& s, const SpanRegion& clip, const RECT& r, uint32_t color)
{
    clip.forEachRectIn(r, [&](int y0, int y1, int x0, int x1) {
        for (int y = y0; y < y1; ++y) std::fill(s.row(y) + x0, s.row(y) + x1, color);
    });
}

// Draws a run from penX on the baseline baseY (surface pixels); `marks` flags characters
// to underline (mnemonics). Answers the run's width.
int PaintRun(DcObj* d, Surface& s, const SpanRegion& clip, FontObj& font, std::u32string_view text, int penX, int baseY,
             const int* dx, const std::vector<bool>* marks, bool drawGlyphs = true)
{
    // The pen moves the same way whether or not glyphs are drawn, so with drawGlyphs false the
    // mnemonic underlines still land under their characters.
    FontData& f = *font.data;
    const Ink ink = InkOf(d);
    const int start = penX;
    const int extra = d->st.charExtra;
    for (size_t i = 0; i < text.size(); ++i) {
        const Glyph& g = f.glyph(text[i]);
        if (drawGlyphs) BlendGlyph(s, clip, g, penX, baseY, ink);
        // dx replaces both the glyph's own advance and the character extra, and must hold an entry
        // for each character. RunWidth gets the same dx and extra, so measured and painted widths
        // agree.
        const int adv = dx ? dx[i] : g.advance + extra;
        if (marks && i < marks->size() && (*marks)[i])
            FillClipped(s, clip, RECT{penX, baseY + f.underlinePos(), penX + g.advance, baseY + f.underlinePos() + 1}, ink.color);
        penX += adv;
    }
    if (drawGlyphs && font.log.lfUnderline)
        FillClipped(s, clip, RECT{start, baseY + f.underlinePos(), penX, baseY + f.underlinePos() + f.underlineThickness()}, ink.color);
    if (drawGlyphs && font.log.lfStrikeOut)
        FillClipped(s, clip, RECT{start, baseY - f.strikeoutPos(), penX, baseY - f.strikeoutPos() + f.underlineThickness()}, ink.color);
    return penX - start;
}

// Shared by the four TextOut variants. All geometry is worked out in surface pixels from the run's
// width, then backgrounds are filled, and the glyphs come last so that no fill covers them.
BOOL TextOutCore(HDC dc, int x, int y, UINT options, const RECT* rect, const std::u32string& text, const int* dx)
{
    DcObj* d = LookupDC(dc);
    if (!d) return FALSE;
    FontObj* font = SelectedFont(d);
    if (!font) return FALSE;
    TargetAccess access(d, true);
    Surface* s = access.surface();
    if (!s) return FALSE;
    FontData& f = *font->data;
    const UINT align = d->st.align;
    // With TA_UPDATECP the caller's x and y are ignored in favour of the current position.
    if (align & TA_UPDATECP) { x = d->st.cur.x; y = d->st.cur.y; }
    const int width = RunWidth(f, text, d->st.charExtra, dx);
    POINT p = d->toSurface(x, y);
    int left = p.x;
    // In GDI, TA_CENTER contains the TA_RIGHT bit, so the whole mask is compared, and before
    // TA_RIGHT; a plain bit test would take right-aligned text for centred. TA_BASELINE and
    // TA_BOTTOM below are related in the same way.
    if ((align & TA_CENTER) == TA_CENTER) left -= width / 2;
    else if (align & TA_RIGHT) left -= width;
    // By default y is the top of the cell. With y = 10, ascent 12 and descent 3 the baseline is
    // 22; TA_BASELINE gives 10 and TA_BOTTOM gives 7.
    int base = p.y + f.ascent();
    if ((align & TA_BASELINE) == TA_BASELINE) base = p.y;
    else if (align & TA_BOTTOM) base = p.y - f.descent();

    SpanRegion clip = d->clip();
    // The rectangle is filled under the context's clip before ETO_CLIPPED narrows it for the text.
    if (rect && (options & ETO_OPAQUE)) FillClipped(*s, clip, d->rectToSurface(*rect), d->pixelColor(d->st.bk));
    if (rect && (options & ETO_CLIPPED)) clip = clip.intersectRect(d->rectToSurface(*rect));
    // In OPAQUE mode the text cell gets its own background, unless ETO_OPAQUE has already filled
    // the rectangle.
    if (!(rect && (options & ETO_OPAQUE)) && d->st.bkMode == OPAQUE)
        FillClipped(*s, clip, RECT{left, base - f.ascent(), left + width, base + f.descent()}, d->pixelColor(d->st.bk));
    PaintRun(d, *s, clip, *font, text, left, base, dx, nullptr);
    // The current position moves past the text (not for centred text).
    if ((align & TA_UPDATECP) && (align & TA_CENTER) != TA_CENTER) d->st.cur.x += (align & TA_RIGHT) ? -width : width;
    return TRUE;
}

// ---- DrawText ----

struct Line {
    std::u32string text;
    // One flag per character of text; whatever adds or removes characters has to change both
    // together.
    std::vector<bool> marks;
    int width = 0;
};

// Strips mnemonic prefixes: "&x" marks x, "&&" is one "&", a trailing "&" is dropped.
void StripPrefixes(const std::u32string& in, UINT format, std::u32string* out, std::vector<bool>* marks)
{
    const bool noPrefix = (format & DT_NOPREFIX) != 0;
    // DT_HIDEPREFIX still removes the "&" but leaves the character unmarked, whereas DT_NOPREFIX
    // keeps each "&" as ordinary text.
    const bool hide = (format & DT_HIDEPREFIX) != 0;
    for (size_t i = 0; i < in.size(); ++i) {
        char32_t c = in[i];
        if (!noPrefix && c == U'&') {
            if (i + 1 >= in.size()) break;
            ++i;
            out->push_back(in[i]);
            // "&File" becomes "File" with F marked; "A&&B" becomes "A&B" with no mark.
            marks->push_back(in[i] != U'&' && !hide);
            continue;
        }
        out->push_back(c);
        marks->push_back(false);
    }
}

// Tab stops lie every 8 characters, not pixels, counted in the expanded text. "ab\tc" gets 6
// spaces, and a tab at column 8 gets 8, since the loop adds one before it tests.
void ExpandTabs(Line& line)
{
    Line out;
    for (size_t i = 0; i < line.text.size(); ++i) {
        if (line.text[i] != U'\t') {
            out.text.push_back(line.text[i]);
            out.marks.push_back(line.marks[i]);
            continue;
        }
        do {
            out.text.push_back(U' ');
            out.marks.push_back(false);
        } while (out.text.size() % 8 != 0);
    }
    line = std::move(out);
}

// Prefixes are stripped before the text is split and measured, so a "&" never counts towards a
// width. The result has at least one line even for empty text.
std::vector<Line> Layout(FontData& f, int extra, const std::u32string& raw, UINT format, int maxWidth)
{
    std::u32string text;
    std::vector<bool> marks;
    StripPrefixes(raw, format, &text, &marks);
    std::vector<Line> paragraphs(1);
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c == U'\r' || c == U'\n') {
            // Single-line text drops line breaks without a substitute: "a\nb" becomes "ab".
            if (format & DT_SINGLELINE) continue;
            // CR followed by LF is one break; either of them alone is a break as well.
            if (c == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') ++i;
            paragraphs.emplace_back();
            continue;
        }
        paragraphs.back().text.push_back(c);
        paragraphs.back().marks.push_back(marks[i]);
    }
    std::vector<Line> lines;
    for (Line& para : paragraphs) {
        if (format & DT_EXPANDTABS) ExpandTabs(para);
        if (!(format & DT_WORDBREAK) || (format & DT_SINGLELINE)) {
            para.width = RunWidth(f, para.text, extra, nullptr);
            lines.push_back(std::move(para));
            continue;
        }
        // Greedy wrapping at spaces; a word wider than the line stays whole.
        size_t start = 0;
        const size_t n = para.text.size();
        // The loop below would yield nothing for an empty paragraph, and the blank line would be
        // lost.
        if (n == 0) { lines.push_back(Line{}); continue; }
        while (start < n) {
            size_t end = start, lastFit = start;
            int width = 0;
            bool fitted = false;
            while (end < n) {
                size_t wordEnd = end;
                while (wordEnd < n && para.text[wordEnd] != U' ') ++wordEnd;
                // Measured from the start of the line, so spaces between words count. With 10
                // pixels per character and maxWidth 50, "aa bb cc" measures 20, 50, then 80, and
                // breaks into "aa bb" and "cc".
                int w = RunWidth(f, std::u32string_view(para.text).substr(start, wordEnd - start), extra, nullptr);
                // The first word is accepted whatever its width; otherwise an overlong word would
                // leave start where it is and the outer loop would not end.
                if (fitted && w > maxWidth) break;
                lastFit = wordEnd;
                width = w;
                fitted = true;
                end = wordEnd;
                while (end < n && para.text[end] == U' ') ++end;
            }
            Line line;
            line.text = para.text.substr(start, lastFit - start);
            line.marks.assign(para.marks.begin() + static_cast<long>(start), para.marks.begin() + static_cast<long>(lastFit));
            line.width = width;
            lines.push_back(std::move(line));
            // Spaces at the break belong to neither line.
            start = lastFit;
            while (start < n && para.text[start] == U' ') ++start;
        }
    }
    return lines;
}

// Characters go from the end until the rest fits together with the dots. With 10 pixels per
// character and a 60 pixel box, "abcdefgh" becomes "abc...". In a box narrower than the dots, the
// dots alone remain and stick out.
void EndEllipsis(FontData& f, int extra, Line& line, int maxWidth)
{
    if (line.width <= maxWidth) return;
    const std::u32string dots = U"...";
    const int dotsWidth = RunWidth(f, dots, extra, nullptr);
    while (!line.text.empty() && RunWidth(f, line.text, extra, nullptr) + dotsWidth > maxWidth) {
        line.text.pop_back();
        line.marks.pop_back();
    }
    line.text += dots;
    line.marks.resize(line.text.size(), false);
    line.width = RunWidth(f, line.text, extra, nullptr);
}

int DrawTextCore(HDC dc, const std::u32string& raw, RECT* rect, UINT format)
{
    DcObj* d = LookupDC(dc);
    if (!d || !rect) return 0;
    FontObj* font = SelectedFont(d);
    if (!font) return 0;
    FontData& f = *font->data;
    const int extra = d->st.charExtra;
    const RECT r = d->rectToSurface(*rect);
    const int boxWidth = r.right - r.left;
    // The box width at entry drives wrapping and ellipsis, also under DT_CALCRECT, so the caller
    // has to set it before measuring.
    std::vector<Line> lines = Layout(f, extra, raw, format, boxWidth);
    if (format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS))
        for (Line& l : lines) EndEllipsis(f, extra, l, boxWidth);
    const int lineH = f.height() + ((format & DT_EXTERNALLEADING) ? f.externalLeading() : 0);
    const int total = lineH * static_cast<int>(lines.size());
    // Returns before the surface is opened, so measuring draws nothing; left and top of the
    // rectangle stay as they were.
    if (format & DT_CALCRECT) {
        int maxW = 0;
        for (const Line& l : lines) maxW = std::max(maxW, l.width);
        rect->right = rect->left + maxW;
        rect->bottom = rect->top + total;
        return total;
    }
    int top = r.top;
    // Vertical placement applies to single-line text only; a line taller than the box starts above
    // it when centred or bottom-aligned.
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER) top = r.top + (r.bottom - r.top - lineH) / 2;
        else if (format & DT_BOTTOM) top = r.bottom - lineH;
    }
    TargetAccess access(d, true);
    Surface* s = access.surface();
    if (!s) return 0;
    // Without DT_NOCLIP, lines wider or lower than the box are cut at its edges.
    SpanRegion clip = (format & DT_NOCLIP) ? d->clip() : d->clip().intersectRect(r);
    const bool prefixOnly = (format & DT_PREFIXONLY) != 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        int x = r.left;
        if (format & DT_CENTER) x = r.left + (boxWidth - l.width) / 2;
        else if (format & DT_RIGHT) x = r.right - l.width;
        const int y = top + static_cast<int>(i) * lineH;
        // Only the line's own width is filled, not the whole box. DT_PREFIXONLY paints neither
        // background nor glyphs, just the mnemonic underlines.
        if (d->st.bkMode == OPAQUE && !prefixOnly) FillClipped(*s, clip, RECT{x, y, x + l.width, y + lineH}, d->pixelColor(d->st.bk));
        PaintRun(d, *s, clip, *font, l.text, x, y + f.ascent(), nullptr, &l.marks, !prefixOnly);
    }
    // For a centred or bottom-aligned line the answer runs from the top of the box to the bottom
    // of the text. In a box 40 high with lineH 16, DT_VCENTER gives 12 + 16 = 28 and DT_BOTTOM
    // gives 40.
    return (format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM)) ? (top - r.top) + lineH : total;
}

}  // namespace

}  // namespace qvp::gdi

namespace qvp {

using namespace gdi;

// Null text passes only with length 0, as an empty run; any other length, -1 included, is refused.
BOOL TextOut(HDC dc, int x, int y, const char* text, int length)
{
    if (!text && length != 0) return FALSE;
    return TextOutCore(dc, x, y, 0, nullptr, text::DecodeUtf8(text::TextView(text, length)), nullptr);
}

BOOL TextOutW(HDC dc, int x, int y, const wchar_t* text, int length)
{
    if (!text && length != 0) return FALSE;
    return TextOutCore(dc, x, y, 0, nullptr, text::FromWide(text, length), nullptr);
}

// Null text counts as empty here, so a call with ETO_OPAQUE and no text can fill a rectangle.
BOOL ExtTextOut(HDC dc, int x, int y, UINT options, const RECT* rect, const char* text, int length, const int* dx)
{
    std::u32string t = text ? text::DecodeUtf8(text::TextView(text, length)) : std::u32string();
    // dx holds one entry per character of the decoded text.
    return TextOutCore(dc, x, y, options, rect, t, dx);
}

BOOL ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, const wchar_t* text, int length, const int* dx)
{
    return TextOutCore(dc, x, y, options, rect, text ? text::FromWide(text, length) : std::u32string(), dx);
}

int DrawText(HDC dc, const char* text, int length, RECT* rect, UINT format)
{
    if (!text) return 0;
    return DrawTextCore(dc, text::DecodeUtf8(text::TextView(text, length)), rect, format);
}

int DrawTextW(HDC dc, const wchar_t* text, int length, RECT* rect, UINT format)
{
    if (!text) return 0;
    return DrawTextCore(dc, text::FromWide(text, length), rect, format);
}

}  // namespace qvp
