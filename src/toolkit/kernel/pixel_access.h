// Checked access to a bitmap record's private fields for the toolkit's own code (kernel,
// display and image processing). Validate a record once at the entry of an operation with
// validate_allocated(), dispatch on pixel_kind() once per row, then work on row pointers.
#pragma once

#include <cassert>
#include <cstdint>

#include "qvtoolkit/qvbitmap.h"

namespace qvt {

// How the stored pixels of a record are laid out (see qvbitmap.h).
enum class PixelKind : uint8_t {
    Index1, Index2, Index4, Index8,  // palette indexes, most significant bits first
    Gray1, Gray2, Gray4, Gray8,      // grey levels 0 .. 2^bpp - 1
    Gray16,                          // 12 or 16 bits grey in one 16-bit word (signed or not)
    Rgb565,                          // 16 bits colour, 5-6-5 in a little-endian word
    Rgb24, Rgb32,                    // 8-bit channels (32: fourth byte unused)
    Rgb48, Rgb64,                    // 16-bit channels (64: fourth word unused)
    Invalid,
};

// The format named by bits per pixel and colour order, Invalid when not supported.
PixelKind pixel_kind(int32_t bits_per_pixel, int32_t order);
inline PixelKind pixel_kind(const QvBitmap& b) { return pixel_kind(b.bits_per_pixel, b.order); }

// Bits each pixel occupies in storage (12-bit grey takes 16).
int32_t storage_bits(PixelKind kind);
inline bool is_indexed(PixelKind k) { return k <= PixelKind::Index8; }
inline bool is_gray(PixelKind k) { return k >= PixelKind::Gray1 && k <= PixelKind::Gray16; }
// In colour formats: red is the first channel in memory for QV_ORDER_RGB, blue for BGR.
inline bool red_first(const QvBitmap& b) { return b.order == QV_ORDER_RGB; }

inline uint8_t* pixels(const QvBitmap& b) { return reinterpret_cast<uint8_t*>(static_cast<uintptr_t>(b.pixels)); }
inline int32_t stride(const QvBitmap& b) { return b.stride; }
inline uint8_t* row_ptr(const QvBitmap& b, int32_t y)
{
    assert(y >= 0 && y < b.height);
    return pixels(b) + static_cast<int64_t>(y) * b.stride;
}
template <typename T>
inline T* row_as(const QvBitmap& b, int32_t y) { return reinterpret_cast<T*>(row_ptr(b, y)); }

// Colour table of 1-8 bit palette bitmaps (always 256 entries of storage; count are in use).
inline const QVRGBQUAD* palette_entries(const QvBitmap& b)
{
    return reinterpret_cast<const QVRGBQUAD*>(static_cast<uintptr_t>(b.palette));
}
inline QVRGBQUAD* palette_entries_mut(const QvBitmap& b)
{
    return reinterpret_cast<QVRGBQUAD*>(static_cast<uintptr_t>(b.palette));
}
inline uint32_t palette_count(const QvBitmap& b) { return b.palette != 0 ? b.palette_count : 0; }
// Entry i, black past the end of the table (an index a host wrote beyond the palette).
inline QVRGBQUAD palette_entry(const QvBitmap& b, uint32_t i)
{
    return i < palette_count(b) ? palette_entries(b)[i] : QVRGBQUAD{0, 0, 0, 0};
}

// Grey value range: 8 bits and less 0 .. 2^bpp - 1; 12/16 bits from the significant bits,
// -2^(n-1) .. 2^(n-1) - 1 when signed. Raw 16-bit words of a signed bitmap are int16_t.
inline bool is_signed(const QvBitmap& b) { return (b.flags & QV_FLAG_SIGNED) != 0; }
inline int32_t min_value(const QvBitmap& b) { return b.min_value; }
inline int32_t max_value(const QvBitmap& b) { return b.max_value; }
// max - min in 64 bits (a host may widen the range to the whole int32 span); 0 when inverted.
inline uint64_t value_span(const QvBitmap& b)
{
    const int64_t span = int64_t{b.max_value} - b.min_value;
    return span > 0 ? static_cast<uint64_t>(span) : 0;
}

// Display settings kept with the bitmap.
inline int32_t display_gamma(const QvBitmap& b) { return b.display_gamma > 0 ? b.display_gamma : 100; }
inline int32_t display_brightness(const QvBitmap& b) { return b.display_brightness; }

// The record's integrity mark: ties size, geometry and storage together.
uint32_t record_cookie(const QvBitmap& b);

// QV_SUCCESS for an allocated, consistent record of this kernel; QV_ERR_INV_PARAMETER for a
// null or unreadable address; QV_ERR_BAD_SIZE when its size field is not 164; QV_ERR_NO_BITMAP
// when it is not allocated or not consistent (hand-built, corrupted, already released).
[[nodiscard]] int32_t validate_allocated(const QvBitmap* b);
// As above, and the format must be supported by the caller: QV_ERR_BAD_FORMAT otherwise.
[[nodiscard]] int32_t validate_allocated_kind(const QvBitmap* b, bool (*accepts)(PixelKind));

// True when `bytes` bytes at `address` can be read (no crash for a wild pointer).
bool is_readable(const void* address, size_t bytes);
// True when `bytes` bytes at `address` can be written: destinations the kernel fills in
// (records, handles) are checked with the windowing layer's memory-access check, which asks
// the system's list of mappings and never touches the bytes.
bool is_writable(void* address, size_t bytes);

}  // namespace qvt
