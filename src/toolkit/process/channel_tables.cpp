/*
 * Turns the three channel tables into the lookup that suits the stored pixel format and runs it
 * over the bitmap in place. The tables start as identity, the caller overwrites entries, and
 * apply() then only reads them, so filling has to come first. For packed pixels and grey, apply()
 * composes a table over raw bytes or words beforehand, which leaves the row loops one lookup per
 * element and no unpacking. Indexed bitmaps take a shorter path that rewrites palette entries and
 * touches no pixel row.
 */
#include "toolkit/process/channel_tables.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "toolkit/kernel/progress.h"
#include "toolkit/process/row_loop.h"

namespace qvt::process {

namespace {

void map_bytes(uint8_t* p, size_t n, const uint8_t* t)
{
    for (size_t i = 0; i < n; ++i)
        p[i] = t[p[i]];
}

void map_words(uint16_t* p, size_t n, const uint16_t* t)
{
    for (size_t i = 0; i < n; ++i)
        p[i] = t[p[i]];
}

// One table for every byte of a row: two bytes per lookup in a table of byte pairs (built
// in memory order, so either byte order of the machine reads it right), eight bytes per load
// and store. Worth its 128 KB table only for large pictures.
constexpr size_t kPairedBytesFrom = size_t(1) << 20;

// The index is taken apart and rebuilt with memcpy, so bytes[0] is the byte at the lower address
// on either kind of machine. With an inverting table, 0x0010 becomes 0xFFEF.
std::vector<uint16_t> PairTable(const uint8_t* t)
{
    std::vector<uint16_t> pairs(65536);
    for (uint32_t v = 0; v < 65536; ++v) {
        const auto index = static_cast<uint16_t>(v);
        uint8_t bytes[2];
        std::memcpy(bytes, &index, 2);
        bytes[0] = t[bytes[0]];
        bytes[1] = t[bytes[1]];
        std::memcpy(&pairs[v], bytes, 2);
    }
    return pairs;
}

// pairs must have been built from the same t, since the tail uses t directly: a row of 27 bytes
// takes three rounds of 8 and then 3 single lookups. memcpy lets p have any alignment, which
// matters as rows are handled as plain bytes.
void map_bytes_paired(uint8_t* p, size_t n, const uint16_t* pairs, const uint8_t* t)
{
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint16_t quarter[4];
        std::memcpy(quarter, p + i, 8);
        for (uint16_t& q : quarter)
            q = pairs[q];
        std::memcpy(p + i, quarter, 8);
    }
    for (; i < n; ++i)
        p[i] = t[p[i]];
}

// The tables come in memory order, not red, green, blue. With Step 4 the fourth byte is skipped
// and keeps its value.
template <int Step>
void map_bytes3(uint8_t* p, size_t pixels, const uint8_t* t0, const uint8_t* t1, const uint8_t* t2)
{
    for (size_t i = 0; i < pixels; ++i, p += Step) {
        p[0] = t0[p[0]];
        p[1] = t1[p[1]];
        p[2] = t2[p[2]];
    }
}

template <int Step>
void map_words3(uint16_t* p, size_t pixels, const uint16_t* t0, const uint16_t* t1,
                const uint16_t* t2)
{
    for (size_t i = 0; i < pixels; ++i, p += Step) {
        p[0] = t0[p[0]];
        p[1] = t1[p[1]];
        p[2] = t2[p[2]];
    }
}

}  // namespace

// The initialisers rely on the members being declared in the order space_, count_, tables_,
// because the size of tables_ is computed from count_. A maximum of 255 gives 256 entries per
// channel and 768 in all.
ChannelTables::ChannelTables(const ChannelSpace& space)
    : space_(space), count_(space.max + 1), tables_(3 * static_cast<size_t>(count_))
{
    for (int c = 0; c < 3; ++c)
        for (uint32_t v = 0; v < count_; ++v)
            table(c)[v] = static_cast<uint16_t>(v);
}

std::vector<uint16_t> ChannelTables::grey_table() const
{
    const uint16_t* r = table(kRed);
    const uint16_t* gr = table(kGreen);
    const uint16_t* bl = table(kBlue);
    if (std::equal(r, r + count_, gr) && std::equal(r, r + count_, bl))
        return std::vector<uint16_t>(r, r + count_);
    std::vector<uint16_t> g(count_);
    // The tables may still agree at single entries; there the common value is taken as it is, and
    // luminance() is asked only where they differ.
    for (uint32_t v = 0; v < count_; ++v)
        g[v] = (r[v] == gr[v] && r[v] == bl[v])
                   ? r[v]
                   : static_cast<uint16_t>(luminance(r[v], gr[v], bl[v]));
    return g;
}

