// Channel split: three grey planes (blue, green, red) from any bitmap.
#include <cstring>

#include "qvtoolkit/qvprocess.h"
#include "toolkit/kernel/bitmap_storage.h"
#include "toolkit/process/color_rows.h"
#include "toolkit/process/row_loop.h"

namespace {

using namespace qvt;
using namespace qvt::process;

// Planes are allocated one after another, so a failure here, or an abort in a later row loop,
// returns with some of them already holding storage. Nothing is released in this function; the
// caller does that when the result is not QV_SUCCESS.
int32_t split_into(QvBitmap planes[3], const QvBitmap& src)
{
    const ChannelSpace space = channel_space(src);
    const bool deep_grey = space.kind == PixelKind::Gray16;
    const bool deep = deep_grey || space.kind == PixelKind::Rgb48 || space.kind == PixelKind::Rgb64;
    // 16-bit grey keeps its own bit depth and signed flag so the stored words still mean the same
    // in the copies. Deep colour gives unsigned 16-bit planes, everything else 8-bit ones.
    const int32_t bpp = deep_grey ? src.bits_per_pixel : (deep ? 16 : 8);
    const uint32_t flags = deep_grey ? (src.flags & QV_FLAG_SIGNED) : 0;
    for (int p = 0; p < 3; ++p) {
        if (const int32_t status =
                allocate_bitmap(planes[p], src.width, src.height, bpp, QV_ORDER_GRAY, flags, false);
            status != QV_SUCCESS)
            return status;
        planes[p].view_perspective = src.view_perspective;
    }
    const size_t width = static_cast<size_t>(src.width);
    if (deep_grey)  // one channel: three copies of the stored words
        return for_each_row(src.height, [&](int32_t y) {
            for (int p = 0; p < 3; ++p)
                std::memcpy(row_ptr(planes[p], y), row_ptr(src, y), width * 2);
        });
    if (deep) {
        const size_t step = space.kind == PixelKind::Rgb64 ? 4 : 3;
        // Green is in the middle in both byte orders, so one offset settles the other two: blue at
        // 0 puts red at 2, blue at 2 puts red at 0. With a step of 4 the fourth word is skipped.
        const size_t blue = space.red_first ? 2 : 0;
        return for_each_row(src.height, [&](int32_t y) {
            const uint16_t* s = row_as<uint16_t>(src, y);
            uint16_t* out[3] = {row_as<uint16_t>(planes[0], y), row_as<uint16_t>(planes[1], y),
                                row_as<uint16_t>(planes[2], y)};
            for (size_t i = 0; i < width; ++i, s += step) {
                out[0][i] = s[blue];
                out[1][i] = s[1];
                out[2][i] = s[2 - blue];
            }
        });
    }
    if (space.kind == PixelKind::Rgb24 || space.kind == PixelKind::Rgb32) {  // the bytes as they are
        const size_t step = space.kind == PixelKind::Rgb32 ? 4 : 3;
        const size_t blue = space.red_first ? 2 : 0;
        return for_each_row(src.height, [&](int32_t y) {
            const uint8_t* s = row_ptr(src, y);
            uint8_t* out[3] = {row_ptr(planes[0], y), row_ptr(planes[1], y), row_ptr(planes[2], y)};
            for (size_t i = 0; i < width; ++i, s += step) {
                out[0][i] = s[blue];
                out[1][i] = s[1];
                out[2][i] = s[2 - blue];
            }
        });
    }
    // Other 8-bit planes: through the colour rows (palette colours, 5-6-5 widened, grey levels
    // of 1-4 bits scaled to 0 .. 255).
    ColorRows rows(const_cast<QvBitmap&>(src));  // only loaded, never stored
    // The added 0.5 makes the cast round to nearest instead of down. With a maximum of 15 the
    // scale is 17, so level 7 becomes 119 and level 15 becomes 255.
    const float scale = 255.0f / rows.max();
    return for_each_row(src.height, [&](int32_t y) {
        rows.load(y);
        const float* in[3] = {rows.blue(), rows.green(), rows.red()};
        for (int p = 0; p < 3; ++p) {
            uint8_t* out = row_ptr(planes[p], y);
            for (size_t i = 0; i < width; ++i)
                out[i] = static_cast<uint8_t>(in[p][i] * scale + 0.5f);
        }
    });
}

}  // namespace

extern "C" int32_t qvip_split_channels(QvBitmap planes[3], const QvBitmap* src, uint32_t size,
                                       uint32_t flags)
{
    if (const int32_t status = validate_target(src); status != QV_SUCCESS)
        return status;
    // The size must match before planes is indexed, because the stride from one plane to the next
    // is the record size.
    if (size != QV_BITMAP_RECORD_SIZE)
        return QV_ERR_BAD_SIZE;
    if (planes == nullptr || flags != 0 || !is_readable(planes, 3 * sizeof(QvBitmap)))
        return QV_ERR_INV_PARAMETER;
    // Allocating a plane overwrites its record, so a source that is also one of the planes would
    // lose its description before its pixels are read.
    for (int p = 0; p < 3; ++p)
        if (&planes[p] == src)
            return QV_ERR_INV_PARAMETER;
    // An exception thrown in the body arrives here as a result code, so the cleanup below runs for
    // it as well as for a returned error.
    const int32_t status = guarded([&] { return split_into(planes, *src); });
    if (status != QV_SUCCESS)
        for (int p = 0; p < 3; ++p)
            if ((planes[p].flags & QV_FLAG_ALLOCATED) != 0)
                release_bitmap(planes[p]);
    return status;
}
