// Reading and replacing a bitmap's colour table.
#include <algorithm>
#include <cstring>

#include "qvtoolkit/qvkernel.h"
#include "toolkit/kernel/bitmap_storage.h"

extern "C" {

// `stored` receives the full number in use even when fewer are copied, so a caller can pass null
// `entries` first to learn the size. A bitmap without a palette succeeds with 0.
int32_t qvk_get_palette_entries(const QvBitmap* bmp, QVRGBQUAD* entries, uint32_t count, uint32_t* stored)
{
    const int32_t rc = qvt::validate_allocated(bmp);
    if (rc != QV_SUCCESS)
        return rc;
    const uint32_t have = qvt::palette_count(*bmp);
    if (stored != nullptr)
        *stored = have;
    if (entries != nullptr && count > 0 && have > 0)
        std::memcpy(entries, qvt::palette_entries(*bmp), std::min(count, have) * sizeof(QVRGBQUAD));
    return QV_SUCCESS;
}

int32_t qvk_set_palette_entries(QvBitmap* bmp, const QVRGBQUAD* entries, uint32_t count)
{
    const int32_t rc = qvt::validate_allocated(bmp);
    if (rc != QV_SUCCESS)
        return rc;
    if (!qvt::is_indexed(qvt::pixel_kind(*bmp)))
        return QV_ERR_BAD_FORMAT;
    // The count is bounded before the memory is probed, so the probe covers at most 256 entries. A
    // 4-bit bitmap takes 1 to 16 entries.
    if (entries == nullptr || count == 0 || count > (1u << bmp->bits_per_pixel) ||
        !qvt::is_readable(entries, count * sizeof(QVRGBQUAD)) || !qvt::is_writable(bmp, sizeof *bmp))
        return QV_ERR_INV_PARAMETER;  // the record's palette count changes too
    return qvt::set_palette(*bmp, entries, count);
}

}  // extern "C"
