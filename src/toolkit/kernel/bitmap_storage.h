// Making, filling in and releasing bitmap records, for the toolkit's own C++ code. The C
// functions of qvkernel.h validate their arguments and call these.
#pragma once

#include <cstdint>

#include "qvtoolkit/qvbitmap.h"
#include "toolkit/kernel/pixel_access.h"

namespace qvt {

inline constexpr uint64_t kMaxPixelBytes = uint64_t{1} << 34;  // 16 GiB of pixel storage

// Row stride in bytes (a multiple of 4) of `width` pixels of `kind`; 0 when it would overflow.
int64_t row_stride(PixelKind kind, int32_t width);

// Whether a bitmap of this size and format could be made: QV_ERR_INV_PARAMETER for sizes <= 0,
// QV_ERR_BAD_FORMAT, QV_ERR_NO_MEMORY beyond kMaxPixelBytes. Decoders ask before allocating
// anything a file's header asks for.
[[nodiscard]] int32_t check_bitmap_size(int32_t width, int32_t height, int32_t bpp, int32_t order);

// Makes `out` (whatever it held is overwritten, not released) a new bitmap: every public field,
// a grey-ramp palette for palette formats, the value range, display defaults (gamma 100),
// view perspective 1. flags may hold QV_FLAG_SIGNED for 12/16-bit grey.
// QV_ERR_INV_PARAMETER for sizes <= 0, QV_ERR_BAD_FORMAT, QV_ERR_NO_MEMORY.
[[nodiscard]] int32_t allocate_bitmap(QvBitmap& out, int32_t width, int32_t height, int32_t bpp,
                                      int32_t order, uint32_t flags, bool zeroed);

// Frees pixels, palette, region and display table; zeroes every field but the size (164).
void release_bitmap(QvBitmap& b);

// Copies from `src` into the allocated `dst`: the palette (when both have one), the display
// settings (gamma, brightness, window-level table, background), the view perspective and,
// when `with_region` and the sizes agree, the region. QV_ERR_NO_MEMORY on failure.
[[nodiscard]] int32_t copy_attachments(QvBitmap& dst, const QvBitmap& src, bool with_region);
// The same without the palette (for results of another format).
[[nodiscard]] int32_t copy_display_settings(QvBitmap& dst, const QvBitmap& src, bool with_region);

// Puts `result` in the place of `target`: target's storage is released, result's record moved
// into it, and result left empty. Used by operations that build a new image for a bitmap.
void replace_bitmap(QvBitmap& target, QvBitmap& result);

// Replaces the colour table (count 1..256); QV_ERR_NO_MEMORY when it cannot be stored.
[[nodiscard]] int32_t set_palette(QvBitmap& b, const QVRGBQUAD* entries, uint32_t count);

// Recomputes the integrity mark after the kernel changed geometry or storage in place.
void refresh_cookie(QvBitmap& b);

// Attaches a copy of a display window-level table (length entries), or none for length 0.
[[nodiscard]] int32_t set_display_table(QvBitmap& b, const uint32_t* table, uint32_t length,
                                        int32_t low_bit, int32_t high_bit);
inline const uint32_t* display_table(const QvBitmap& b)
{
    return reinterpret_cast<const uint32_t*>(static_cast<uintptr_t>(b.wl_table));
}

}  // namespace qvt
