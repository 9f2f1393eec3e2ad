// Halftone: black and white from a threshold screen (types 0-6) or from pattern images
// chosen by the intensity (type 7).
#include <algorithm>
#include <vector>

#include "qvtoolkit/qvprocess.h"
#include "toolkit/kernel/bitmap_list.h"
#include "toolkit/kernel/pixel_codec.h"
#include "toolkit/process/color_rows.h"
#include "toolkit/process/halftone_screen.h"
#include "toolkit/process/threshold_rows.h"
#include "toolkit/process/vectorize.h"

namespace {

using namespace qvt;
using namespace qvt::process;

// Rows on float planes: white where the intensity is above the threshold (a fraction of M).
QV_VECTOR_CLONES
void threshold_row(float* __restrict r, float* __restrict g, float* __restrict b, int32_t n,
                   float m, const float* __restrict t)
{
    for (int32_t i = 0; i < n; ++i) {
        const float y = 0.299f * r[i] + 0.587f * g[i] + 0.114f * b[i];
        const float out = y > t[i] * m ? m : 0.f;
        r[i] = out;
        g[i] = out;
        b[i] = out;
    }
}

int32_t screen_halftone(QvBitmap& bmp, int32_t type, int32_t angle, int32_t dimension)
{
    const HalftoneScreen screen(type, angle, dimension);
    const int32_t n = bmp.width;
    std::vector<float> thresholds(static_cast<size_t>(n));
    const PixelKind kind = pixel_kind(bmp);
    if (kind == PixelKind::Rgb24 || kind == PixelKind::Rgb32) {
        // Straight cells repeat every `period` rows: their limits are made once.
        const int32_t period = screen.period();
        const int32_t kept = period > 0 && period <= 128 ? period : 1;
        std::vector<uint16_t> limits(static_cast<size_t>(n) * kept);
        const auto make_limits = [&](int32_t y, uint16_t* out) { screen.limits(y, n, thresholds.data(), out); };
        const int32_t grain = screen.grain_rows();  // random grains repeat within a grain row
        int32_t made_for = -1;
        if (period > 0 && period <= 128)
            for (int32_t y = 0; y < kept; ++y)
                make_limits(y, limits.data() + static_cast<size_t>(y) * n);
        const ThresholdLayout layout{kind == PixelKind::Rgb24 ? 3 : 4, bmp.order == QV_ORDER_RGB};
        if (screen.rotated())
            return for_each_row(bmp.height, [&](int32_t y) { threshold_bytes(row_ptr(bmp, y), n, layout, screen.walk(y)); });
        return for_each_row(bmp.height, [&](int32_t y) {
            uint16_t* row_limits = limits.data();
            if (period > 0 && period <= 128) {
                row_limits += static_cast<size_t>(y % period) * n;
            } else if (const int32_t key = grain > 0 ? y / grain : y; key != made_for) {
                make_limits(y, row_limits);
                made_for = key;
            }
            threshold_bytes(row_ptr(bmp, y), n, layout, row_limits);
        });
    }
    ColorRows rows(bmp);
    return for_each_row(bmp.height, [&](int32_t y) {
        rows.load(y);
        screen.row(y, n, thresholds.data());
        threshold_row(rows.red(), rows.green(), rows.blue(), n, rows.max(), thresholds.data());
        rows.store(y);
    });
}

int32_t pattern_halftone(QvBitmap& bmp, int32_t dimension, const BitmapList& list)
{
    const uint32_t levels = static_cast<uint32_t>(dimension) * dimension;  // patterns 0 .. levels
    ColorRows rows(bmp);
    const float m = rows.max();
    return for_each_row(bmp.height, [&](int32_t y) {
        rows.load(y);
        float* r = rows.red();
        float* g = rows.green();
        float* b = rows.blue();
        for (int32_t x = 0; x < bmp.width; ++x) {
            const float intensity = luminance_f(r[x], g[x], b[x]);
            const auto k = static_cast<uint32_t>(intensity * levels / m + 0.5f);
            const QvBitmap& pattern = list.at(k > levels ? levels : k);
            const QVCOLORREF c = decode_color(pattern, load_pixel(pattern, y % pattern.height, x % pattern.width));
            const float out = luminance8(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF) >= 128 ? m : 0.f;
            r[x] = g[x] = b[x] = out;
        }
        rows.store(y);
    });
}

constexpr size_t kMaxPatternPixels = size_t{1} << 22;

// first[k]: the lowest intensity choosing pattern k or a later one (the intensity-to-pattern
// table rises by steps of one from pattern 0).
std::vector<uint16_t> first_intensities(const std::vector<uint16_t>& pattern_of, uint32_t levels)
{
    std::vector<uint16_t> first(levels + 1, 0);
    uint32_t reached = 0;
    for (size_t i = 0; i < pattern_of.size(); ++i)
        while (reached < pattern_of[i])
            first[++reached] = static_cast<uint16_t>(i);
    return first;
}

// Lists of at most kMaxPatternBits + 1 patterns: each column's cells as bits, bit k for
// pattern k, along the whole row for pattern rows 0 .. ph - 1 (false when that would be too
// large).
bool pattern_lit_bits(const std::vector<uint8_t>& white, uint32_t levels, int32_t pw, int32_t ph, int32_t n,
                      std::vector<uint32_t>& lit)
{
    if (levels > static_cast<uint32_t>(kMaxPatternBits) || static_cast<size_t>(ph) * n > kMaxPatternPixels)
        return false;
    const size_t plane = static_cast<size_t>(pw) * ph;
    lit.assign(static_cast<size_t>(ph) * n, 0);
    for (int32_t py = 0; py < ph; ++py)
        for (int32_t x = 0; x < n; ++x) {
            const size_t cell = static_cast<size_t>(py) * pw + x % pw;
            uint32_t bits = 0;
            for (uint32_t k = 0; k <= levels; ++k)
                bits |= static_cast<uint32_t>(white[k * plane + cell] != 0) << k;
            lit[static_cast<size_t>(py) * n + x] = bits;
        }
    return true;
}

// Nested patterns (each cell, once white, stays white in every later pattern: the usual
// ordered dither) make a threshold screen: a cell is white where the chosen pattern is at
// least the first one lighting it, that is where the intensity is at least the first one
// choosing such a pattern. Fills the limits of pattern rows 0 .. ph - 1 along the whole row
// (the intensity must be above them); false when the patterns are not nested, when pattern
// 0 lights a cell (no limit below every intensity) or when the rows would be too large.
bool nested_pattern_limits(const std::vector<uint8_t>& white, uint32_t levels, int32_t pw, int32_t ph,
                           const std::vector<uint16_t>& pattern_of, int32_t n, std::vector<uint16_t>& limits)
{
    const size_t plane = static_cast<size_t>(pw) * ph;
    if (static_cast<size_t>(ph) * n > kMaxPatternPixels)
        return false;
    std::vector<uint32_t> first_lit(plane);  // levels + 1: never lit
    for (size_t cell = 0; cell < plane; ++cell) {
        uint32_t k = 0;
        while (k <= levels && white[k * plane + cell] == 0)
            ++k;
        if (k == 0)
            return false;
        first_lit[cell] = k;
        for (uint32_t later = k; later <= levels; ++later)
            if (white[later * plane + cell] == 0)
                return false;
    }
    // limit_of[k]: the intensity must be above it for pattern k or a later one.
    const std::vector<uint16_t> first = first_intensities(pattern_of, levels);
    std::vector<uint16_t> limit_of(levels + 2, static_cast<uint16_t>(pattern_of.size() - 1));
    for (uint32_t k = 1; k <= levels; ++k)
        limit_of[k] = static_cast<uint16_t>(first[k] - 1);
    limits.resize(static_cast<size_t>(ph) * n);
    for (int32_t py = 0; py < ph; ++py)
        for (int32_t x = 0; x < n; ++x)
            limits[static_cast<size_t>(py) * n + x] = limit_of[first_lit[static_cast<size_t>(py) * pw + x % pw]];
    return true;
}

// 24/32-bit pictures with patterns of one size and at most kMaxPatternPixels pixels in all:
// every pattern decoded once into white and black bytes, the pattern chosen per pixel from
// the 8-bit rows' intensity 77 R + 150 G + 29 B (0 .. 65280) as round(I d^2 / 65280), through
// the 16-pixel rows for nested lists and for lists of up to 32 patterns, else through a
// table. Answers false, doing nothing, for anything else (the general path then runs).
bool pattern_halftone_u8(QvBitmap& bmp, int32_t dimension, const BitmapList& list, int32_t& status)
{
    const PixelKind kind = pixel_kind(bmp);
    if (kind != PixelKind::Rgb24 && kind != PixelKind::Rgb32)
        return false;
    const uint32_t levels = static_cast<uint32_t>(dimension) * dimension;  // patterns 0 .. levels
    const int32_t pw = list.at(0).width, ph = list.at(0).height;
    for (uint32_t k = 0; k <= levels; ++k)
        if (list.at(k).width != pw || list.at(k).height != ph)
            return false;
    const size_t plane = static_cast<size_t>(pw) * ph;
    if (pw <= 0 || ph <= 0 || plane * (levels + 1) > kMaxPatternPixels)
        return false;
    std::vector<uint8_t> white(plane * (levels + 1));
    for (uint32_t k = 0; k <= levels; ++k)
        for (int32_t py = 0; py < ph; ++py)
            for (int32_t px = 0; px < pw; ++px) {
                const QvBitmap& pattern = list.at(k);
                const QVCOLORREF c = decode_color(pattern, load_pixel(pattern, py, px));
                white[k * plane + static_cast<size_t>(py) * pw + px] =
                    luminance8(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF) >= 128 ? 255 : 0;
            }
    constexpr uint32_t kTop = kTopIntensity;
    std::vector<uint16_t> pattern_of(kTop + 1);  // intensity -> round(I d^2 / M)
    for (uint32_t i = 0; i <= kTop; ++i)
        pattern_of[i] = static_cast<uint16_t>((static_cast<uint64_t>(i) * levels + kTop / 2) / kTop);
    const int32_t step = kind == PixelKind::Rgb24 ? 3 : 4;
    const bool rgb = bmp.order == QV_ORDER_RGB;
    const uint32_t w0 = rgb ? 77 : 29, w2 = rgb ? 29 : 77;
    const int32_t n = bmp.width;
    const ThresholdLayout layout{step, rgb};
    if (std::vector<uint16_t> limits; nested_pattern_limits(white, levels, pw, ph, pattern_of, n, limits)) {
        status = for_each_row(bmp.height, [&](int32_t y) {
            threshold_bytes(row_ptr(bmp, y), n, layout, limits.data() + static_cast<size_t>(y % ph) * n);
        });
        return true;
    }
    if (std::vector<uint32_t> lit; pattern_lit_bits(white, levels, pw, ph, n, lit)) {
        status = for_each_row(bmp.height, [&](int32_t y) {
            const PatternRow patterns{lit.data() + static_cast<size_t>(y % ph) * n, static_cast<int32_t>(levels)};
            pattern_bytes(row_ptr(bmp, y), n, layout, patterns);
        });
        return true;
    }
    // Small patterns are laid out along the whole row once, [pattern row][pattern][x], so a
    // pixel needs one lookup; larger ones wrap their column per pixel.
    const size_t wide = static_cast<size_t>(ph) * (levels + 1) * n;
    if (wide <= kMaxPatternPixels) {
        std::vector<uint8_t> rows(wide);
        for (int32_t py = 0; py < ph; ++py)
            for (uint32_t k = 0; k <= levels; ++k) {
                uint8_t* out = rows.data() + (static_cast<size_t>(py) * (levels + 1) + k) * n;
                const uint8_t* cells = white.data() + k * plane + static_cast<size_t>(py) * pw;
                for (int32_t x = 0; x < n; ++x)
                    out[x] = cells[x % pw];
            }
        status = for_each_row(bmp.height, [&](int32_t y) {
            uint8_t* p = row_ptr(bmp, y);
            const uint8_t* cells = rows.data() + static_cast<size_t>(y % ph) * (levels + 1) * n;
            for (int32_t x = 0; x < n; ++x, p += step) {
                const uint32_t intensity = w0 * p[0] + 150u * p[1] + w2 * p[2];
                p[0] = p[1] = p[2] = cells[static_cast<size_t>(pattern_of[intensity]) * n + x];
            }
        });
        return true;
    }
    status = for_each_row(bmp.height, [&](int32_t y) {
        uint8_t* p = row_ptr(bmp, y);
        const uint8_t* cells = white.data() + static_cast<size_t>(y % ph) * pw;
        int32_t px = 0;
        for (int32_t x = 0; x < n; ++x, p += step) {
            const uint32_t intensity = w0 * p[0] + 150u * p[1] + w2 * p[2];
            p[0] = p[1] = p[2] = cells[static_cast<size_t>(pattern_of[intensity]) * plane + px];
            if (++px == pw)
                px = 0;
        }
    });
    return true;
}

}  // namespace

