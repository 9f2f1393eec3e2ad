// Allocation, fill, release and check of bitmaps.
#include <cstring>

#include "qvtoolkit/qvkernel.h"
#include "toolkit/kernel/bitmap_storage.h"
#include "toolkit/kernel/kernel_state.h"
#include "toolkit/kernel/pixel_codec.h"

namespace {

using namespace qvt;

// The functions below store or clear the record as a whole, so all of its bytes must be writable,
// not just the first fields.
bool writable_record(QvBitmap* bmp) { return is_writable(bmp, sizeof(QvBitmap)); }

void copy_initial_rows(const QvBitmap& b, const void* data, int32_t data_stride)
{
    const auto* src = static_cast<const uint8_t*>(data);
    // A stride of 0 means the caller's rows are spaced like the bitmap's own.
    const int64_t from = data_stride > 0 ? data_stride : b.stride;
    // Counts only the bytes that hold pixels: 10 pixels of 24 stored bits make 30 bytes, although
    // the stride is 32.
    const size_t row_bytes = static_cast<size_t>((static_cast<int64_t>(b.width) * storage_bits(pixel_kind(b)) + 7) / 8);
    for (int32_t y = 0; y < b.height; ++y)
        std::memcpy(row_ptr(b, y), src + y * from, row_bytes);
}

// Fills one stored row with a pixel value repeated.
void fill_row(const QvBitmap& b, int32_t y, uint64_t raw)
{
    const int32_t bits = storage_bits(pixel_kind(b));
    uint8_t* row = row_ptr(b, y);
    if (bits < 8) {
        uint8_t byte = 0;
        // Shifts the value in until the byte is full: with 4 bits, raw 5 gives 0x05, then 0x55.
        // raw must fit in `bits`, or it would spill into the neighbouring pixels.
        for (int32_t i = 0; i < 8; i += bits)
            byte = static_cast<uint8_t>(byte << bits | raw);
        std::memset(row, byte, static_cast<size_t>(b.stride));
        return;
    }
    const int32_t bytes = bits / 8;
    for (int32_t x = 0; x < b.width; ++x)
        std::memcpy(row + static_cast<int64_t>(x) * bytes, &raw, static_cast<size_t>(bytes));
}

}  // namespace

extern "C" {

int32_t qvk_alloc_bitmap(QvBitmap* bmp, uint32_t size, int32_t mem_kind, int32_t width, int32_t height,
                         int32_t bpp, int32_t order, const void* data, int32_t view_perspective,
                         int32_t data_stride, uint32_t flags)
{
    if (!writable_record(bmp))
        return QV_ERR_INV_PARAMETER;
    if (size != QV_BITMAP_RECORD_SIZE)
        return QV_ERR_BAD_SIZE;
    if (mem_kind != QV_MEMORY_CONVENTIONAL || view_perspective < 0 || view_perspective > 8 || data_stride < 0)
        return QV_ERR_INV_PARAMETER;
    // Built in a local record, so *bmp stays untouched on every failure below.
    QvBitmap made;
    const int32_t rc = allocate_bitmap(made, width, height, bpp, order, flags, data == nullptr);
    if (rc != QV_SUCCESS)
        return rc;
    if (data != nullptr) {
        const int64_t row_bytes = (static_cast<int64_t>(width) * storage_bits(pixel_kind(made)) + 7) / 8;
        const int64_t from = data_stride > 0 ? data_stride : made.stride;
        // The last row needs only its pixel bytes, not a full stride: 3 rows of 30 bytes at stride
        // 32 need 2 * 32 + 30 = 94 readable bytes.
        if (from < row_bytes || !is_readable(data, static_cast<size_t>(from * (height - 1) + row_bytes))) {
            release_bitmap(made);
            return QV_ERR_INV_PARAMETER;
        }
        copy_initial_rows(made, data, data_stride);
    }
    made.view_perspective = view_perspective == 0 ? QV_VIEW_TOP_LEFT : view_perspective;
    // From here the caller's record owns the storage; what it held before is overwritten, not
    // released.
    std::memcpy(bmp, &made, sizeof made);
    return QV_SUCCESS;
}

int32_t qvk_fill_bitmap(QvBitmap* bmp, QVCOLORREF color)
{
    const int32_t rc = validate_allocated(bmp);
    if (rc != QV_SUCCESS)
        return rc;
    // The colour is encoded once into row 0, which then serves as the template: the other rows are
    // copies of its whole stride.
    fill_row(*bmp, 0, encode_color(*bmp, color));
    for (int32_t y = 1; y < bmp->height; ++y)
        std::memcpy(row_ptr(*bmp, y), row_ptr(*bmp, 0), static_cast<size_t>(bmp->stride));
    return QV_SUCCESS;
}

int32_t qvk_free_bitmap(QvBitmap* bmp)
{
    if (bmp == nullptr || !is_readable(bmp, sizeof *bmp))
        return QV_ERR_INV_PARAMETER;
    kernel_tick();
    // A record without this flag has nothing to free. release_bitmap clears the flags, so a second
    // call on the same record ends here with success.
    if ((bmp->flags & QV_FLAG_ALLOCATED) == 0)
        return QV_SUCCESS;
    const int32_t rc = validate_allocated(bmp);
    if (rc != QV_SUCCESS)
        return rc;  // not ours or corrupted: freeing it could free someone else's memory
    if (!writable_record(bmp))
        return QV_ERR_INV_PARAMETER;  // releasing clears the record
    release_bitmap(*bmp);
    return QV_SUCCESS;
}

int32_t qvk_check_bitmap(const QvBitmap* bmp) { return validate_allocated(bmp) == QV_SUCCESS ? 1 : 0; }

int32_t qvk_release_spare_memory(void)
{
    // Drops only the spares kept for reuse; blocks held by live bitmaps are not in the pool's
    // list.
    kernel_state().blocks.clear();
    return QV_SUCCESS;
}

}  // extern "C"