int32_t ChannelTables::apply(QvBitmap& b, int32_t first_percent) const
{
    const PixelKind kind = space_.kind;
    const auto rows = [&](auto row) { return for_each_row(b.height, row, first_percent); };
    const size_t width = static_cast<size_t>(b.width);
    if (is_indexed(kind)) {
        // The palette counts as a single progress step, taken before the first entry is written,
        // so an abort here leaves the palette as it was.
        Progress progress(1, first_percent);
        if (!progress.step())
            return QV_ERR_USER_ABORT;
        QVRGBQUAD* pal = palette_entries_mut(b);
        for (uint32_t i = 0; i < palette_count(b); ++i) {
            pal[i].rgbRed = static_cast<uint8_t>(table(kRed)[pal[i].rgbRed]);
            pal[i].rgbGreen = static_cast<uint8_t>(table(kGreen)[pal[i].rgbGreen]);
            pal[i].rgbBlue = static_cast<uint8_t>(table(kBlue)[pal[i].rgbBlue]);
        }
        progress.finish();
        return QV_SUCCESS;
    }
    // The tables are kept by colour, while the loops below address pixels by position, so red and
    // blue swap places when blue is stored first. The second channel is green in both orders.
    const uint16_t* first = table(space_.red_first ? kRed : kBlue);
    const uint16_t* second = table(kGreen);
    const uint16_t* third = table(space_.red_first ? kBlue : kRed);
    switch (kind) {
    case PixelKind::Gray1:
    case PixelKind::Gray2:
    case PixelKind::Gray4:
    case PixelKind::Gray8: {
        const std::vector<uint16_t> grey = grey_table();
        const int bits = storage_bits(kind);
        const uint32_t mask = (1u << bits) - 1;
        std::array<uint8_t, 256> bytes{};
        for (uint32_t byte = 0; byte < 256; ++byte) {
            uint32_t out = 0;
            // Each bit field of the byte is mapped on its own and put back at the same place.
            // Inverting 4-bit grey turns 0x3A into 0xC5; at 8 bits the loop runs once and the byte
            // is the value itself.
            for (int shift = 0; shift < 8; shift += bits)
                out |= static_cast<uint32_t>(grey[(byte >> shift) & mask]) << shift;
            bytes[byte] = static_cast<uint8_t>(out);
        }
        // Rounded up to whole bytes: 10 pixels of 1 bit take 2 bytes. The unused bits of the last
        // byte go through the table as well.
        const size_t n = (width * static_cast<size_t>(bits) + 7) / 8;
        return rows([&](int32_t y) { map_bytes(row_ptr(b, y), n, bytes.data()); });
    }
    case PixelKind::Gray16: {
        const std::vector<uint16_t> grey = grey_table();
        // An entry for each of the 65536 possible words means the row loop can index with whatever
        // the row holds, without a range check.
        std::vector<uint16_t> raw(65536);
        for (uint32_t w = 0; w < 65536; ++w)
            raw[w] = grey_value_to_word(grey[grey_word_to_value(static_cast<uint16_t>(w), space_)],
                                        space_);
        return rows([&](int32_t y) { map_words(row_as<uint16_t>(b, y), width, raw.data()); });
    }
    case PixelKind::Rgb565: {
        std::vector<uint16_t> raw(65536);
        // Each field is widened to the 8-bit scale of the tables, mapped, and narrowed again. Red
        // sits in the top five bits whatever red_first says, so the tables are picked by colour
        // here.
        for (uint32_t w = 0; w < 65536; ++w) {
            const uint32_t r = narrow5(table(kRed)[widen5(w >> 11)]);
            const uint32_t g = narrow6(table(kGreen)[widen6((w >> 5) & 63)]);
            const uint32_t bl = narrow5(table(kBlue)[widen5(w & 31)]);
            raw[w] = static_cast<uint16_t>((r << 11) | (g << 5) | bl);
        }
        return rows([&](int32_t y) { map_words(row_as<uint16_t>(b, y), width, raw.data()); });
    }
    case PixelKind::Rgb24:
    case PixelKind::Rgb32: {
        std::array<std::array<uint8_t, 256>, 3> t{};
        for (uint32_t v = 0; v < 256; ++v) {
            t[0][v] = static_cast<uint8_t>(first[v]);
            t[1][v] = static_cast<uint8_t>(second[v]);
            t[2][v] = static_cast<uint8_t>(third[v]);
        }
        const size_t row_bytes = width * 3;
        // Pairs ignore channel positions, so the three tables must be equal, and 32-bit pixels are
        // left out because their fourth byte would be mapped too. 640 x 480 has 921600 bytes and
        // stays below the limit of 1048576; 800 x 600 has 1440000 and passes it.
        if (kind == PixelKind::Rgb24 && t[0] == t[1] && t[0] == t[2] &&
            row_bytes * static_cast<size_t>(b.height) >= kPairedBytesFrom) {
            const std::vector<uint16_t> pairs = PairTable(t[0].data());
            return rows([&](int32_t y) { map_bytes_paired(row_ptr(b, y), row_bytes, pairs.data(), t[0].data()); });
        }
        if (kind == PixelKind::Rgb24)
            return rows([&](int32_t y) {
                map_bytes3<3>(row_ptr(b, y), width, t[0].data(), t[1].data(), t[2].data());
            });
        return rows([&](int32_t y) {
            map_bytes3<4>(row_ptr(b, y), width, t[0].data(), t[1].data(), t[2].data());
        });
    }
    // Channels are whole 16-bit words, so the tables serve as they are, with no narrower copy made
    // first.
    case PixelKind::Rgb48:
        return rows([&](int32_t y) {
            map_words3<3>(row_as<uint16_t>(b, y), width, first, second, third);
        });
    case PixelKind::Rgb64:
        return rows([&](int32_t y) {
            map_words3<4>(row_as<uint16_t>(b, y), width, first, second, third);
        });
    default: return QV_ERR_BAD_FORMAT;
    }
}

}  // namespace qvt::process
