/*
 * Paints a bitmap straight from its own memory with a single StretchDIBits call when nothing about
 * it needs per-pixel work. It first rules out the cases that call cannot handle, then checks the
 * rectangles, applies the destination clip and paints. The return value tells whether the request
 * was dealt with, and the outcome goes into *result.
 */
#include "toolkit/display/direct_paint.h"

#include "platform/gdi/blit.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/region.h"
#include "qvtoolkit/qvdisplay.h"
#include "toolkit/display/paint_geometry.h"
#include "toolkit/kernel/perspective.h"
#include "toolkit/kernel/pixel_access.h"
#include "toolkit/kernel/region_mask.h"

namespace qvt {

namespace {

bool contains(const QVRECT& outer, const QVRECT& inner)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right && inner.bottom <= outer.bottom;
}

}  // namespace

// False means nothing was drawn and *result was not written, so the caller has to paint another
// way. True means the request is finished, even if *result holds an error.
bool paint_directly(QVHDC dc, int32_t device_bits, const QvBitmap& b, const QVRECT* src, const QVRECT* src_clip,
                    const QVRECT& dst, const QVRECT* dst_clip, uint32_t rop, bool only_region, int32_t* result)
{
    const PixelKind kind = pixel_kind(b);
    // StretchDIBits copies colours as stored, top-left first and in blue-green-red order. Palette
    // devices, other views, gamma, brightness, transparency or a region to respect each need a
    // different path.
    if (device_bits <= 8 || (kind != PixelKind::Rgb24 && kind != PixelKind::Rgb32) || b.order != QV_ORDER_BGR ||
        perspective_of(b) != QV_VIEW_TOP_LEFT || display_gamma(b) != 100 || display_brightness(b) != 0 ||
        (b.background_mode & QV_BKMODE_TRANSPARENT) != 0 || (only_region && region_of(b) != nullptr))
        return false;
    const QVRECT whole{0, 0, b.width, b.height};
    const QVRECT source = src != nullptr ? normalized(*src) : whole;
    // A source clip that covers the whole source changes nothing and is accepted; one that cuts
    // into it is not.
    if (!contains(whole, source) || (src_clip != nullptr && !contains(normalized(*src_clip), source)))
        return false;
    const QVRECT d = normalized(dst);
    if (d.right == d.left || d.bottom == d.top || source.right == source.left || source.bottom == source.top) {
        *result = QV_ERR_BAD_RECT;
        // An empty rectangle counts as dealt with, since another way of painting could not fill it
        // either.
        return true;
    }
    qvp::BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(qvp::BITMAPINFOHEADER);
    info.bmiHeader.biWidth = b.width;
    info.bmiHeader.biHeight = -b.height;  // top-down, as the kernel stores rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = static_cast<uint16_t>(b.bits_per_pixel);
    info.bmiHeader.biCompression = qvp::BI_RGB;
    // The clip is narrowed on the caller's context, so its state is saved here and restored after
    // the call.
    const int saved = dst_clip != nullptr ? qvp::SaveDC(dc) : 0;
    if (dst_clip != nullptr) {
        const QVRECT c = normalized(*dst_clip);
        qvp::IntersectClipRect(dc, c.left, c.top, c.right, c.bottom);
    }
    // The call returns the number of rows copied, and 0 is reported as QV_FAILURE.
    const int rows = qvp::StretchDIBits(dc, d.left, d.top, d.right - d.left, d.bottom - d.top, source.left, source.top,
                                        source.right - source.left, source.bottom - source.top, pixels(b), &info,
                                        qvp::DIB_RGB_COLORS, rop);
    if (saved != 0)
        qvp::RestoreDC(dc, saved);
    *result = rows != 0 ? QV_SUCCESS : QV_FAILURE;
    return true;
}

}  // namespace qvt
