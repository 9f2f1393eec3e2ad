/*
 * Turns stored pixels into shown colours one destination row at a time, following the lookups of a
 * painting geometry. The constructor does the costly work once: it tabulates the gamma and
 * brightness curves, settles the background rule and, for formats of up to 16 bits other than
 * Gray16, computes the shown colour of every possible stored value. sample_row then picks a fetch
 * routine by pixel format and runs it through sample_direct, which walks the row and finally
 * blanks pixels outside the region. Shrunk 1-bit pictures can take a separate route that looks at
 * all covered source pixels.
 */
#include "toolkit/display/pixel_sampler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "qvtoolkit/qvdisplay.h"
#include "toolkit/display/display_mode.h"
#include "toolkit/display/wl_index.h"
#include "toolkit/kernel/bitmap_storage.h"
#include "toolkit/kernel/perspective.h"
#include "toolkit/kernel/region_mask.h"

namespace qvt {

namespace {

inline uint32_t pack(uint32_t r, uint32_t g, uint32_t b) { return r << 16 | g << 8 | b; }
inline uint32_t from_quad(const QVRGBQUAD& q) { return pack(q.rgbRed, q.rgbGreen, q.rgbBlue); }

// Level after the display gamma (100 = 1.0) and brightness (-1000 .. 1000).
uint8_t adjusted_level(uint32_t level, int32_t gamma, int32_t brightness)
{
    // At gamma 200, level 64 becomes 255 * sqrt(64 / 255), about 127.7, stored as 128. Brightness
    // 500 then moves it halfway to white, giving 191.
    double v = level / 255.0;
    if (gamma != 100)
        v = std::pow(v, 100.0 / gamma);
    double out = v * 255.0;
    if (brightness < 0)
        out = out * (1000 + brightness) / 1000.0;
    else if (brightness > 0)
        out = out + (255.0 - out) * brightness / 1000.0;
    return static_cast<uint8_t>(std::clamp(std::lround(out), 0l, 255l));
}

}  // namespace

PixelSampler::PixelSampler(const QvBitmap& b, const PaintGeometry& g, bool only_region)
    : bitmap_(b), geometry_(g), kind_(pixel_kind(b))
{
    // region_ stays null when the bitmap has no region, and region painting then shows the whole
    // picture.
    if (only_region)
        region_ = region_of(b);
    const int32_t gamma = display_gamma(b), brightness = display_brightness(b);
    adjusting_ = gamma != 100 || brightness != 0;
    // The curve is evaluated 256 times per painting rather than for each channel of each pixel.
    for (uint32_t i = 0; i < 256; ++i)
        level_lut_[i] = adjusted_level(i, gamma, brightness);
    // Background pixels may be spared the gamma, the brightness or both.
    const int32_t mode = b.background_mode;
    // With neutral gamma and brightness there is nothing to spare the background from, so the
    // faster fetch paths stay available.
    keep_background_ = adjusting_ && (mode & (QV_BKMODE_NO_GAMMA | QV_BKMODE_NO_BRIGHTNESS)) != 0;
    const int32_t bg_gamma = (mode & QV_BKMODE_NO_GAMMA) != 0 ? 100 : gamma;
    const int32_t bg_brightness = (mode & QV_BKMODE_NO_BRIGHTNESS) != 0 ? 0 : brightness;
    for (uint32_t i = 0; i < 256; ++i)
        background_lut_[i] = adjusted_level(i, bg_gamma, bg_brightness);
    background_transparent_ = (mode & QV_BKMODE_TRANSPARENT) != 0;
    background_ = pack(QV_GetRValue(b.background), QV_GetGValue(b.background), QV_GetBValue(b.background));

    const bool bilevel = kind_ == PixelKind::Index1 || kind_ == PixelKind::Gray1;
    const int32_t sw = g.source.right - g.source.left, sh = g.source.bottom - g.source.top;
    const int32_t dw = g.dest.right - g.dest.left, dh = g.dest.bottom - g.dest.top;
    // The rule matters only when source pixels would be dropped, so shrinking along one axis is
    // enough. The mode is read once here, so a change during painting does not affect the rows
    // still to come.
    favor_dark_ = bilevel && (display_mode() & QV_DISPMODE_FAVOR_BLACK) != 0 && (sw > dw || sh > dh);
    // Has to come after the curves and background fields are set, because each table entry goes
    // through adjust(), and before the dark value is chosen from the table.
    if (storage_bits(kind_) <= 16 && kind_ != PixelKind::Gray16)
        build_value_table();
    // These offsets serve only the prefetch in sample_direct. Column 13 of a 1-bit row lies in
    // byte 13 * 1 / 8 = 1.
    if (!g.turned) {
        byte_offset_.reserve(g.by_x.size());
        for (const int32_t x : g.by_x)
            byte_offset_.push_back(static_cast<int32_t>(static_cast<int64_t>(x) * storage_bits(kind_) / 8));
    }
    if (favor_dark_) {
        const auto brightness_of = [this](uint32_t v) {
            const uint32_t c = values_[v];
            return (c >> 16 & 0xFF) + (c >> 8 & 0xFF) + (c & 0xFF);
        };
        dark_value_ = brightness_of(0) <= brightness_of(1) ? 0 : 1;
    }
}

uint32_t PixelSampler::adjust(uint32_t rgb) const
{
    // The background is recognised by its stored colour, before any adjustment. kSkip uses bit 24,
    // which no packed colour sets, so the two cannot be confused.
    if (background_transparent_ && rgb == background_)
        return kSkip;
    if (!adjusting_)
        return rgb;
    // The background curve leaves out only what the mode names: with gamma alone spared,
    // background pixels still receive the brightness.
    const std::array<uint8_t, 256>& lut = keep_background_ && rgb == background_ ? background_lut_ : level_lut_;
    return pack(lut[rgb >> 16 & 0xFF], lut[rgb >> 8 & 0xFF], lut[rgb & 0xFF]);
}

void PixelSampler::build_value_table()
{
    const int32_t bits = storage_bits(kind_);
    // One entry for each bit pattern, from 2 for a 1-bit format to 65536 for 5-6-5, so any fetched
    // value is a valid index.
    values_.resize(size_t{1} << bits);
    const uint32_t count = static_cast<uint32_t>(values_.size());
    const bool rgb_low_first = red_first(bitmap_);
    for (uint32_t v = 0; v < count; ++v) {
        uint32_t rgb = 0;
        if (is_indexed(kind_)) {
            rgb = from_quad(palette_entry(bitmap_, v));
        } else if (is_gray(kind_)) {
            // Spreads the values over the full range: 2 bits give 0, 85, 170, 255, and 4 bits give
            // multiples of 17.
            const uint32_t level = v * 255 / (count - 1);
            rgb = pack(level, level, level);
        } else {  // 5-6-5: the first channel of the order's name in the low bits
            // The top bits are repeated in the low ones so that full scale stays full: 31 becomes
            // 248 | 7 = 255, and 16 becomes 128 | 4 = 132.
            const uint32_t a = (v & 31) << 3 | (v & 31) >> 2, m = (v >> 5 & 63) << 2 | (v >> 5 & 63) >> 4;
            const uint32_t c = (v >> 11) << 3 | (v >> 11) >> 2;
            rgb = rgb_low_first ? pack(a, m, c) : pack(c, m, a);
        }
        // Adjustment and transparency are settled here, so fetching such a format is a single
        // lookup that may already yield kSkip.
        values_[v] = adjust(rgb);
    }
}

// Runs fetch(line, x) for each pixel of a destination row. When not turned, the stored row is
// fixed and by_x supplies the columns. When turned, the column is fixed and each destination pixel
// reads from a different stored row.
template <typename Fetch>
void PixelSampler::sample_direct(int32_t row, uint32_t* out, Fetch fetch) const
{
    const int32_t n = geometry_.width();
    const int32_t fixed = geometry_.by_y[static_cast<size_t>(row)];
    if (!geometry_.turned) {
        const uint8_t* line = row_ptr(bitmap_, fixed);
        // The next destination row samples a source row far below this one: ask for its
        // cache lines now, so that they arrive while this row is being worked on.
        const uint8_t* next = row + 1 < geometry_.height() ? row_ptr(bitmap_, geometry_.by_y[static_cast<size_t>(row) + 1]) : nullptr;
        const int32_t* xs = geometry_.by_x.data();
        // When enlarging, neighbouring destination rows often show the same stored row, which is
        // already being read, so the prefetch is left out.
        if (next != nullptr && next != line) {
            for (int32_t i = 0; i < n; ++i) {
                __builtin_prefetch(next + byte_offset_[static_cast<size_t>(i)]);
                out[i] = fetch(line, xs[i]);
            }
        } else {
            for (int32_t i = 0; i < n; ++i)
                out[i] = fetch(line, xs[i]);
        }
    } else {
        for (int32_t i = 0; i < n; ++i)
            out[i] = fetch(row_ptr(bitmap_, geometry_.by_x[static_cast<size_t>(i)]), fixed);
    }
    // Comes last because the loops above write every pixel of the row and would overwrite any
    // kSkip set earlier.
    mask_outside_region(row, out);
}

void PixelSampler::mask_outside_region(int32_t row, uint32_t* out) const
{
    if (region_ == nullptr)
        return;
    const int32_t fixed = geometry_.by_y[static_cast<size_t>(row)];
    for (int32_t i = 0; i < geometry_.width(); ++i) {
        const int32_t a = geometry_.by_x[static_cast<size_t>(i)];
        // The mask is addressed by stored x and y, so a turned painting swaps which lookup
        // supplies which.
        if (!(geometry_.turned ? region_->test(fixed, a) : region_->test(a, fixed)))
            out[i] = kSkip;
    }
}

void PixelSampler::sample_shrunk_bilevel(int32_t row, uint32_t* out) const
{
    // Every source pixel a destination pixel covers, in displayed coordinates.
    const PaintGeometry& g = geometry_;
    const int64_t dw = g.dest.right - g.dest.left, dh = g.dest.bottom - g.dest.top;
    const int64_t sw = g.source.right - g.source.left, sh = g.source.bottom - g.source.top;
    // Measured from the full destination rectangle, not from the clipped area, so clipping does
    // not change which source pixels a row covers.
    const int64_t y = g.area.top + row - g.dest.top;
    const int32_t yd0 = g.source.top + static_cast<int32_t>(y * sh / dh);
    // Ten source rows on four destination rows make row 1 cover 10 / 4 = 2 up to 20 / 4 = 5, that
    // is rows 2, 3 and 4. On an axis that is not shrunk the span can come out empty, so at least
    // one row is kept.
    const int32_t yd1 = std::max(yd0 + 1, g.source.top + static_cast<int32_t>((y + 1) * sh / dh));
    for (int32_t i = 0; i < g.width(); ++i) {
        const int64_t x = g.area.left + i - g.dest.left;
        const int32_t xd0 = g.source.left + static_cast<int32_t>(x * sw / dw);
        const int32_t xd1 = std::max(xd0 + 1, g.source.left + static_cast<int32_t>((x + 1) * sw / dw));
        // Starts from the other value and stops at the first dark pixel found: the break leaves
        // the inner loop and the outer condition ends the search.
        uint32_t value = 1 - dark_value_;
        for (int32_t yd = yd0; yd < yd1 && value != dark_value_; ++yd)
            for (int32_t xd = xd0; xd < xd1; ++xd) {
                const Point32 s = display_to_stored(g.perspective, bitmap_.width, bitmap_.height, {xd, yd}, false);
                // The plan guarantees only the centre sample to be inside the bitmap. The rest of
                // the covered span can reach past an edge when the source rectangle does.
                if (s.x < 0 || s.y < 0 || s.x >= bitmap_.width || s.y >= bitmap_.height)
                    continue;
                const uint8_t* line = row_ptr(bitmap_, s.y);
                if (((line[s.x >> 3] >> (7 - (s.x & 7))) & 1) == dark_value_) {
                    value = dark_value_;
                    break;
                }
            }
        out[i] = values_[value];
    }
}

void PixelSampler::sample_deep_gray(int32_t row, uint32_t* out) const
{
    // Per pixel rather than through a table of all 65536 values: a fitted painting
    // samples far fewer pixels than that.
    const auto word = [](const uint8_t* l, int32_t x) {
        uint16_t w;
        // Copied bytewise because a row pointer into bytes need not be aligned for 16-bit reads.
        std::memcpy(&w, l + 2 * static_cast<int64_t>(x), 2);
        return w;
    };
    const QvBitmap& b = bitmap_;
    if (b.wl_length > 0 && display_table(b) != nullptr) {
        const uint32_t* table = display_table(b);
        const bool plain = !adjusting_ && !background_transparent_;
        // Unsigned words whose window covers all 16 bits need no shifting or masking, only a limit
        // at the last table entry.
        if (plain && !is_signed(b) && b.wl_low_bit == 0 && (b.wl_high_bit >= 15 || b.wl_high_bit < 0)) {
            // The usual case: the value is the index.
            const uint32_t last = b.wl_length - 1;
            return sample_direct(row, out, [table, last, word](const uint8_t* l, int32_t x) {
                const uint32_t v = word(l, x);
                return table[v < last ? v : last] & 0x00FFFFFFu;
            });
        }
        return sample_direct(row, out, [&](const uint8_t* l, int32_t x) {
            // The top byte of a table entry is dropped, since a stray bit 24 would read as kSkip.
            const uint32_t c = table[wl_table_index(b, word(l, x), b.wl_low_bit, b.wl_high_bit, b.wl_length)] & 0x00FFFFFFu;
            return plain ? c : adjust(c);
        });
    }
    // Level = (value - minimum) * 255 / span, as a multiply and shift.
    const int64_t lo = b.min_value, span = std::max<int64_t>(1, int64_t{b.max_value} - b.min_value);
    // The factor has 32 fraction bits. With a range of 0 to 4095, value 2048 gives about 127.53,
    // and the added half rounds it to 128. As v never exceeds the span, the product stays below
    // 2^40.
    const uint64_t scale = (uint64_t{255} << 32) / static_cast<uint64_t>(span);
    const bool sign = is_signed(b);
    return sample_direct(row, out, [&](const uint8_t* l, int32_t x) {
        const uint16_t w = word(l, x);
        // Values outside the recorded minimum and maximum are held at the ends, showing as level 0
        // or 255 before adjustment.
        const int64_t v = std::clamp<int64_t>((sign ? static_cast<int16_t>(w) : static_cast<int64_t>(w)) - lo, 0, span);
        const auto level = static_cast<uint32_t>(std::min<uint64_t>(255, (static_cast<uint64_t>(v) * scale + (uint64_t{1} << 31)) >> 32));
        return adjust(pack(level, level, level));
    });
}

void PixelSampler::sample_row(int32_t row, uint32_t* out) const
{
    const uint32_t* values = values_.data();
    switch (kind_) {
    case PixelKind::Index1:
    case PixelKind::Gray1:
        if (favor_dark_) {
            sample_shrunk_bilevel(row, out);
            // Needed here because this route does not pass through sample_direct, which masks the
            // row for the other formats.
            mask_outside_region(row, out);
            return;
        }
        // The leftmost pixel sits in the highest bit: column 10 is in byte 1, shifted down by 7 -
        // 2 = 5. The 2- and 4-bit formats below are packed the same way, first pixel highest.
        return sample_direct(row, out, [values](const uint8_t* l, int32_t x) { return values[(l[x >> 3] >> (7 - (x & 7))) & 1]; });
    case PixelKind::Index2:
    case PixelKind::Gray2:
        return sample_direct(row, out, [values](const uint8_t* l, int32_t x) { return values[(l[x >> 2] >> (6 - 2 * (x & 3))) & 3]; });
    case PixelKind::Index4:
    case PixelKind::Gray4:
        return sample_direct(row, out, [values](const uint8_t* l, int32_t x) { return values[(l[x >> 1] >> (4 - 4 * (x & 1))) & 15]; });
    case PixelKind::Index8:
    case PixelKind::Gray8:
        return sample_direct(row, out, [values](const uint8_t* l, int32_t x) { return values[l[x]]; });
    case PixelKind::Gray16:
        return sample_deep_gray(row, out);
    case PixelKind::Rgb565:
        return sample_direct(row, out, [values](const uint8_t* l, int32_t x) {
            uint16_t w;
            std::memcpy(&w, l + 2 * x, 2);
            return values[w];
        });
    default:
        break;
    }
    // Colour formats: the bytes (or high bytes of words) in the order the colour order names.
    const bool rf = red_first(bitmap_);
    // With no background rule in force a pixel needs no comparison, so the 8-bit formats can use
    // the specialised loops. Otherwise each pixel goes through adjust().
    const bool simple = !background_transparent_ && !keep_background_;  // a table lookup at most
    if (simple && (kind_ == PixelKind::Rgb24 || kind_ == PixelKind::Rgb32)) {
        const int step = kind_ == PixelKind::Rgb24 ? 3 : 4;
        if (step == 3)
            return rf ? sample_rgb8<3, true>(row, out) : sample_rgb8<3, false>(row, out);
        return rf ? sample_rgb8<4, true>(row, out) : sample_rgb8<4, false>(row, out);
    }
    const int32_t step = kind_ == PixelKind::Rgb24 ? 3 : kind_ == PixelKind::Rgb32 ? 4 : kind_ == PixelKind::Rgb48 ? 6 : 8;
    // For 16-bit channels the high byte is the second of each pair, so reading starts one byte in
    // and moves by two: pixel 1 of an Rgb48 row reads bytes 7, 9 and 11.
    const int32_t channel = step <= 4 ? 1 : 2, high = channel - 1;
    sample_direct(row, out, [&](const uint8_t* l, int32_t x) {
        const uint8_t* p = l + static_cast<int64_t>(x) * step + high;
        const uint32_t first = p[0], mid = p[channel], last = p[2 * channel];
        return adjust(rf ? pack(first, mid, last) : pack(last, mid, first));
    });
}

// Step and channel order are template arguments, so the loop carries no test for them. It never
// looks at the background, so sample_row must call it only when no background rule applies.
template <int Step, bool RedFirst>
void PixelSampler::sample_rgb8(int32_t row, uint32_t* out) const
{
    const auto at = [](const uint8_t* l, int32_t x) { return l + static_cast<int64_t>(x) * Step; };
    if (!adjusting_) {
        return sample_direct(row, out, [at](const uint8_t* l, int32_t x) {
            const uint8_t* p = at(l, x);
            return RedFirst ? pack(p[0], p[1], p[2]) : pack(p[2], p[1], p[0]);
        });
    }
    const uint8_t* lut = level_lut_.data();
    sample_direct(row, out, [at, lut](const uint8_t* l, int32_t x) {
        const uint8_t* p = at(l, x);
        return RedFirst ? pack(lut[p[0]], lut[p[1]], lut[p[2]]) : pack(lut[p[2]], lut[p[1]], lut[p[0]]);
    });
}

}  // namespace qvt
