/*
 * Moves rows or palette entries between the bitmap's own format and red, green and blue float
 * planes, so that colour code can work on one layout. load() or load_palette() fills the planes,
 * the caller changes them, and store() or store_palette() rounds, clamps and packs them back. The
 * palette pair shares width_: loading sets it to the entry count and storing sets it back to the
 * bitmap width, so the two calls belong together. The first store into an indexed bitmap also
 * builds the nearest-colour search that later stores reuse.
 */
#include "toolkit/process/color_rows.h"

#include "toolkit/process/nearest_palette_index.h"
#include "toolkit/process/vectorize.h"

namespace qvt::process {

namespace {

// Channels of one row as float planes and back, rounded and clamped to the element's range.
template <typename T, int32_t step>
QV_ROW_BODY void decode(const T* __restrict p, int32_t n, float* __restrict c0, float* __restrict c1,
                        float* __restrict c2)
{
    // c0 to c2 follow memory order; the caller passes the red or blue plane first to suit the
    // format. A float holds 16-bit values exactly, so decoding loses nothing.
    for (int32_t i = 0; i < n; ++i) {
        c0[i] = p[i * step];
        c1[i] = p[i * step + 1];
        c2[i] = p[i * step + 2];
    }
}

// Clamping has to come before the casts: 256 cut to a byte would wrap to 0, and a float beyond the
// integer's range has no defined conversion. With step 4 the fourth element is not written and
// keeps its value.
template <typename T, int32_t step>
QV_ROW_BODY void encode(T* __restrict p, int32_t n, const float* __restrict c0, const float* __restrict c1,
                        const float* __restrict c2)
{
    // The limit follows from the element size, not from the channel space's maximum.
    constexpr float kMax = sizeof(T) == 1 ? 255.f : 65535.f;
    for (int32_t i = 0; i < n; ++i) {
        const float a = c0[i] < 0.f ? 0.f : (c0[i] > kMax ? kMax : c0[i]);
        const float b = c1[i] < 0.f ? 0.f : (c1[i] > kMax ? kMax : c1[i]);
        const float c = c2[i] < 0.f ? 0.f : (c2[i] > kMax ? kMax : c2[i]);
        // After the clamp the value is not negative, so adding 0.5 and cutting the fraction rounds
        // halves up: 99.5 is stored as 100, while 255 becomes 255.5 and is still stored as 255.
        p[i * step] = static_cast<T>(static_cast<int32_t>(a + 0.5f));
        p[i * step + 1] = static_cast<T>(static_cast<int32_t>(b + 0.5f));
        p[i * step + 2] = static_cast<T>(static_cast<int32_t>(c + 0.5f));
    }
}

// One cloned function per format and direction, so that each loop has a fixed step.
QV_VECTOR_CLONES void decode_24(const uint8_t* p, int32_t n, float* a, float* b, float* c) { decode<uint8_t, 3>(p, n, a, b, c); }
QV_VECTOR_CLONES void decode_32(const uint8_t* p, int32_t n, float* a, float* b, float* c) { decode<uint8_t, 4>(p, n, a, b, c); }
QV_VECTOR_CLONES void decode_48(const uint16_t* p, int32_t n, float* a, float* b, float* c) { decode<uint16_t, 3>(p, n, a, b, c); }
QV_VECTOR_CLONES void decode_64(const uint16_t* p, int32_t n, float* a, float* b, float* c) { decode<uint16_t, 4>(p, n, a, b, c); }
QV_VECTOR_CLONES void encode_24(uint8_t* p, int32_t n, const float* a, const float* b, const float* c) { encode<uint8_t, 3>(p, n, a, b, c); }
QV_VECTOR_CLONES void encode_32(uint8_t* p, int32_t n, const float* a, const float* b, const float* c) { encode<uint8_t, 4>(p, n, a, b, c); }
QV_VECTOR_CLONES void encode_48(uint16_t* p, int32_t n, const float* a, const float* b, const float* c) { encode<uint16_t, 3>(p, n, a, b, c); }
QV_VECTOR_CLONES void encode_64(uint16_t* p, int32_t n, const float* a, const float* b, const float* c) { encode<uint16_t, 4>(p, n, a, b, c); }

// The clamp keeps the result within 0 .. max, so callers can shift it into a bit field or cast it
// to a narrower type without overflow.
inline uint32_t rounded(float v, float max)
{
    const float c = v < 0.f ? 0.f : (v > max ? max : v);
    return static_cast<uint32_t>(c + 0.5f);
}

inline uint32_t grey_of(const float* r, const float* g, const float* b, int32_t i, float max)
{
    // Equal channels store their common value exactly.
    if (r[i] == g[i] && r[i] == b[i])
        return rounded(r[i], max);
    return rounded(luminance_f(r[i], g[i], b[i]), max);
}

}  // namespace

// Planes have room for at least 256 values even if the bitmap is narrower, because load_palette()
// puts palette entries into the same planes: a 16-pixel-wide indexed bitmap can still have 256
// colours.
ColorRows::ColorRows(QvBitmap& b)
    : bitmap_(b), space_(channel_space(b)), width_(b.width),
      planes_(3 * static_cast<size_t>(b.width > 256 ? b.width : 256))
{
}

// Defined here, where nearest_palette_index.h is included, since deleting through a unique_ptr
// needs the complete type.
ColorRows::~ColorRows() = default;

void ColorRows::load_palette()
{
    const QVRGBQUAD* pal = palette_entries(bitmap_);
    // From here until store_palette() width_ is the number of entries, and a load() or store()
    // with a negative count would use that number instead of the row width.
    width_ = static_cast<int32_t>(palette_count(bitmap_));
    for (int32_t i = 0; i < width_; ++i) {
        red()[i] = pal[i].rgbRed;
        green()[i] = pal[i].rgbGreen;
        blue()[i] = pal[i].rgbBlue;
    }
}

void ColorRows::store_palette()
{
    QVRGBQUAD* pal = palette_entries_mut(bitmap_);
    // Only the three colour members are written; the rest of each entry stays.
    for (int32_t i = 0; i < width_; ++i) {
        pal[i].rgbRed = static_cast<uint8_t>(rounded(red()[i], 255.f));
        pal[i].rgbGreen = static_cast<uint8_t>(rounded(green()[i], 255.f));
        pal[i].rgbBlue = static_cast<uint8_t>(rounded(blue()[i], 255.f));
    }
    width_ = bitmap_.width;
}

// A negative count stands for width_ pixels. x0 moves the position in the bitmap only: the pixel
// at x0 lands at index 0 of the planes. Nothing is checked, so x0 plus the count must stay inside
// the row.
void ColorRows::load(int32_t y, int32_t x0, int32_t count)
{
    float* r = red();
    float* g = green();
    float* b = blue();
    float* first = space_.red_first ? r : b;
    float* third = space_.red_first ? b : r;
    const int32_t n = count < 0 ? width_ : count;
    switch (space_.kind) {
    case PixelKind::Index1:
    case PixelKind::Index2:
    case PixelKind::Index4:
    case PixelKind::Index8:
    case PixelKind::Gray1:
    case PixelKind::Gray2:
    case PixelKind::Gray4:
    case PixelKind::Gray8: {
        if (space_.kind == PixelKind::Gray8) {  // a byte a pixel: no bit fields to take apart
            const uint8_t* p = row_ptr(bitmap_, y) + x0;
            for (int32_t i = 0; i < n; ++i)
                r[i] = g[i] = b[i] = static_cast<float>(p[i]);
            break;
        }
        const uint8_t* p = row_ptr(bitmap_, y);
        const int bits = storage_bits(space_.kind);
        const uint32_t mask = (1u << bits) - 1;
        const bool indexed = is_indexed(space_.kind);
        for (int32_t i = 0; i < n; ++i) {
            // Pixels fill a byte from its high bits down. At 2 bits, pixel 5 starts at bit 10:
            // byte 1, offset 2, shift 8 - 2 - 2 = 4. The product is taken in 64 bits so that it
            // cannot overflow.
            const int64_t bit = (int64_t{i} + x0) * bits;
            const uint32_t v = (p[bit >> 3] >> (8 - bits - (bit & 7))) & mask;
            if (indexed) {
                const QVRGBQUAD e = palette_entry(bitmap_, v);
                r[i] = e.rgbRed;
                g[i] = e.rgbGreen;
                b[i] = e.rgbBlue;
            } else {
                // Grey keeps its own scale: a 4-bit pixel gives 0 .. 15, whereas palette colours
                // and 5-6-5 pixels arrive on the 8-bit scale. store() expects the same scales
                // back.
                r[i] = g[i] = b[i] = static_cast<float>(v);
            }
        }
        break;
    }
    case PixelKind::Gray16: {
        const uint16_t* p = row_as<uint16_t>(bitmap_, y) + x0;
        for (int32_t i = 0; i < n; ++i)
            r[i] = g[i] = b[i] = static_cast<float>(grey_word_to_value(p[i], space_));
        break;
    }
    case PixelKind::Rgb565: {
        const uint16_t* p = row_as<uint16_t>(bitmap_, y) + x0;
        for (int32_t i = 0; i < n; ++i) {
            r[i] = static_cast<float>(widen5(p[i] >> 11));
            g[i] = static_cast<float>(widen6((p[i] >> 5) & 63));
            b[i] = static_cast<float>(widen5(p[i] & 31));
        }
        break;
    }
    // Offsets count elements, bytes here and 16-bit words for 48/64 bits, so the factor is the
    // channels per pixel in both cases. Passing first and third gives decode the planes in memory
    // order.
    case PixelKind::Rgb24: decode_24(row_ptr(bitmap_, y) + 3 * static_cast<size_t>(x0), n, first, g, third); break;
    case PixelKind::Rgb32: decode_32(row_ptr(bitmap_, y) + 4 * static_cast<size_t>(x0), n, first, g, third); break;
    case PixelKind::Rgb48: decode_48(row_as<uint16_t>(bitmap_, y) + 3 * static_cast<size_t>(x0), n, first, g, third); break;
    case PixelKind::Rgb64: decode_64(row_as<uint16_t>(bitmap_, y) + 4 * static_cast<size_t>(x0), n, first, g, third); break;
    case PixelKind::Invalid: break;
    }
}

// The mirror of load(), with the same meaning of x0 and count: index 0 of the planes goes to pixel
// x0. Bitmap pixels outside the range keep their values, even where they share a byte with it.
void ColorRows::store(int32_t y, int32_t x0, int32_t count)
{
    const float* r = red();
    const float* g = green();
    const float* b = blue();
    const float* first = space_.red_first ? r : b;
    const float* third = space_.red_first ? b : r;
    const int32_t n = count < 0 ? width_ : count;
    const float m = max();
    switch (space_.kind) {
    case PixelKind::Index1:
    case PixelKind::Index2:
    case PixelKind::Index4:
    case PixelKind::Index8:
    case PixelKind::Gray1:
    case PixelKind::Gray2:
    case PixelKind::Gray4:
    case PixelKind::Gray8: {
        if (space_.kind == PixelKind::Gray8) {
            uint8_t* p = row_ptr(bitmap_, y) + x0;
            for (int32_t i = 0; i < n; ++i)
                p[i] = static_cast<uint8_t>(grey_of(r, g, b, i, m));
            break;
        }
        uint8_t* p = row_ptr(bitmap_, y);
        const int bits = storage_bits(space_.kind);
        const uint32_t mask = (1u << bits) - 1;
        const bool indexed = is_indexed(space_.kind);
        // Built on the first store that needs it, so bitmaps that are only read, or are not
        // indexed, do not pay for it.
        if (indexed && nearest_ == nullptr)
            nearest_ = std::make_unique<NearestPaletteIndex>(palette_entries(bitmap_), palette_count(bitmap_));
        for (int32_t i = 0; i < n; ++i) {
            // Palette matching works on colours rounded to 0 .. 255, while grey is limited by the
            // format's own maximum, so v fits the bit field.
            const uint32_t v = indexed ? nearest_->find(rounded(r[i], 255.f), rounded(g[i], 255.f),
                                                        rounded(b[i], 255.f))
                                       : grey_of(r, g, b, i, m);
            const int64_t bit = (int64_t{i} + x0) * bits;
            const int shift = 8 - bits - static_cast<int>(bit & 7);
            uint8_t& byte = p[bit >> 3];
            // Only this pixel's bits are replaced. At 4 bits, pixel 3 starts at bit 12: byte 1,
            // shift 0, so the low half changes and the high half, pixel 2, stays. As this reads
            // and rewrites a shared byte, ranges that meet inside one must not be stored at the
            // same time.
            byte = static_cast<uint8_t>((byte & ~(mask << shift)) | ((v & mask) << shift));
        }
        break;
    }
    case PixelKind::Gray16: {
        uint16_t* p = row_as<uint16_t>(bitmap_, y) + x0;
        for (int32_t i = 0; i < n; ++i)
            p[i] = grey_value_to_word(grey_of(r, g, b, i, m), space_);
        break;
    }
    case PixelKind::Rgb565: {
        uint16_t* p = row_as<uint16_t>(bitmap_, y) + x0;
        // The planes hold 8-bit values for this format, hence the limit of 255 before each channel
        // is narrowed to its 5 or 6 bits.
        for (int32_t i = 0; i < n; ++i)
            p[i] = static_cast<uint16_t>((narrow5(rounded(r[i], 255.f)) << 11) |
                                         (narrow6(rounded(g[i], 255.f)) << 5) |
                                         narrow5(rounded(b[i], 255.f)));
        break;
    }
    case PixelKind::Rgb24: encode_24(row_ptr(bitmap_, y) + 3 * static_cast<size_t>(x0), n, first, g, third); break;
    case PixelKind::Rgb32: encode_32(row_ptr(bitmap_, y) + 4 * static_cast<size_t>(x0), n, first, g, third); break;
    case PixelKind::Rgb48: encode_48(row_as<uint16_t>(bitmap_, y) + 3 * static_cast<size_t>(x0), n, first, g, third); break;
    case PixelKind::Rgb64: encode_64(row_as<uint16_t>(bitmap_, y) + 4 * static_cast<size_t>(x0), n, first, g, third); break;
    // Nothing is written and no error is reported, just as load() leaves the planes unchanged for
    // this kind.
    case PixelKind::Invalid: break;
    }
}

}  // namespace qvt::process
