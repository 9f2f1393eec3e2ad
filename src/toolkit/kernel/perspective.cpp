// Perspective arithmetic, and the kernel's rectangle conversion and single-pixel access.
#include "toolkit/kernel/perspective.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "qvtoolkit/qvkernel.h"
#include "toolkit/kernel/pixel_access.h"
#include "toolkit/kernel/pixel_codec.h"

namespace qvt {

// `width` and `height` are the stored size, also for perspectives 5 to 8, which exchange x and y.
// For example, a 4 x 3 bitmap in perspective 6 is shown 3 wide and 4 high, and its stored pixel
// (0, 0) appears at (2, 0), the top right corner.
Point32 stored_to_display(int32_t perspective, int32_t width, int32_t height, Point32 p, bool edges)
{
    // In a width of 10, mirroring takes pixel 0 to pixel 9 but edge 0 to edge 10.
    const int32_t w = edges ? width : width - 1, h = edges ? height : height - 1;
    switch (perspective) {
    case 2: return {w - p.x, p.y};
    case 3: return {w - p.x, h - p.y};
    case 4: return {p.x, h - p.y};
    case 5: return {p.y, p.x};
    case 6: return {h - p.y, p.x};
    case 7: return {h - p.y, w - p.x};
    case 8: return {p.y, w - p.x};
    default: return p;
    }
}

Point32 display_to_stored(int32_t perspective, int32_t width, int32_t height, Point32 p, bool edges)
{
    // Every perspective is its own inverse except the two quarter turns, which undo each
    // other; the displayed picture of a turned one has width and height exchanged.
    const int32_t inverse = perspective == 6 ? 8 : perspective == 8 ? 6 : perspective;
    // The inverse runs on the displayed picture, so a turned one passes its sizes exchanged.
    // Undoing the 4 x 3 example, displayed pixel (2, 0) goes through perspective 8 with width 3
    // and height 4 and comes back to (0, 0).
    return is_turned(perspective) ? stored_to_display(inverse, height, width, p, edges)
                                  : stored_to_display(inverse, width, height, p, edges);
}

}  // namespace qvt

namespace {

using namespace qvt;

// Validates and maps a displayed (row, column) to stored pixel coordinates.
int32_t stored_pixel(const QvBitmap* bmp, int32_t row, int32_t column, Point32* stored)
{
    const int32_t rc = validate_allocated(bmp);
    if (rc != QV_SUCCESS)
        return rc;
    // Row and column refer to the displayed picture, so they are checked against its size; for a
    // turned bitmap the limits are the stored width and height exchanged.
    if (row < 0 || column < 0 || row >= displayed_height(*bmp) || column >= displayed_width(*bmp))
        return QV_ERR_BAD_RECT;
    *stored = display_to_stored(perspective_of(*bmp), bmp->width, bmp->height, {column, row}, false);
    return QV_SUCCESS;
}

}  // namespace

