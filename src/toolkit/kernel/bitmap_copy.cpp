// Full copies, rectangle copies and handle copies of bitmaps.
#include <cstring>
#include <memory>
#include <new>

#include "qvtoolkit/qvkernel.h"
#include "toolkit/kernel/bitmap_storage.h"
#include "toolkit/kernel/kernel_state.h"
#include "toolkit/kernel/pixel_codec.h"
#include "toolkit/kernel/progress.h"
#include "toolkit/kernel/region_mask.h"

namespace {

using namespace qvt;

// The order decides which code a caller sees when several arguments are wrong: destination first,
// then record size, then the source.
int32_t check_copy_arguments(QvBitmap* dst, const QvBitmap* src, uint32_t size)
{
    if (!is_writable(dst, sizeof(QvBitmap)))
        return QV_ERR_INV_PARAMETER;
    if (size != QV_BITMAP_RECORD_SIZE)
        return QV_ERR_BAD_SIZE;
    return validate_allocated(src);
}

// allocate_bitmap sets the full range for the format; this puts back the range the source actually
// carries.
void copy_value_range(QvBitmap& dst, const QvBitmap& src)
{
    dst.low_bit = src.low_bit;
    dst.high_bit = src.high_bit;
    dst.min_value = src.min_value;
    dst.max_value = src.max_value;
}

// Copies `height` rows of `row_bytes` from src (x offset in bits) to dst; false when stopped.
bool copy_rows(const QvBitmap& dst, const QvBitmap& src, int32_t left, int32_t top, int32_t width, int32_t height)
{
    const int32_t bits = storage_bits(pixel_kind(src));
    // With 4-bit pixels, left = 2 gives bit 8, so rows are copied from byte 1 on; left = 3 gives
    // bit 12, inside a byte, and each pixel has to be moved by itself.
    const int64_t first_bit = static_cast<int64_t>(left) * bits;
    const size_t row_bytes = static_cast<size_t>((static_cast<int64_t>(width) * bits + 7) / 8);
    Progress progress(height);
    for (int32_t y = 0; y < height; ++y) {
        if (!progress.step())
            return false;
        if (first_bit % 8 == 0) {
            std::memcpy(row_ptr(dst, y), row_ptr(src, top + y) + first_bit / 8, row_bytes);
        } else {
            for (int32_t x = 0; x < width; ++x)  // sub-byte pixels off a byte boundary
                store_pixel(dst, y, x, load_pixel(src, top + y, left + x));
        }
    }
    progress.finish();
    return true;
}

// Rebuilds the mask in the coordinates of the cut: source pixel (left + x, top + y) becomes (x,
// y). Bounds are computed once, after the last pixel is set.
std::unique_ptr<RegionMask> cut_region(const RegionMask& mask, int32_t left, int32_t top, int32_t width, int32_t height)
{
    auto cut = std::make_unique<RegionMask>(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            if (mask.test(left + x, top + y))
                cut->set(x, y);
    cut->update_bounds();
    return cut;
}

// Shared by full and rectangle copies. The caller must have validated src and the rectangle.
// Everything is built in `made`, and dst is written only at the end, so a failure or a user abort
// releases the partial copy and leaves dst as it was.
int32_t copy_part(QvBitmap* dst, const QvBitmap& src, int32_t left, int32_t top, int32_t width, int32_t height)
{
    kernel_tick();
    QvBitmap made;
    int32_t rc = allocate_bitmap(made, width, height, src.bits_per_pixel, src.order, src.flags & QV_FLAG_SIGNED, false);
    if (rc != QV_SUCCESS)
        return rc;
    // A whole copy can take the region as it stands through copy_attachments; a part needs one cut
    // to its own size, which is done below.
    const bool whole = left == 0 && top == 0 && width == src.width && height == src.height;
    rc = copy_attachments(made, src, whole);
    if (rc == QV_SUCCESS && !whole && region_of(src) != nullptr) {
        try {
            attach_region(made, cut_region(*region_of(src), left, top, width, height));
        } catch (const std::bad_alloc&) {
            rc = QV_ERR_NO_MEMORY;
        }
    }
    if (rc == QV_SUCCESS && !copy_rows(made, src, left, top, width, height))
        rc = QV_ERR_USER_ABORT;
    if (rc != QV_SUCCESS) {
        release_bitmap(made);
        return rc;
    }
    copy_value_range(made, src);
    std::memcpy(dst, &made, sizeof made);
    return QV_SUCCESS;
}

}  // namespace

extern "C" {

int32_t qvk_copy_bitmap(QvBitmap* dst, const QvBitmap* src, uint32_t size)
{
    const int32_t rc = check_copy_arguments(dst, src, size);
    if (rc != QV_SUCCESS)
        return rc;
    // Copying a record onto itself would overwrite its only pointers to the old storage, so it
    // counts as already done.
    if (dst == src)
        return QV_SUCCESS;
    return copy_part(dst, *src, 0, 0, src->width, src->height);
}

int32_t qvk_copy_rect(QvBitmap* dst, const QvBitmap* src, uint32_t size, int32_t left, int32_t top,
                      int32_t width, int32_t height)
{
    const int32_t rc = check_copy_arguments(dst, src, size);
    if (rc != QV_SUCCESS)
        return rc;
    // Subtracting keeps the test free of overflow, which left + width could cause near INT32_MAX.
    // For a source 100 wide and left = 90, a width of 10 passes and 11 is refused.
    if (left < 0 || top < 0 || width <= 0 || height <= 0 || width > src->width - left || height > src->height - top)
        return QV_ERR_BAD_RECT;
    // Cropping in place: the source must stay alive until its pixels are copied, so the part gets
    // its own record first and then takes the place of the old storage.
    if (dst == src) {
        QvBitmap part;
        const int32_t copied = copy_part(&part, *src, left, top, width, height);
        if (copied == QV_SUCCESS)
            replace_bitmap(*dst, part);
        return copied;
    }
    return copy_part(dst, *src, left, top, width, height);
}

// Copies the record, not the pixels: both records then point to the same storage, and releasing it
// through one leaves the other with dangling pointers.
int32_t qvk_copy_handle(QvBitmap* dst, const QvBitmap* src, uint32_t size)
{
    if (src == nullptr || !is_writable(dst, sizeof(QvBitmap)) || !is_readable(src, sizeof(QvBitmap)))
        return QV_ERR_INV_PARAMETER;
    if (size != QV_BITMAP_RECORD_SIZE)
        return QV_ERR_BAD_SIZE;
    // A record that is not flagged as allocated may be copied too; it has no storage to validate.
    if ((src->flags & QV_FLAG_ALLOCATED) != 0) {
        const int32_t rc = validate_allocated(src);
        if (rc != QV_SUCCESS)
            return rc;
    }
    // memmove, because src and dst may be the same record or overlap.
    std::memmove(dst, src, sizeof(QvBitmap));
    // The size field of an unallocated source has not been checked, so the copy gets the right one
    // here.
    dst->size = QV_BITMAP_RECORD_SIZE;
    return QV_SUCCESS;
}

}  // extern "C"
