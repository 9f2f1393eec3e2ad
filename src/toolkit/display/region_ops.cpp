// A bitmap's region at the display library's interface: test, bounds, read-out as a region
// object and combination with one (qvdsp_has_region ... qvdsp_set_region).
#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "platform/gdi/region.h"
#include "qvtoolkit/qvdisplay.h"
#include "toolkit/display/paint_geometry.h"
#include "toolkit/kernel/perspective.h"
#include "toolkit/kernel/pixel_access.h"
#include "toolkit/kernel/region_mask.h"

namespace {

using namespace qvt;

// Used when the caller passes no transform: caller coordinates are then displayed coordinates.
constexpr QvRegionTransform kIdentity{1, 1, 1, 1, 0, 0};

int32_t check_transform(const QvRegionTransform* t)
{
    if (t == nullptr)
        return QV_SUCCESS;
    if (!is_readable(t, sizeof *t))
        return QV_ERR_INV_PARAMETER;
    // Divisors are divided by when mapping forward and scales when mapping back, so both must be
    // positive. This also rules out mirroring.
    return t->x_scale > 0 && t->x_divisor > 0 && t->y_scale > 0 && t->y_divisor > 0 ? QV_SUCCESS : QV_ERR_INV_PARAMETER;
}

// Rounds towards minus infinity, where plain division rounds towards zero: -7 by 2 gives -4, not
// -3. The divisor must be positive. ceil_div builds on it, so 7 by 2 gives 4.
int64_t floor_div(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
int64_t ceil_div(int64_t a, int64_t b) { return -floor_div(-a, b); }

int32_t forward(int32_t v, int32_t scale, int32_t divisor, int32_t offset)
{
    // Scale 3, divisor 2 and offset 10 take edge 5 to 15 / 2 = 7, then 17.
    return static_cast<int32_t>(floor_div(static_cast<int64_t>(v) * scale, divisor) + offset);
}

// First displayed pixel whose centre, mapped forward, is at or after caller coordinate c.
int32_t first_pixel_from(int32_t c, int32_t scale, int32_t divisor, int32_t offset)
{
    // (2p + 1) * scale / (2 * divisor) + offset >= c
    return static_cast<int32_t>(ceil_div(2 * (static_cast<int64_t>(c) - offset) * divisor - scale, 2 * static_cast<int64_t>(scale)));
}

QVRECT stored_to_shown(const QvBitmap& b, const QVRECT& r)
{
    const int32_t p = perspective_of(b);
    const Point32 a = stored_to_display(p, b.width, b.height, {r.left, r.top}, true);
    const Point32 c = stored_to_display(p, b.width, b.height, {r.right, r.bottom}, true);
    // The perspective can swap or mirror the corners, so they are put back in order.
    return normalized({a.x, a.y, c.x, c.y});
}

QVRECT shown_to_stored(const QvBitmap& b, const QVRECT& r)
{
    const int32_t p = perspective_of(b);
    const Point32 a = display_to_stored(p, b.width, b.height, {r.left, r.top}, true);
    const Point32 c = display_to_stored(p, b.width, b.height, {r.right, r.bottom}, true);
    return normalized({a.x, a.y, c.x, c.y});
}

// The region as a 1-bit mask in caller coordinates (scaled; the offset is left to the caller).
struct ScaledMask {
    int32_t width = 0, height = 0, stride = 0;
    std::vector<uint8_t> bits;
};

ScaledMask scaled_mask(const QvBitmap& b, const RegionMask& mask, const QvRegionTransform& t)
{
    const int32_t dw = displayed_width(b), dh = displayed_height(b);
    ScaledMask out;
    // Rounded up so that a partly covered last column is kept: 5 pixels at half size give a width
    // of 3.
    out.width = static_cast<int32_t>(ceil_div(static_cast<int64_t>(dw) * t.x_scale, t.x_divisor));
    out.height = static_cast<int32_t>(ceil_div(static_cast<int64_t>(dh) * t.y_scale, t.y_divisor));
    out.stride = (out.width + 7) / 8;
    out.bits.assign(static_cast<size_t>(out.stride) * out.height, 0);
    const int32_t p = perspective_of(b);
    for (int32_t y = 0; y < out.height; ++y) {
        // Maps the mask row back to the displayed row under its leading edge: at half size, rows
        // 0, 1, 2 read displayed rows 0, 2, 4.
        const auto yd = static_cast<int32_t>(std::min<int64_t>(dh - 1, (static_cast<int64_t>(y) * t.y_divisor) / t.y_scale));
        uint8_t* row = out.bits.data() + static_cast<size_t>(y) * out.stride;
        for (int32_t x = 0; x < out.width; ++x) {
            const auto xd = static_cast<int32_t>(std::min<int64_t>(dw - 1, (static_cast<int64_t>(x) * t.x_divisor) / t.x_scale));
            const Point32 s = display_to_stored(p, b.width, b.height, {xd, yd}, false);
            // The first pixel of each byte goes into its highest bit.
            if (mask.test(s.x, s.y))
                row[x >> 3] |= static_cast<uint8_t>(0x80u >> (x & 7));
        }
    }
    return out;
}

// The pixels whose centres lie in `region` (caller coordinates), as a mask over stored pixels.
std::unique_ptr<RegionMask> mask_of_region(const QvBitmap& b, QVHRGN region, const QvRegionTransform& t)
{
    // The loops below only ever set pixels, so the result is the union of the region's rectangles,
    // and overlaps do no harm.
    auto mask = std::make_unique<RegionMask>(b.width, b.height);
    const int32_t dw = displayed_width(b), dh = displayed_height(b);
    for (const QVRECT& r : qvp::GetRegionRects(region)) {
        // Left and right edges use the same rounding, so touching rectangles neither overlap nor
        // leave a gap. At half size, caller columns [1, 2) become displayed [2, 4), whose centres
        // map to 1.25 and 1.75. Clamping keeps the result inside the picture.
        QVRECT shown{std::clamp(first_pixel_from(r.left, t.x_scale, t.x_divisor, t.x_offset), 0, dw),
                     std::clamp(first_pixel_from(r.top, t.y_scale, t.y_divisor, t.y_offset), 0, dh),
                     std::clamp(first_pixel_from(r.right, t.x_scale, t.x_divisor, t.x_offset), 0, dw),
                     std::clamp(first_pixel_from(r.bottom, t.y_scale, t.y_divisor, t.y_offset), 0, dh)};
        // A rectangle that contains no pixel centre, or lies wholly outside the picture, adds
        // nothing.
        if (shown.right <= shown.left || shown.bottom <= shown.top)
            continue;
        const QVRECT s = shown_to_stored(b, shown);
        for (int32_t y = s.top; y < s.bottom; ++y)
            for (int32_t x = s.left; x < s.right; ++x)
                mask->set(x, y);
    }
    return mask;
}

// Works byte by byte and needs two masks of equal size. Any mode other than AND, OR and XOR falls
// to the last case, existing minus incoming, so QV_RGN_SET must be handled before calling.
void combine(RegionMask& into, const RegionMask& with, int32_t mode)
{
    for (size_t i = 0; i < into.bits.size(); ++i) {
        const uint8_t a = into.bits[i], b = with.bits[i];
        into.bits[i] = mode == QV_RGN_AND ? a & b : mode == QV_RGN_OR ? a | b : mode == QV_RGN_XOR ? a ^ b : a & ~b;
    }
}

}  // namespace

extern "C" {

int32_t qvdsp_has_region(const QvBitmap* bmp)
{
    // An invalid bitmap answers 0 here rather than an error code.
    return validate_allocated(bmp) == QV_SUCCESS && region_of(*bmp) != nullptr ? 1 : 0;
}

int32_t qvdsp_get_region_bounds(const QvBitmap* bmp, const QvRegionTransform* transform, QVRECT* bounds)
{
    int32_t rc = validate_allocated(bmp);
    if (rc != QV_SUCCESS)
        return rc;
    if ((rc = check_transform(transform)) != QV_SUCCESS)
        return rc;
    if (bounds == nullptr || !is_readable(bounds, sizeof *bounds))
        return QV_ERR_INV_PARAMETER;
    const QvRegionTransform& t = transform != nullptr ? *transform : kIdentity;
    const RegionMask* mask = region_of(*bmp);
    // Without a region the whole displayed picture is reported as the bounds.
    QVRECT shown{0, 0, displayed_width(*bmp), displayed_height(*bmp)};
    if (mask != nullptr) {
        // A region that exists but holds no pixels gives a zero rectangle, with no offset applied.
        if (mask->bounds.right <= mask->bounds.left) {
            *bounds = QVRECT{0, 0, 0, 0};
            return QV_SUCCESS;
        }
        shown = stored_to_shown(*bmp, mask->bounds);
    }
    *bounds = QVRECT{forward(shown.left, t.x_scale, t.x_divisor, t.x_offset), forward(shown.top, t.y_scale, t.y_divisor, t.y_offset),
                     forward(shown.right, t.x_scale, t.x_divisor, t.x_offset),
                     forward(shown.bottom, t.y_scale, t.y_divisor, t.y_offset)};
    return QV_SUCCESS;
}

int32_t qvdsp_get_region(const QvBitmap* bmp, const QvRegionTransform* transform, QVHRGN* region)
{
    int32_t rc = validate_allocated(bmp);
    if (rc != QV_SUCCESS)
        return rc;
    if ((rc = check_transform(transform)) != QV_SUCCESS)
        return rc;
    if (region == nullptr || !is_readable(region, sizeof *region))
        return QV_ERR_INV_PARAMETER;
    *region = nullptr;
    const RegionMask* mask = region_of(*bmp);
    // Unlike the bounds query, a missing region is reported as a failure, and the caller's handle
    // has already been set to null.
    if (mask == nullptr)
        return QV_FAILURE;
    const QvRegionTransform& t = transform != nullptr ? *transform : kIdentity;
    try {
        // The mask is built without the offset, which is passed on when the region object is
        // created, so its size depends only on the scale.
        const ScaledMask scaled = scaled_mask(*bmp, *mask, t);
        *region = qvp::CreateRegionFromMask(scaled.bits.data(), scaled.width, scaled.height, scaled.stride, t.x_offset, t.y_offset);
    } catch (const std::bad_alloc&) {
        return QV_ERR_NO_MEMORY;
    }
    return *region != nullptr ? QV_SUCCESS : QV_ERR_NO_MEMORY;
}

int32_t qvdsp_set_region(QvBitmap* bmp, const QvRegionTransform* transform, QVHRGN region, int32_t mode)
{
    int32_t rc = validate_allocated(bmp);
    if (rc != QV_SUCCESS)
        return rc;
    if ((rc = check_transform(transform)) != QV_SUCCESS)
        return rc;
    // Mode 0 is taken as QV_RGN_SET.
    if (mode == 0)
        mode = QV_RGN_SET;
    if (mode < QV_RGN_AND || mode > QV_RGN_SET)
        return QV_ERR_INV_PARAMETER;
    // A null region with QV_RGN_SET removes the bitmap's region; the combining modes need an
    // actual operand.
    if (region == nullptr) {
        if (mode != QV_RGN_SET)
            return QV_ERR_INV_PARAMETER;
        attach_region(*bmp, nullptr);
        return QV_SUCCESS;
    }
    QVRECT box{};
    // Called to tell a bad handle apart before any mask is allocated.
    if (qvp::GetRgnBox(region, &box) == qvp::ERROR)
        return QV_ERR_BAD_HANDLE;
    const QvRegionTransform& t = transform != nullptr ? *transform : kIdentity;
    try {
        std::unique_ptr<RegionMask> incoming = mask_of_region(*bmp, region, t);
        if (mode != QV_RGN_SET) {
            // Combines into a copy, so running out of memory here leaves the attached region as it
            // was. A bitmap without a region starts from a new mask of its own size.
            auto result = region_of(*bmp) != nullptr ? std::make_unique<RegionMask>(*region_of(*bmp))
                                                      : std::make_unique<RegionMask>(bmp->width, bmp->height);
            combine(*result, *incoming, mode);
            incoming = std::move(result);
        }
        // combine() changes the bits without touching the bounds, and qvdsp_get_region_bounds
        // relies on them, so they are recomputed before the mask is attached.
        incoming->update_bounds();
        attach_region(*bmp, std::move(incoming));
    } catch (const std::bad_alloc&) {
        return QV_ERR_NO_MEMORY;
    }
    return QV_SUCCESS;
}

}  // extern "C"
