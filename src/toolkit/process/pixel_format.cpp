/*
 * Derives the channel range and signedness from a bitmap's layout, and checks that a bitmap is
 * usable before an operation touches it.
 */
#include "toolkit/process/pixel_format.h"

namespace qvt::process {

ChannelSpace channel_space(const QvBitmap& b)
{
    ChannelSpace s;
    s.kind = pixel_kind(b);
    s.red_first = b.order == QV_ORDER_RGB;
    switch (s.kind) {
    case PixelKind::Gray1: s.max = 1; break;
    case PixelKind::Gray2: s.max = 3; break;
    case PixelKind::Gray4: s.max = 15; break;
    case PixelKind::Gray16:
        // Both depths share this kind, so only the bit count tells their ranges apart.
        s.max = b.bits_per_pixel == 12 ? 4095 : 65535;
        s.is_signed = (b.flags & QV_FLAG_SIGNED) != 0;
        break;
    case PixelKind::Rgb48:
    case PixelKind::Rgb64: s.max = 65535; break;
    default: s.max = 255; break;
    }
    return s;
}

int32_t validate_target(const QvBitmap* b)
{
    const int32_t status = validate_allocated(b);
    if (status != QV_SUCCESS)
        return status;
    // Runs after the allocation check, since pixel_kind reads the record.
    return pixel_kind(*b) == PixelKind::Invalid ? QV_ERR_BAD_FORMAT : QV_SUCCESS;
}

}  // namespace qvt::process
