/*
 * Opens a font file through FreeType at one pixel size and serves its scaled metrics and rendered
 * glyphs. Opening is lazy: ok() and a glyph cache miss both go through load(), which computes the
 * metrics on its first success and remembers a failure so that it is not retried. The face can be
 * released while metrics and cached glyphs remain; the next load() only reopens it. CellMetrics
 * works apart from this, with a short-lived face of its own, because the cell is needed before a
 * pixel size is known.
 */
#include "platform/text/font_data.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/text/font_library.h"

namespace qvp::gdi {

namespace {

// Font units to pixels, rounded to nearest: 1854 units at 16 pixels per 2048-unit em are 14.48, so
// 14.
int Scale(long units, int ppem, int upem) { return static_cast<int>(std::lround(double(units) * ppem / upem)); }

// The cell of the conventional metrics: the OS/2 table's Windows ascent and descent, the
// numbers this face reports to the platform the dialogs were designed on.
void CellUnits(FT_Face f, long* ascent, long* descent)
{
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2));
    // FreeType marks a missing OS/2 table with version 0xFFFF. The fallback negates the descender,
    // which FreeType counts as negative below the baseline, so both branches give a positive
    // descent.
    if (os2 && os2->version != 0xFFFF && (os2->usWinAscent + os2->usWinDescent) > 0) {
        *ascent = os2->usWinAscent;
        *descent = os2->usWinDescent;
    } else {
        *ascent = f->ascender;
        *descent = -f->descender;
    }
}

}  // namespace

FontData::FontData(std::string path, int ppem) : path_(std::move(path)), ppem_(std::clamp(ppem, 1, 2048)) {}

FontData::~FontData()
{
    releaseFace();
    ForgetFontData(this);
}

void FontData::releaseFace()
{
    // Shutting the library down frees its faces too, so after that the pointer is only dropped;
    // freeing it again would be a double free.
    if (face_ && FreeTypeLibraryAlive()) FT_Done_Face(static_cast<FT_Face>(face_));
    face_ = nullptr;
}

bool FontData::ok()
{
    load();
    return !failed_;
}

bool FontData::CellMetrics(const std::string& path, int* upem, int* cell)
{
    auto* ft = static_cast<FT_Library>(FreeTypeLibrary());
    FT_Face f;
    if (!ft || FT_New_Face(ft, path.c_str(), 0, &f) != 0) return false;
    long a, d;
    CellUnits(f, &a, &d);
    *upem = f->units_per_EM;
    *cell = static_cast<int>(a + d);
    FT_Done_Face(f);
    // Both must be positive, so that a caller can divide by the cell. The outputs may be written
    // even when the answer is false.
    return *upem > 0 && *cell > 0;
}

void FontData::load()
{
    if (face_ || failed_) return;
    auto* ft = static_cast<FT_Library>(FreeTypeLibrary());
    FT_Face f = nullptr;
    // Bitmap-only faces are refused, since the metrics below are scaled from em units.
    if (!ft || FT_New_Face(ft, path_.c_str(), 0, &f) != 0 || !FT_IS_SCALABLE(f)) {
        if (f) FT_Done_Face(f);
        std::fprintf(stderr, "qvplatform: cannot open font file %s\n", path_.c_str());
        failed_ = true;
        return;
    }
    FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(ppem_));
    face_ = f;
    if (loaded_) return;  // reopened after a shutdown: metrics and glyphs are still valid
    const int upem = f->units_per_EM;
    long a, d;
    CellUnits(f, &a, &d);
    ascent_ = Scale(a, ppem_, upem);
    descent_ = Scale(d, ppem_, upem);
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2));
    auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(f, FT_SFNT_HHEA));
    if (hhea) {
        // External leading: the line gap beyond what the Windows cell already holds.
        long gap = hhea->Line_Gap - ((a + d) - (hhea->Ascender - hhea->Descender));
        // A line gap of 67, a cell of 2320 and an hhea extent of 2300 units leave 67 - 20 = 47; at
        // 32 pixels per 2048 units that is 0.73, so 1. A negative rest gives 0.
        extLeading_ = std::max(0, Scale(gap, ppem_, upem));
    }
    aveWidth_ = os2 && os2->xAvgCharWidth > 0 ? Scale(os2->xAvgCharWidth, ppem_, upem) : ppem_ / 2;
    maxWidth_ = Scale(f->max_advance_width, ppem_, upem);
    // FreeType's position is negative below the baseline; negated, it becomes a distance downwards
    // of at least one pixel.
    underlinePos_ = std::max(1, Scale(-f->underline_position, ppem_, upem));
    underlineThick_ = std::max(1, Scale(f->underline_thickness, ppem_, upem));
    strikeoutPos_ = os2 ? Scale(os2->yStrikeoutPosition, ppem_, upem) : ascent_ / 3;
    family_ = f->family_name ? f->family_name : "";
    loaded_ = true;
}

const Glyph& FontData::glyph(char32_t c)
{
    auto it = glyphs_.find(c);
    if (it != glyphs_.end()) return it->second;
    load();
    Glyph g;
    if (face_) {
        auto f = static_cast<FT_Face>(face_);
        FT_UInt index = FT_Get_Char_Index(f, c);
        // A character the face lacks is drawn as a question mark; control characters below 0x20
        // are not rendered at all.
        if (index == 0 && c >= 0x20) index = FT_Get_Char_Index(f, U'?');
        if (c >= 0x20) {
            if (FT_Load_Glyph(f, index, FT_LOAD_DEFAULT) == 0 && FT_Render_Glyph(f->glyph, FT_RENDER_MODE_NORMAL) == 0) {
                const FT_Bitmap& bm = f->glyph->bitmap;
                g.left = f->glyph->bitmap_left;
                g.top = f->glyph->bitmap_top;
                g.width = static_cast<int>(bm.width);
                g.height = static_cast<int>(bm.rows);
                // The advance is in 64ths of a pixel; adding 32 rounds it: 480 (7.5 pixels) gives
                // 512 >> 6 = 8.
                g.advance = static_cast<int>((f->glyph->advance.x + 32) >> 6);
                g.coverage.resize(static_cast<size_t>(g.width) * g.height);
                // Copied row by row because FreeType's rows may be padded to pitch bytes, while
                // coverage is packed at width bytes.
                for (int y = 0; y < g.height; ++y)
                    std::copy_n(bm.buffer + y * bm.pitch, g.width, g.coverage.data() + size_t(y) * g.width);
            }
        }
    }
    // Failed and control characters are cached as well, so they are not tried again.
    return glyphs_.emplace(c, std::move(g)).first->second;
}

}  // namespace qvp::gdi
