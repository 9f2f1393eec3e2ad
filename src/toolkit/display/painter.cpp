// Plain and region painting (qvdsp_paint, qvdsp_paint_region).
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/gdi/dc.h"
#include "platform/gdi/region.h"
#include "qvtoolkit/qvdisplay.h"
#include "toolkit/display/device_writer.h"
#include "toolkit/display/direct_paint.h"
#include "toolkit/display/paint_geometry.h"
#include "toolkit/display/pixel_sampler.h"
#include "toolkit/kernel/pixel_access.h"

namespace {

using namespace qvt;

bool readable_or_null(const QVRECT* r) { return r == nullptr || is_readable(r, sizeof *r); }

// Source and destination rectangles are measured (width, height, mirrored edges) in 32 bits:
// spans beyond that range, or edges so far below zero that mirroring them overflows, are
// refused. Clip rectangles are only intersected and may span everything.
bool measurable(const QVRECT* r, int64_t lowest)
{
    // An absent rectangle passes, since the optional ones may be null.
    if (r == nullptr)
        return true;
    // Widened to 64 bits before subtracting, because the difference of two 32-bit edges can itself
    // overflow.
    const auto span_fits = [](int32_t a, int32_t b) { return std::abs(int64_t{b} - a) <= INT32_MAX; };
    return span_fits(r->left, r->right) && span_fits(r->top, r->bottom) &&
           std::min({r->left, r->top, r->right, r->bottom}) >= lowest;
}

int32_t paint(QVHDC dc, const QvBitmap* bmp, const QVRECT* src, const QVRECT* src_clip, const QVRECT* dst,
              const QVRECT* dst_clip, uint32_t rop, bool only_region)
{
    // The order of checks matters: the bitmap is validated before its width and height are read
    // below, and each rectangle pointer is checked before it is dereferenced.
    const int32_t rc = validate_allocated(bmp);
    if (rc != QV_SUCCESS)
        return rc;
    if (dst == nullptr || !is_readable(dst, sizeof *dst) || !readable_or_null(src) || !readable_or_null(src_clip) ||
        !readable_or_null(dst_clip))
        return QV_ERR_INV_PARAMETER;
    // Mirroring a source edge computes width or height minus the edge. With a larger side of 1000,
    // edges down to 1000 - INT32_MAX keep that difference within 32 bits. Destination edges are
    // not mirrored, so for them only the spans are limited.
    if (!measurable(src, int64_t{std::max(bmp->width, bmp->height)} - INT32_MAX) || !measurable(dst, INT32_MIN))
        return QV_ERR_INV_PARAMETER;
    const int32_t device_bits = qvp::GetDeviceCaps(dc, qvp::BITSPIXEL);
    if (device_bits <= 0)
        return QV_ERR_BAD_HANDLE;
    QVRECT limit{};
    // A context with nothing visible counts as success with nothing painted; only a failed query
    // is an error. Otherwise the box bounds the area planned below.
    const int kind = qvp::GetClipBox(dc, &limit);
    if (kind == qvp::NULLREGION)
        return QV_SUCCESS;
    if (kind == qvp::ERROR)
        return QV_ERR_BAD_HANDLE;
    int32_t direct = QV_SUCCESS;
    // The one-pass route is tried first. Its result code is meaningful only when it returns true;
    // on false the general path below does the painting.
    if (paint_directly(dc, device_bits, *bmp, src, src_clip, *dst, dst_clip, rop, only_region, &direct))
        return direct;
    PaintGeometry geometry;
    const int32_t planned = plan_painting(*bmp, src, src_clip, *dst, dst_clip, limit, geometry);
    // An empty area leaves planned at QV_SUCCESS, so one return serves both failure and nothing to
    // paint.
    if (planned != QV_SUCCESS || geometry.empty())
        return planned;
    // The sampler keeps references to the bitmap and the geometry, so both must stay alive and
    // unchanged until write_painting returns.
    const PixelSampler sampler(*bmp, geometry, only_region);
    return write_painting(dc, device_bits, geometry, sampler, rop);
}

}  // namespace

extern "C" {

int32_t qvdsp_paint(QVHDC dc, const QvBitmap* bmp, const QVRECT* src, const QVRECT* src_clip, const QVRECT* dst,
                    const QVRECT* dst_clip, uint32_t rop)
{
    return paint(dc, bmp, src, src_clip, dst, dst_clip, rop, false);
}

int32_t qvdsp_paint_region(QVHDC dc, const QvBitmap* bmp, const QVRECT* src, const QVRECT* src_clip, const QVRECT* dst,
                           const QVRECT* dst_clip, uint32_t rop)
{
    return paint(dc, bmp, src, src_clip, dst, dst_clip, rop, true);
}

}  // extern "C"
