// Channel merge: a BGR colour bitmap from three grey planes given blue, green, red.
#include "qvtoolkit/qvprocess.h"
#include "toolkit/kernel/bitmap_storage.h"
#include "toolkit/process/pixel_format.h"
#include "toolkit/process/row_loop.h"

namespace {

using namespace qvt;
using namespace qvt::process;

// 12/16-bit grey word -> unsigned 16-bit channel (signed offset by half, 12 bits widened).
inline uint16_t to_channel16(uint16_t word, const ChannelSpace& s)
{
    // Reduces both depths to unsigned values first, so a signed 12-bit -2048 becomes 0. Copying
    // the top four bits into the gap then makes 12-bit values span the full 16-bit range: 4095
    // gives 65535 and 2048 (0x800) gives 0x8008, where a plain shift would stop at 65520.
    const uint32_t v = grey_word_to_value(word, s);
    return static_cast<uint16_t>(s.max == 65535 ? v : (v << 4) | (v >> 8));
}

// Builds the colour bitmap in a local record and hands it over only on success, so a failed
// allocation or row loop leaves result as it was.
int32_t merge_into(QvBitmap& result, const QvBitmap planes[3])
{
    // The first plane's format stands for all three; the caller has already checked that depth,
    // size and signedness agree.
    const ChannelSpace space = channel_space(planes[0]);
    const bool deep = space.kind == PixelKind::Gray16;
    QvBitmap made{};
    made.size = QV_BITMAP_RECORD_SIZE;
    if (const int32_t status = allocate_bitmap(made, planes[0].width, planes[0].height,
                                               deep ? 48 : 24, QV_ORDER_BGR, 0, false);
        status != QV_SUCCESS)
        return status;
    made.view_perspective = planes[0].view_perspective;
    const size_t width = static_cast<size_t>(made.width);
    const int32_t status = for_each_row(made.height, [&](int32_t y) {
        if (deep) {
            uint16_t* out = row_as<uint16_t>(made, y);
            const uint16_t* in[3] = {row_as<uint16_t>(planes[0], y), row_as<uint16_t>(planes[1], y),
                                     row_as<uint16_t>(planes[2], y)};
            for (size_t i = 0; i < width; ++i, out += 3)
                for (int p = 0; p < 3; ++p)
                    out[p] = to_channel16(in[p][i], space);
        } else {
            uint8_t* out = row_ptr(made, y);
            const uint8_t* in[3] = {row_ptr(planes[0], y), row_ptr(planes[1], y), row_ptr(planes[2], y)};
            for (size_t i = 0; i < width; ++i, out += 3) {
                out[0] = in[0][i];
                out[1] = in[1][i];
                out[2] = in[2][i];
            }
        }
    });
    // The local record still owns the new pixels here, so they must be released before leaving.
    if (status != QV_SUCCESS) {
        release_bitmap(made);
        return status;
    }
    result = made;
    return QV_SUCCESS;
}

}  // namespace

extern "C" int32_t qvip_merge_channels(QvBitmap* result, const QvBitmap planes[3], uint32_t size,
                                       uint32_t flags)
{
    // Tested before any record is read, because planes is stepped through as an array of records
    // of this size.
    if (size != QV_BITMAP_RECORD_SIZE)
        return QV_ERR_BAD_SIZE;
    if (result == nullptr || planes == nullptr || flags != 0 || !is_readable(result, sizeof *result))
        return QV_ERR_INV_PARAMETER;
    for (int p = 0; p < 3; ++p)
        if (const int32_t status = validate_target(&planes[p]); status != QV_SUCCESS)
            return status;
    const int32_t bpp = planes[0].bits_per_pixel;
    for (int p = 0; p < 3; ++p) {
        const PixelKind kind = pixel_kind(planes[p]);
        // 12 and 16 bits share the kind Gray16, so the depth is compared as well. The XOR leaves
        // the signed bit set only when a plane differs from the first.
        if ((kind != PixelKind::Gray8 && kind != PixelKind::Gray16) || planes[p].bits_per_pixel != bpp ||
            planes[p].width != planes[0].width || planes[p].height != planes[0].height ||
            ((planes[p].flags ^ planes[0].flags) & QV_FLAG_SIGNED) != 0)
            return QV_ERR_BAD_FORMAT;
        // Assigning the result overwrites the whole record, which would lose that plane's pixel
        // reference if the two were the same.
        if (&planes[p] == result)
            return QV_ERR_INV_PARAMETER;
    }
    return guarded([&] { return merge_into(*result, planes); });
}
