// Using a window-level table with a 12/16-bit grey bitmap (qvdsp_apply_wl_table).
#include <cstring>
#include <vector>

#include "qvtoolkit/qvdisplay.h"
#include "toolkit/display/wl_index.h"
#include "toolkit/kernel/bitmap_storage.h"
#include "toolkit/kernel/progress.h"

namespace {

using namespace qvt;

bool deep_gray(PixelKind k) { return k == PixelKind::Gray16; }

int32_t convert_through_table(QvBitmap& b, int32_t low_bit, int32_t high_bit, const uint32_t* table, uint32_t length)
{
    QvBitmap made{};
    int32_t rc = allocate_bitmap(made, b.width, b.height, 24, QV_ORDER_BGR, 0, false);
    if (rc != QV_SUCCESS)
        return rc;
    // Every raw 16-bit value's colour once, so that a pixel costs one load: the index
    // arithmetic (sign, bits, clamp) runs 65536 times instead of once per pixel.
    std::vector<uint32_t> colour_of(65536);
    for (uint32_t raw = 0; raw < 65536; ++raw)
        colour_of[raw] = table[wl_table_index(b, static_cast<uint16_t>(raw), low_bit, high_bit, length)] & 0xFFFFFFu;
    const uint32_t* lut = colour_of.data();
    const int32_t width = b.width;  // a local: the stores below could alias the record
    Progress progress(b.height);
    for (int32_t y = 0; y < b.height; ++y) {
        if (!progress.step()) {
            release_bitmap(made);
            return QV_ERR_USER_ABORT;
        }
        const auto* in = row_as<const uint16_t>(b, y);
        uint8_t* out = row_ptr(made, y);
        int32_t x = 0;
        // Four pixels in one 8-byte and one 4-byte store; the last pixels one at a time.
        for (; x + 4 <= width; x += 4, out += 12) {
            const uint64_t c0 = lut[in[x]], c1 = lut[in[x + 1]], c2 = lut[in[x + 2]];
            const uint32_t c3 = lut[in[x + 3]];
            const uint64_t w0 = c0 | c1 << 24 | c2 << 48;
            const uint32_t w1 = static_cast<uint32_t>(c2 >> 16) | c3 << 8;
            std::memcpy(out, &w0, 8);
            std::memcpy(out + 8, &w1, 4);
        }
        for (; x < width; ++x, out += 3) {
            const uint32_t c = lut[in[x]];
            out[0] = static_cast<uint8_t>(c), out[1] = static_cast<uint8_t>(c >> 8), out[2] = static_cast<uint8_t>(c >> 16);
        }
    }
    if ((rc = copy_display_settings(made, b, true)) != QV_SUCCESS || (rc = set_display_table(made, nullptr, 0, 0, 0)) != QV_SUCCESS) {
        release_bitmap(made);
        return rc;
    }
    progress.finish();
    replace_bitmap(b, made);
    return QV_SUCCESS;
}

}  // namespace

extern "C" int32_t qvdsp_apply_wl_table(QvBitmap* bmp, int32_t low_bit, int32_t high_bit, const uint32_t* table,
                                        uint32_t length, int32_t mode)
{
    const int32_t rc = validate_allocated_kind(bmp, deep_gray);
    if (rc != QV_SUCCESS)
        return rc;
    if (table == nullptr || length == 0 || length > (1u << 24) || !is_readable(table, size_t{length} * 4))
        return QV_ERR_INV_PARAMETER;
    if (mode == QV_WL_CONVERT)
        return convert_through_table(*bmp, low_bit, high_bit, table, length);
    if (mode != QV_WL_ATTACH)
        return QV_ERR_INV_PARAMETER;
    Progress progress(1);
    if (!progress.step())
        return QV_ERR_USER_ABORT;
    const int32_t attached = set_display_table(*bmp, table, length, low_bit, high_bit);
    progress.finish();
    return attached;
}
