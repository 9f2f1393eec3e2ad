// An image's alpha channel, kept by the host beside its bitmap: the dialogs process the
// colour channels only (the toolkit's loader drops alpha), and the plane is attached again
// when the image is saved as PNG.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "qvtoolkit/qvbitmap.h"

namespace qvdemo {

struct AlphaPlane {
    int width = 0, height = 0;
    int bits = 8;                  // 8 or 16, as in the file
    std::vector<uint16_t> values;  // width x height, top row first
};

// The alpha channel of the PNG file at `path` (an alpha channel, or a palette's or colour's
// transparency chunk as alpha); none when the file is no PNG, has neither, or cannot be read
// (the toolkit's loader then says why).
std::optional<AlphaPlane> ReadPngAlpha(const std::string& path);

// Writes `bmp` with `alpha` as an RGBA PNG (16 bits per sample for 48- and 64-bit bitmaps,
// 12- and 16-bit grey or a 16-bit plane, else 8). QV_SUCCESS, QV_ERR_FILE_WRITE, QV_ERR_INV_PARAMETER when the
// plane does not match the bitmap's size, or the kernel's code for a bitmap it refuses.
int32_t SavePngWithAlpha(const QvBitmap* bmp, const AlphaPlane& alpha, const std::string& path);

}  // namespace qvdemo
