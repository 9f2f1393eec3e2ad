// libimagequant as the benchmarks' peer for palette conversion: the test image as RGBA and one
// quantisation with its defaults (speed 4), 256 colours and full dithering. Only with
// QV_HAVE_IMAGEQUANT (a benchmark-only dependency).
#pragma once

#ifdef QV_HAVE_IMAGEQUANT
#include <libimagequant.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "toolkit_bench_support.h"

namespace toolkitbench {

// The test image as R, G, B, A bytes.
inline std::vector<uint8_t> rgba_image()
{
    const QvBitmap& src = test_image();
    std::vector<uint8_t> rgba(static_cast<size_t>(src.width) * src.height * 4);
    for (int32_t y = 0; y < src.height; ++y) {
        void* address = nullptr;
        qvk_get_row_address(&src, y, &address);
        const auto* row = static_cast<const uint8_t*>(address);
        uint8_t* out = &rgba[static_cast<size_t>(y) * src.width * 4];
        for (int32_t x = 0; x < src.width; ++x)
            out[4 * x] = row[3 * x + 2], out[4 * x + 1] = row[3 * x + 1], out[4 * x + 2] = row[3 * x], out[4 * x + 3] = 255;
    }
    return rgba;
}

// Indexes (width × height bytes) and, when `palette` is given, its colours as r, g, b.
// `dithering`: libimagequant's dithering level, 0 (none) to 1 (full, the default).
inline void imagequant_run(const std::vector<uint8_t>& rgba, std::vector<uint8_t>& indexes, uint8_t (*palette)[3],
                           float dithering = 1.0f)
{
    const QvBitmap& src = test_image();
    liq_attr* attr = liq_attr_create();
    liq_set_max_colors(attr, 256);
    liq_image* image = liq_image_create_rgba(attr, rgba.data(), src.width, src.height, 0);
    liq_result* result = nullptr;
    if (liq_image_quantize(image, attr, &result) != LIQ_OK)
        std::abort();
    liq_set_dithering_level(result, dithering);
    liq_write_remapped_image(result, image, indexes.data(), indexes.size());
    if (palette != nullptr) {
        const liq_palette* pal = liq_get_palette(result);
        for (unsigned i = 0; i < pal->count; ++i)
            palette[i][0] = pal->entries[i].r, palette[i][1] = pal->entries[i].g, palette[i][2] = pal->entries[i].b;
    }
    liq_result_destroy(result);
    liq_image_destroy(image);
    liq_attr_destroy(attr);
}

}  // namespace toolkitbench

#endif