extern "C" int32_t qvip_halftone(QvBitmap* bmp, int32_t type, int32_t angle, int32_t dimension,
                                 QVHBITMAPLIST list)
{
    if (const int32_t status = validate_target(bmp); status != QV_SUCCESS)
        return status;
    if (type < QV_HALFTONE_DOTS || type > QV_HALFTONE_PATTERNS || angle < -36000 || angle > 36000 ||
        dimension < 2 || dimension > 100)
        return QV_ERR_INV_PARAMETER;
    if (type != QV_HALFTONE_PATTERNS)
        return guarded([&] { return screen_halftone(*bmp, type, angle, dimension); });
    const BitmapList* patterns = find_bitmap_list(list);
    const uint32_t needed = static_cast<uint32_t>(dimension) * dimension + 1;
    if (patterns == nullptr || patterns->count() < needed)
        return QV_ERR_INV_PARAMETER;
    for (uint32_t i = 0; i < needed; ++i)
        if (validate_target(&patterns->at(i)) != QV_SUCCESS)
            return QV_ERR_INV_PARAMETER;
    return guarded([&] {
        int32_t status = QV_SUCCESS;
        if (pattern_halftone_u8(*bmp, dimension, *patterns, status))
            return status;
        return pattern_halftone(*bmp, dimension, *patterns);
    });
}
