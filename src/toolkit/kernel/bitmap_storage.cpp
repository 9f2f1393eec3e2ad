/*
 * Makes, fills in and releases the storage behind a bitmap record: pixel block, palette,
 * window-level table and region. allocate_bitmap checks size and format, takes a block from the
 * pool in the kernel state and fills the record; release_bitmap gives all four parts back. In
 * between, the setters replace single attachments, and copy_attachments carries them from one
 * bitmap to another. The record holds its pointers as integers and has no destructor, so each part
 * must have exactly one owning record, and replace_bitmap empties the record it moves from for
 * that reason.
 */
#include "toolkit/kernel/bitmap_storage.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

#include "toolkit/kernel/kernel_state.h"
#include "toolkit/kernel/region_mask.h"

namespace qvt {

namespace {

PixelBlock block_of(const QvBitmap& b)
{
    return {reinterpret_cast<uint8_t*>(static_cast<uintptr_t>(b.block)), static_cast<size_t>(b.block_size)};
}

// Palette storage is always 256 entries, so indexes never run past it.
QVRGBQUAD* new_palette_storage()
{
    return static_cast<QVRGBQUAD*>(std::calloc(256, sizeof(QVRGBQUAD)));
}

void set_value_range(QvBitmap& b, PixelKind kind, uint32_t flags)
{
    // Signed grey is centred on zero: 16 bits give -32768..32767 and 12 bits give -2048..2047.
    // Unsigned 12-bit grey gives 0..4095 with high_bit 11.
    const bool is_signed_gray = kind == PixelKind::Gray16 && (flags & QV_FLAG_SIGNED) != 0;
    // For colour formats this is the depth of one channel, not of the pixel, so the default range
    // is 0..255.
    int32_t bits = 8;
    if (is_gray(kind))
        bits = b.bits_per_pixel;
    else if (kind == PixelKind::Rgb48 || kind == PixelKind::Rgb64)
        bits = 16;
    else if (is_indexed(kind))
        bits = b.bits_per_pixel;
    b.low_bit = 0;
    b.high_bit = bits - 1;
    if (is_signed_gray) {
        b.min_value = -(1 << (bits - 1));
        b.max_value = (1 << (bits - 1)) - 1;
    } else {
        b.min_value = 0;
        b.max_value = static_cast<int32_t>((int64_t{1} << bits) - 1);
    }
}

}  // namespace

int64_t row_stride(PixelKind kind, int32_t width)
{
    const int64_t bits = static_cast<int64_t>(width) * storage_bits(kind);
    // Rounds up to whole 32-bit words: 10 pixels of 24 bits are 240 bits, (240 + 31) / 32 = 8
    // words, 32 bytes.
    const int64_t bytes = (bits + 31) / 32 * 4;
    return bytes > INT32_MAX ? 0 : bytes;
}

int32_t check_bitmap_size(int32_t width, int32_t height, int32_t bpp, int32_t order)
{
    if (width <= 0 || height <= 0)
        return QV_ERR_INV_PARAMETER;
    // 12 bits per pixel is treated as grey whatever order is passed; allocate_bitmap does the
    // same, so both agree on the format.
    const PixelKind kind = pixel_kind(bpp, bpp == 12 ? QV_ORDER_GRAY : order);
    if (kind == PixelKind::Invalid)
        return QV_ERR_BAD_FORMAT;
    const int64_t stride = row_stride(kind, width);
    // Both factors fit in 31 bits, so the 64-bit product cannot overflow before it is compared.
    if (stride == 0 || static_cast<uint64_t>(stride) * static_cast<uint64_t>(height) > kMaxPixelBytes)
        return QV_ERR_NO_MEMORY;
    return QV_SUCCESS;
}

int32_t allocate_bitmap(QvBitmap& out, int32_t width, int32_t height, int32_t bpp, int32_t order,
                        uint32_t flags, bool zeroed)
{
    if (bpp == 12)
        order = QV_ORDER_GRAY;
    const int32_t rc = check_bitmap_size(width, height, bpp, order);
    if (rc != QV_SUCCESS)
        return rc;
    const PixelKind kind = pixel_kind(bpp, order);
    // SIGNED is the only flag a caller may pass, and only for Gray16; the allocated flag is set
    // below, not accepted from outside.
    if ((flags & ~QV_FLAG_SIGNED) != 0 || ((flags & QV_FLAG_SIGNED) != 0 && kind != PixelKind::Gray16))
        return QV_ERR_INV_PARAMETER;
    const int64_t stride = row_stride(kind, width);
    const size_t bytes = static_cast<size_t>(stride) * static_cast<size_t>(height);

    QVRGBQUAD* palette = nullptr;
    // The palette comes before the pixels, so if the block fails there is just this one piece to
    // free. `out` is not touched until both exist.
    if (is_indexed(kind)) {
        palette = new_palette_storage();
        if (palette == nullptr)
            return QV_ERR_NO_MEMORY;
    }
    kernel_tick();
    const PixelBlock block = kernel_state().blocks.acquire(bytes, zeroed);
    if (block.data == nullptr) {
        std::free(palette);
        return QV_ERR_NO_MEMORY;
    }

    std::memset(&out, 0, sizeof out);
    out.size = QV_BITMAP_RECORD_SIZE;
    out.width = width;
    out.height = height;
    out.bits_per_pixel = bpp;
    out.bytes_per_line = static_cast<int32_t>(stride);
    out.flags = QV_FLAG_ALLOCATED | (flags & QV_FLAG_SIGNED);
    out.view_perspective = QV_VIEW_TOP_LEFT;
    out.order = order;
    out.pixels = reinterpret_cast<uintptr_t>(block.data);
    out.block = reinterpret_cast<uintptr_t>(block.data);
    // Stores the capacity, which may exceed the bytes asked for, because the pool needs the real
    // length to unmap or reuse the block.
    out.block_size = block.capacity;
    out.stride = static_cast<int32_t>(stride);
    out.display_gamma = 100;
    set_value_range(out, kind, flags);
    if (palette != nullptr) {
        const uint32_t count = 1u << bpp;
        for (uint32_t i = 0; i < count; ++i) {
            // Spreads the entries evenly from black to white: 4 entries give 0, 85, 170, 255, and
            // 16 entries go up in steps of 17.
            const auto level = static_cast<uint8_t>(i * 255 / (count - 1));
            palette[i] = QVRGBQUAD{level, level, level, 0};
        }
        out.palette = reinterpret_cast<uintptr_t>(palette);
        out.palette_count = count;
    }
    // Comes last, so that the mark is computed from the filled-in record.
    refresh_cookie(out);
    return QV_SUCCESS;
}

void release_bitmap(QvBitmap& b)
{
    // The pool, free and delete all ignore null, so missing parts need no test. The pointers must
    // be read before the memset below wipes them.
    kernel_state().blocks.release(block_of(b));
    std::free(reinterpret_cast<void*>(static_cast<uintptr_t>(b.palette)));
    std::free(reinterpret_cast<void*>(static_cast<uintptr_t>(b.wl_table)));
    delete region_of(b);
    std::memset(&b, 0, sizeof b);
    b.size = QV_BITMAP_RECORD_SIZE;
}

int32_t set_palette(QvBitmap& b, const QVRGBQUAD* entries, uint32_t count)
{
    if (count == 0 || count > 256)
        return QV_ERR_INV_PARAMETER;
    QVRGBQUAD* storage = palette_entries_mut(b);
    if (storage == nullptr) {
        storage = new_palette_storage();
        if (storage == nullptr)
            return QV_ERR_NO_MEMORY;
        b.palette = reinterpret_cast<uintptr_t>(storage);
    }
    // memmove, because entries may point into this same palette. The entries after count are
    // cleared, so no old colours remain there.
    std::memmove(storage, entries, count * sizeof(QVRGBQUAD));
    std::memset(storage + count, 0, (256 - count) * sizeof(QVRGBQUAD));
    b.palette_count = count;
    return QV_SUCCESS;
}

int32_t set_display_table(QvBitmap& b, const uint32_t* table, uint32_t length, int32_t low_bit,
                          int32_t high_bit)
{
    // The new copy is made before the old table is freed: `table` may be the old one, and when
    // memory runs out the bitmap keeps what it had.
    uint32_t* copy = nullptr;
    if (length > 0) {
        copy = static_cast<uint32_t*>(std::malloc(size_t{length} * sizeof(uint32_t)));
        if (copy == nullptr)
            return QV_ERR_NO_MEMORY;
        std::memcpy(copy, table, size_t{length} * sizeof(uint32_t));
    }
    std::free(reinterpret_cast<void*>(static_cast<uintptr_t>(b.wl_table)));
    b.wl_table = reinterpret_cast<uintptr_t>(copy);
    b.wl_length = length;
    b.wl_low_bit = length > 0 ? low_bit : 0;
    b.wl_high_bit = length > 0 ? high_bit : 0;
    return QV_SUCCESS;
}

int32_t copy_attachments(QvBitmap& dst, const QvBitmap& src, bool with_region)
{
    // The target's format decides: a target without indexed pixels gets no palette even if the
    // source has one.
    if (palette_count(src) > 0 && is_indexed(pixel_kind(dst))) {
        const int32_t rc = set_palette(dst, palette_entries(src), palette_count(src));
        if (rc != QV_SUCCESS)
            return rc;
    }
    return copy_display_settings(dst, src, with_region);
}

// On failure dst may already have a new table, but it stays a valid record that the caller has to
// release.
int32_t copy_display_settings(QvBitmap& dst, const QvBitmap& src, bool with_region)
{
    if (src.wl_length > 0 && display_table(src) != nullptr) {
        const int32_t rc = set_display_table(dst, display_table(src), src.wl_length, src.wl_low_bit, src.wl_high_bit);
        if (rc != QV_SUCCESS)
            return rc;
    }
    // A region mask covers the image pixel by pixel, so it fits only a bitmap of the same size.
    if (with_region && region_of(src) != nullptr && src.width == dst.width && src.height == dst.height) {
        try {
            attach_region(dst, std::make_unique<RegionMask>(*region_of(src)));
        } catch (const std::bad_alloc&) {
            return QV_ERR_NO_MEMORY;
        }
    }
    dst.display_gamma = src.display_gamma;
    dst.display_brightness = src.display_brightness;
    dst.background = src.background;
    dst.background_mode = src.background_mode;
    dst.view_perspective = src.view_perspective;
    return QV_SUCCESS;
}

void replace_bitmap(QvBitmap& target, QvBitmap& result)
{
    // Without this test, release_bitmap would free the very storage that is about to be moved.
    if (&target == &result)
        return;
    release_bitmap(target);
    std::memcpy(&target, &result, sizeof target);
    // The storage now belongs to target; clearing result keeps a later release of it from freeing
    // the same memory twice.
    std::memset(&result, 0, sizeof result);
    result.size = QV_BITMAP_RECORD_SIZE;
}

void refresh_cookie(QvBitmap& b) { b.cookie = record_cookie(b); }

}  // namespace qvt
