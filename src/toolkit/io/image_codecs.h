// The PNG and JPEG codecs behind qvfile.h. Each reads into a new bitmap record (`out`, left
// empty on failure) or writes a validated bitmap to an open file, and answers a QV_ code.
#pragma once

#include <cstdint>
#include <cstdio>

#include "qvtoolkit/qvbitmap.h"

namespace qvt {

[[nodiscard]] int32_t read_png(std::FILE* file, QvBitmap& out);
[[nodiscard]] int32_t write_png(std::FILE* file, const QvBitmap& bmp);
[[nodiscard]] int32_t read_jpeg(std::FILE* file, QvBitmap& out);
[[nodiscard]] int32_t write_jpeg(std::FILE* file, const QvBitmap& bmp, int32_t quality);

}  // namespace qvt
