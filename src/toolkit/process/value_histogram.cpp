/*
 * Counts how often each channel value occurs in a bitmap, and finds the value range that remains
 * when a share of the samples is set aside at both ends. value_histogram picks a counting loop by
 * pixel kind, and all of them end in one table indexed by value, to which a colour or palette
 * pixel adds three samples and a grey pixel one. Byte channels go through 32-bit sub-histograms
 * that are flushed into the 64-bit table, and packed pixels are counted as stored before being
 * mapped to levels. histogram_range reads such a table from both ends.
 */
#include "toolkit/process/value_histogram.h"

#include <algorithm>
#include <array>

#include "toolkit/process/pixel_format.h"
#include "toolkit/process/row_loop.h"

namespace qvt::process {

namespace {

// Four interleaved sub-histograms keep consecutive equal bytes from waiting on each other.
struct ByteCounter {
    std::array<std::array<uint32_t, 256>, 4> sub{};
    // The caller keeps this up to date: count does not add to it and flush does not reset it.
    uint64_t pending = 0;  // samples counted since the last flush

    void count(const uint8_t* p, size_t n, size_t step)
    {
        size_t i = 0;
        if (step == 1) {
            // All channels share one histogram, so a 24-bit row is simply 3 * width bytes and the
            // channel a byte belongs to does not matter.
            for (; i + 4 <= n; i += 4) {
                ++sub[0][p[i]];
                ++sub[1][p[i + 1]];
                ++sub[2][p[i + 2]];
                ++sub[3][p[i + 3]];
            }
            for (; i < n; ++i)
                ++sub[0][p[i]];
            return;
        }
        for (; i < n; ++i, p += step) {  // 32 bits: three of four bytes
            ++sub[0][p[0]];
            ++sub[1][p[1]];
            ++sub[2][p[2]];
        }
    }
    void flush(std::vector<uint64_t>& counts)
    {
        for (auto& s : sub) {
            for (size_t v = 0; v < 256; ++v)
                counts[v] += s[v];
            s.fill(0);
        }
    }
};

}  // namespace

int32_t value_histogram(const QvBitmap& b, std::vector<uint64_t>& counts, int32_t last_percent)
{
    const ChannelSpace space = channel_space(b);
    counts.assign(value_count(space), 0);
    const size_t width = static_cast<size_t>(b.width);
    switch (space.kind) {
    case PixelKind::Rgb24:
    case PixelKind::Rgb32:
    case PixelKind::Gray8: {
        ByteCounter counter;
        const size_t step = space.kind == PixelKind::Rgb32 ? 4 : 1;
        const size_t n = space.kind == PixelKind::Rgb24 ? 3 * width : width;
        const int32_t status = for_each_row(b.height, [&](int32_t y) {
            counter.count(row_ptr(b, y), n, step);
            counter.pending += n;
            // No counter can exceed the samples added since the last flush. For 32-bit pixels n
            // counts pixels, which is enough because each sub-histogram takes one byte per pixel.
            if (counter.pending > (uint64_t{1} << 31)) {  // before any 32-bit counter can overflow
                counter.flush(counts);
                counter.pending = 0;
            }
        }, 0, last_percent);
        // Runs after an abort too, so counts then holds the rows that were done.
        counter.flush(counts);
        return status;
    }
    case PixelKind::Rgb48:
    case PixelKind::Rgb64: {
        const size_t step = space.kind == PixelKind::Rgb64 ? 4 : 3;
        return for_each_row(b.height, [&](int32_t y) {
            const uint16_t* p = row_as<uint16_t>(b, y);
            for (size_t i = 0; i < width; ++i, p += step) {
                ++counts[p[0]];
                ++counts[p[1]];
                ++counts[p[2]];
            }
        }, 0, last_percent);
    }
    case PixelKind::Gray16:
        return for_each_row(b.height, [&](int32_t y) {
            const uint16_t* p = row_as<uint16_t>(b, y);
            for (size_t i = 0; i < width; ++i)
                ++counts[grey_word_to_value(p[i], space)];
        }, 0, last_percent);
    case PixelKind::Rgb565:
        return for_each_row(b.height, [&](int32_t y) {
            const uint16_t* p = row_as<uint16_t>(b, y);
            for (size_t i = 0; i < width; ++i) {
                ++counts[widen5(p[i] >> 11)];
                ++counts[widen6((p[i] >> 5) & 63)];
                ++counts[widen5(p[i] & 31)];
            }
        }, 0, last_percent);
    default: {
        // 1-4 bit grey and palettes: count the stored values, then turn them into levels.
        const int bits = storage_bits(space.kind);
        const uint32_t mask = (1u << bits) - 1;
        std::vector<uint64_t> stored(size_t{1} << bits, 0);
        const int32_t status = for_each_row(b.height, [&](int32_t y) {
            const uint8_t* p = row_ptr(b, y);
            for (size_t i = 0; i < width; ++i) {
                const size_t bit = i * static_cast<size_t>(bits);
                // The first pixel sits in the highest bits of a byte. At 4 bits, pixel 3 starts at
                // bit 12, which is byte 1 with a shift of 8 - 4 - 4 = 0, the low half.
                ++stored[(p[bit >> 3] >> (8 - bits - (bit & 7))) & mask];
            }
        }, 0, last_percent);
        for (uint32_t v = 0; v < stored.size(); ++v) {
            if (!is_indexed(space.kind)) {
                counts[v] += stored[v];
                continue;
            }
            // Palette entries are looked up once per stored value instead of once per pixel.
            // Entries that share a channel value add up in the same count.
            const QVRGBQUAD e = palette_entry(b, v);
            counts[e.rgbRed] += stored[v];
            counts[e.rgbGreen] += stored[v];
            counts[e.rgbBlue] += stored[v];
        }
        return status;
    }
    }
}

void histogram_range(const std::vector<uint64_t>& counts, double fraction, uint32_t& low,
                     uint32_t& high)
{
    uint64_t total = 0;
    for (const uint64_t c : counts)
        total += c;
    // The limit is rounded down. For counts 1, 2, 5, 2 and a fraction of 0.25 it is 2: from below
    // the sum passes it at value 1, from above at value 2, so the range is 1 .. 2.
    const auto limit = static_cast<uint64_t>(static_cast<double>(total) * fraction);
    low = 0;
    // counts must not be empty, since the last index is taken from its size. If all counts are
    // zero, no sum passes the limit and the full range stays.
    high = static_cast<uint32_t>(counts.size() - 1);
    uint64_t sum = 0;
    for (uint32_t v = 0; v < counts.size(); ++v) {
        sum += counts[v];
        if (sum > limit) {
            low = v;
            break;
        }
    }
    sum = 0;
    // Testing before the decrement lets the unsigned index reach 0 and then stop.
    for (uint32_t v = static_cast<uint32_t>(counts.size()); v-- > 0;) {
        sum += counts[v];
        if (sum > limit) {
            high = v;
            break;
        }
    }
    // With a large fraction the two searches can cross. Counts 1, 1, 1, 1 and 0.75 give low 3 and
    // high 0, and high is then raised to 3.
    high = std::max(high, low);
}

}  // namespace qvt::process