extern "C" {

// Converts two corner points in place, as edge coordinates. Points outside the bitmap are accepted
// and mapped by the same arithmetic, without clipping.
int32_t qvk_convert_rect(const QvBitmap* bmp, int32_t mode, void* coords)
{
    const int32_t rc = validate_allocated(bmp);
    if (rc != QV_SUCCESS)
        return rc;
    if ((mode != QV_RECT_TO_DISPLAY && mode != QV_RECT_TO_BITMAP) || coords == nullptr ||
        !is_readable(coords, 4 * sizeof(int32_t)))
        return QV_ERR_INV_PARAMETER;
    int32_t v[4];
    // Working on a copy means `coords` need not be aligned for int32_t and stays unchanged when a
    // value is rejected.
    std::memcpy(v, coords, sizeof v);
    // A mirrored axis maps x to width - x: coordinates that far below zero have no image.
    const int64_t lowest = int64_t{std::max(bmp->width, bmp->height)} - INT32_MAX;
    // For a 100 x 50 bitmap the lowest value allowed is 100 - INT32_MAX, which mirrors to exactly
    // INT32_MAX; one less would overflow.
    if (std::any_of(std::begin(v), std::end(v), [lowest](int32_t c) { return c < lowest; }))
        return QV_ERR_INV_PARAMETER;
    const int32_t perspective = perspective_of(*bmp);
    // Each corner is mapped on its own and the results are not sorted: in perspective 2 with width
    // 100, x values 10 and 30 become 90 and 70.
    for (int i = 0; i < 4; i += 2) {
        const Point32 p{v[i], v[i + 1]};
        const Point32 q = mode == QV_RECT_TO_BITMAP ? display_to_stored(perspective, bmp->width, bmp->height, p, true)
                                                    : stored_to_display(perspective, bmp->width, bmp->height, p, true);
        v[i] = q.x;
        v[i + 1] = q.y;
    }
    std::memcpy(coords, v, sizeof v);
    return QV_SUCCESS;
}

int32_t qvk_put_pixel(QvBitmap* bmp, int32_t row, int32_t column, QVCOLORREF color)
{
    Point32 p{};
    const int32_t rc = stored_pixel(bmp, row, column, &p);
    if (rc != QV_SUCCESS)
        return rc;
    // Points hold x first, but store_pixel takes the row first, hence y before x.
    store_pixel(*bmp, p.y, p.x, encode_color(*bmp, color));
    return QV_SUCCESS;
}

int32_t qvk_get_pixel(const QvBitmap* bmp, int32_t row, int32_t column, QVCOLORREF* color, int32_t* raw)
{
    const int32_t rc = validate_allocated(bmp);
    if (rc != QV_SUCCESS)
        return rc;
    if (row < 0 || column < 0 || row >= bmp->height || column >= bmp->width)
        return QV_ERR_BAD_RECT;
    uint64_t value = load_pixel(*bmp, row, column);
    if (color != nullptr)
        *color = decode_color(*bmp, value);
    if (raw != nullptr) {
        const PixelKind kind = pixel_kind(*bmp);
        // This relies on the order of PixelKind: Rgb24 and everything after it has channels of 8
        // or 16 bits. Indexes, grey levels and 5-6-5 words come before it and are returned as
        // stored.
        if (kind >= PixelKind::Rgb24) {
            // 0x00RRGGBB with 8-bit channels, whatever the order and depth.
            const QVCOLORREF c = decode_color(*bmp, value);
            value = uint32_t(QV_GetRValue(c)) << 16 | uint32_t(QV_GetGValue(c)) << 8 | QV_GetBValue(c);
        } else if (kind == PixelKind::Gray16 && is_signed(*bmp)) {
            // Widens the sign through 32 bits, so that the stored word 0xFFFE is returned as -2
            // and not 65534.
            value = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(value)));
        }
        *raw = static_cast<int32_t>(value);
    }
    return QV_SUCCESS;
}

// Rows are counted as stored, without regard to the view perspective. The address points into the
// bitmap's own pixels, so it is of use only while that storage exists.
int32_t qvk_get_row_address(const QvBitmap* bmp, int32_t row, void** address)
{
    const int32_t rc = validate_allocated(bmp);
    if (rc != QV_SUCCESS)
        return rc;
    if (address == nullptr)
        return QV_ERR_INV_PARAMETER;
    if (row < 0 || row >= bmp->height)
        return QV_ERR_BAD_RECT;
    *address = row_ptr(*bmp, row);
    return QV_SUCCESS;
}

// The stride is the distance in bytes between the starts of neighbouring stored rows, so it can
// step an address from qvk_get_row_address to the next row.
int32_t qvk_get_stride(const QvBitmap* bmp, int32_t* stride)
{
    const int32_t rc = validate_allocated(bmp);
    if (rc != QV_SUCCESS)
        return rc;
    if (stride == nullptr)
        return QV_ERR_INV_PARAMETER;
    *stride = bmp->stride;
    return QV_SUCCESS;
}

}  // extern "C"
