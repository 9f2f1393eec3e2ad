// PNG reading and writing with libpng. libpng reports errors by longjmp: every object with
// a destructor lives in the callers of the guarded functions, never across a setjmp.
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

#include "toolkit/io/image_codecs.h"
#include "toolkit/kernel/bitmap_storage.h"
#include "toolkit/kernel/colorres/row_decode.h"
#include "toolkit/kernel/progress.h"

namespace qvt {

namespace {

// What a guarded function reports besides a longjmp.
struct PngStatus {
    int32_t rc = QV_SUCCESS;
};

void on_png_warning(png_structp, png_const_charp) {}

// libpng's own defaults: no picture side, cached ancillary chunk count or chunk allocation
// beyond these is read, whatever a header claims.
constexpr png_uint_32 kMaxSide = 1000000;
constexpr png_uint_32 kMaxCachedChunks = 1000;
constexpr png_alloc_size_t kMaxChunkBytes = 8000000;

png_uint_32 big_endian32(const unsigned char* p)
{
    return png_uint_32{p[0]} << 24 | png_uint_32{p[1]} << 16 | png_uint_32{p[2]} << 8 | p[3];
}

// Checks the size the header declares against the kernel's limits before libpng allocates
// rows for it: QV_ERR_NO_MEMORY for a picture too large to hold. Anything that is not a
// plain header is left for libpng to judge. The file is rewound.
int32_t check_declared_size(std::FILE* file)
{
    unsigned char head[26] = {};
    const size_t got = std::fread(head, 1, sizeof head, file);
    std::rewind(file);
    if (got != sizeof head || std::memcmp(head + 12, "IHDR", 4) != 0)
        return QV_SUCCESS;
    const png_uint_32 width = big_endian32(head + 16), height = big_endian32(head + 20);
    const int depth = head[24], type = head[25];
    if (width == 0 || height == 0 || width > PNG_UINT_31_MAX || height > PNG_UINT_31_MAX)
        return QV_SUCCESS;  // malformed: libpng refuses it as such
    if (width > kMaxSide || height > kMaxSide)
        return QV_ERR_NO_MEMORY;
    // The bitmap the reader makes: palette and grey keep their depth, colour becomes 24 or 48.
    const bool colour = (type & PNG_COLOR_MASK_COLOR) != 0 && type != PNG_COLOR_TYPE_PALETTE;
    const int32_t bpp = colour ? (depth == 16 ? 48 : 24) : depth;
    const int32_t order = colour || type == PNG_COLOR_TYPE_PALETTE ? QV_ORDER_BGR : QV_ORDER_GRAY;
    const int32_t rc = check_bitmap_size(static_cast<int32_t>(width), static_cast<int32_t>(height), bpp, order);
    return rc == QV_ERR_NO_MEMORY ? rc : QV_SUCCESS;
}

// Reads after png_read_info; `out` is allocated here and released by the caller on failure.
int32_t read_rows_guarded(png_structp png, png_infop info, std::FILE* file, QvBitmap& out, PngStatus& status)
{
    if (setjmp(png_jmpbuf(png)))
        return status.rc != QV_SUCCESS ? status.rc : QV_ERR_FILE_FORMAT;
    png_init_io(png, file);
    png_set_user_limits(png, kMaxSide, kMaxSide);
    png_set_chunk_cache_max(png, kMaxCachedChunks);
    png_set_chunk_malloc_max(png, kMaxChunkBytes);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    const int depth = png_get_bit_depth(png, info), type = png_get_color_type(png, info);
    int32_t bpp = depth, order = QV_ORDER_GRAY;
    if (type & PNG_COLOR_MASK_ALPHA)
        png_set_strip_alpha(png);
    if (depth == 16)
        png_set_swap(png);  // our 16-bit samples are little-endian words
    if (type == PNG_COLOR_TYPE_PALETTE) {
        order = QV_ORDER_BGR;
    } else if (type & PNG_COLOR_MASK_COLOR) {
        png_set_bgr(png);
        order = QV_ORDER_BGR;
        bpp = depth == 16 ? 48 : 24;
    } else if (depth == 16) {
        png_color_8p significant = nullptr;
        if (png_get_sBIT(png, info, &significant) && significant->gray == 12) {
            png_set_shift(png, significant);
            bpp = 12;
        }
    }
    // png_read_update_info allocates the decoder's rows: the picture must fit first.
    if ((status.rc = check_bitmap_size(static_cast<int32_t>(width), static_cast<int32_t>(height), bpp, order)) != QV_SUCCESS)
        return status.rc;
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    status.rc = allocate_bitmap(out, static_cast<int32_t>(width), static_cast<int32_t>(height), bpp, order, 0, true);
    if (status.rc != QV_SUCCESS)
        return status.rc;
    if (type == PNG_COLOR_TYPE_PALETTE) {
        png_colorp colours = nullptr;
        int count = 0;
        if (!png_get_PLTE(png, info, &colours, &count) || count <= 0)
            return QV_ERR_FILE_FORMAT;
        QVRGBQUAD entries[256];
        count = count > 256 ? 256 : count;
        for (int i = 0; i < count; ++i)
            entries[i] = QVRGBQUAD{colours[i].blue, colours[i].green, colours[i].red, 0};
        if ((status.rc = set_palette(out, entries, static_cast<uint32_t>(count))) != QV_SUCCESS)
            return status.rc;
    }
    Progress progress(static_cast<int64_t>(passes) * height);
    for (int pass = 0; pass < passes; ++pass)
        for (int32_t y = 0; y < out.height; ++y) {
            if (!progress.step())
                return status.rc = QV_ERR_USER_ABORT;
            png_read_row(png, row_ptr(out, y), nullptr);
        }
    png_read_end(png, nullptr);
    progress.finish();
    return QV_SUCCESS;
}

// The PNG layout a bitmap is written in, and one row of it.
struct PngLayout {
    int depth, type;
    bool significant12 = false;
};

PngLayout layout_of(const QvBitmap& b)
{
    const PixelKind kind = pixel_kind(b);
    if (is_indexed(kind))
        return {storage_bits(kind), PNG_COLOR_TYPE_PALETTE};
    if (kind == PixelKind::Gray16)
        return {16, PNG_COLOR_TYPE_GRAY, b.bits_per_pixel == 12};
    if (is_gray(kind))
        return {storage_bits(kind), PNG_COLOR_TYPE_GRAY};
    if (kind == PixelKind::Rgb48 || kind == PixelKind::Rgb64)
        return {16, PNG_COLOR_TYPE_RGB};
    return {8, PNG_COLOR_TYPE_RGB};
}

// Fills `row` with stored row y in the PNG layout (16-bit samples big-endian).
void png_row(const QvBitmap& b, int32_t y, const PngLayout& layout, std::vector<uint8_t>& row, std::vector<uint16_t>& wide)
{
    const PixelKind kind = pixel_kind(b);
    const auto put16 = [&row](size_t i, uint32_t v) {
        row[2 * i] = static_cast<uint8_t>(v >> 8);
        row[2 * i + 1] = static_cast<uint8_t>(v);
    };
    if (kind == PixelKind::Gray16) {
        const auto* words = row_as<const uint16_t>(b, y);
        const int32_t shift = layout.significant12 ? 4 : 0;
        for (int32_t x = 0; x < b.width; ++x) {
            const int64_t v = is_signed(b) ? static_cast<int16_t>(words[x]) - int64_t{b.min_value} : words[x];
            put16(static_cast<size_t>(x), static_cast<uint32_t>(v) << shift);
        }
    } else if (layout.type == PNG_COLOR_TYPE_RGB && layout.depth == 16) {
        decode_rgb16(b, y, wide.data());
        for (size_t i = 0; i < wide.size(); ++i)
            put16(i, wide[i]);
    } else if (layout.type == PNG_COLOR_TYPE_RGB) {
        decode_rgb8(b, y, row.data());
    } else {
        std::memcpy(row.data(), row_ptr(b, y), row.size());
    }
}

// Entries the written palette needs: the used ones, and every index the pixels name (a file
// may use entries past the palette it declares; libpng refuses to write such indexes).
uint32_t written_palette_count(const QvBitmap& b, int depth)
{
    uint32_t count = palette_count(b) > 0 ? palette_count(b) : 1;
    const uint32_t all = 1u << depth;
    for (int32_t y = 0; y < b.height && count < all; ++y) {
        const uint8_t* row = row_ptr(b, y);
        for (int32_t x = 0; x < b.width; ++x) {
            const auto bit = static_cast<uint32_t>(x) * static_cast<uint32_t>(depth);
            const uint32_t index = (row[bit / 8] >> (8 - depth - static_cast<int>(bit % 8))) & (all - 1);
            count = index >= count ? index + 1 : count;
        }
    }
    return count;
}

int32_t write_guarded(png_structp png, png_infop info, std::FILE* file, const QvBitmap& b, const PngLayout& layout,
                      std::vector<uint8_t>& row, std::vector<uint16_t>& wide)
{
    if (setjmp(png_jmpbuf(png)))
        return QV_ERR_FILE_WRITE;
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(b.width), static_cast<png_uint_32>(b.height), layout.depth, layout.type,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color colours[256];
    if (layout.type == PNG_COLOR_TYPE_PALETTE) {
        const uint32_t count = written_palette_count(b, layout.depth);
        for (uint32_t i = 0; i < count; ++i) {
            const QVRGBQUAD e = palette_entry(b, i);
            colours[i] = png_color{e.rgbRed, e.rgbGreen, e.rgbBlue};
        }
        png_set_PLTE(png, info, colours, static_cast<int>(count));
    }
    if (layout.significant12) {
        png_color_8 significant{};
        significant.gray = 12;
        png_set_sBIT(png, info, &significant);
    }
    png_write_info(png, info);
    for (int32_t y = 0; y < b.height; ++y) {
        png_row(b, y, layout, row, wide);
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    return QV_SUCCESS;
}

}  // namespace

int32_t read_png(std::FILE* file, QvBitmap& out)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, on_png_warning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return QV_ERR_NO_MEMORY;
    }
    std::memset(&out, 0, sizeof out);
    if (const int32_t rc = check_declared_size(file); rc != QV_SUCCESS) {
        png_destroy_read_struct(&png, &info, nullptr);
        return rc;
    }
    PngStatus status;
    const int32_t rc = read_rows_guarded(png, info, file, out, status);
    png_destroy_read_struct(&png, &info, nullptr);
    if (rc != QV_SUCCESS && (out.flags & QV_FLAG_ALLOCATED) != 0)
        release_bitmap(out);
    return rc;
}

int32_t write_png(std::FILE* file, const QvBitmap& b)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, on_png_warning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return QV_ERR_NO_MEMORY;
    }
    const PngLayout layout = layout_of(b);
    const int samples = layout.type == PNG_COLOR_TYPE_RGB ? 3 : 1;
    std::vector<uint8_t> row(static_cast<size_t>((static_cast<int64_t>(b.width) * samples * layout.depth + 7) / 8));
    std::vector<uint16_t> wide(layout.depth == 16 && samples == 3 ? static_cast<size_t>(b.width) * 3 : 0);
    const int32_t rc = write_guarded(png, info, file, b, layout, row, wide);
    png_destroy_write_struct(&png, &info);
    return rc;
}

}  // namespace qvt
