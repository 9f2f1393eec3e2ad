// One face file at one pixel size: its metrics in pixels and a cache of rendered glyphs.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gdi/gdi_defs.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp::gdi {

struct Glyph {
    int left = 0, top = 0;     // bitmap origin relative to the pen position on the baseline (top: up)
    int width = 0, height = 0;
    int advance = 0;           // pixels
    std::vector<uint8_t> coverage;  // width * height, 0..255
};

class FontData {
public:
    FontData(std::string path, int ppem);
    ~FontData();
    FontData(const FontData&) = delete;
    FontData& operator=(const FontData&) = delete;

    bool ok();                         // the face opened
    const std::string& path() const { return path_; }
    int ppem() const { return ppem_; }
    int ascent() { load(); return ascent_; }
    int descent() { load(); return descent_; }
    int height() { load(); return ascent_ + descent_; }
    int externalLeading() { load(); return extLeading_; }
    int aveCharWidth() { load(); return aveWidth_; }
    int maxCharWidth() { load(); return maxWidth_; }
    int underlinePos() { load(); return underlinePos_; }    // pixels below the baseline
    int underlineThickness() { load(); return underlineThick_; }
    int strikeoutPos() { load(); return strikeoutPos_; }    // pixels above the baseline
    std::string familyName() { load(); return family_; }

    const Glyph& glyph(char32_t c);
    int advance(char32_t c) { return glyph(c).advance; }

    // Drops the FreeType face (at shutdown); it is reopened on the next use.
    void releaseFace();

    // Cell height (ascent + descent) of this face file at `ppem`, without building a FontData.
    static bool CellMetrics(const std::string& path, int* units_per_em, int* cell_units);

private:
    void load();
    std::string path_;
    int ppem_;
    void* face_ = nullptr;   // FT_Face
    bool loaded_ = false, failed_ = false;
    int ascent_ = 0, descent_ = 0, extLeading_ = 0, aveWidth_ = 0, maxWidth_ = 0;
    int underlinePos_ = 1, underlineThick_ = 1, strikeoutPos_ = 0;
    std::string family_;
    std::unordered_map<char32_t, Glyph> glyphs_;
};

}  // namespace qvp::gdi
QVP_EXPORT_END
