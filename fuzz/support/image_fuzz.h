// The image-file fuzz targets' one input: any bytes loaded as `format` through the public
// loader. A failed load answers a negative code and leaves the host's record as it was; a
// load that succeeds gives a consistent bitmap that the kernel accepts, every stored row
// readable, and (lossless PNG) a save and reload that gives the same rows again.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "qvtoolkit/qvfile.h"
#include "qvtoolkit/qvkernel.h"
#include "support/fuzz_support.h"

namespace qvfuzz {

inline std::vector<uint8_t> StoredRows(const QvBitmap& b)
{
    std::vector<uint8_t> out;
    const size_t row_bytes = (static_cast<size_t>(b.width) * static_cast<size_t>(b.bits_per_pixel) + 7) / 8;
    for (int32_t y = 0; y < b.height; ++y) {
        void* row = nullptr;
        Check(qvk_get_row_address(&b, y, &row) == QV_SUCCESS);
        const auto* p = static_cast<const uint8_t*>(row);
        out.insert(out.end(), p, p + row_bytes);
    }
    return out;
}

inline void FuzzImageFile(int32_t format, const uint8_t* data, size_t size)
{
    static const MemoryFile input("image_fuzz");
    static const std::string saved = "/dev/shm/qv_image_fuzz_" + std::to_string(getpid()) + ".png";
    input.Put(data, size);
    QvBitmap bmp;
    std::memset(&bmp, 0x5A, sizeof bmp);
    QvBitmap before;
    std::memcpy(&before, &bmp, sizeof bmp);
    const int32_t rc = qvk_load_file(&bmp, sizeof bmp, input.path().c_str(), format);
    if (rc != QV_SUCCESS) {
        Check(rc < 0 && std::memcmp(&bmp, &before, sizeof bmp) == 0);
        return;
    }
    Check(qvk_check_bitmap(&bmp) == 1 && bmp.width > 0 && bmp.height > 0);
    const std::vector<uint8_t> rows = StoredRows(bmp);
    if (format == QV_FILE_PNG && qvk_save_file(&bmp, saved.c_str(), QV_FILE_PNG, 0) == QV_SUCCESS) {
        QvBitmap back{};
        Check(qvk_load_file(&back, sizeof back, saved.c_str(), QV_FILE_PNG) == QV_SUCCESS);
        Check(back.bits_per_pixel == bmp.bits_per_pixel && StoredRows(back) == rows);
        qvk_free_bitmap(&back);
        unlink(saved.c_str());
    }
    Check(qvk_free_bitmap(&bmp) == QV_SUCCESS);
}

}  // namespace qvfuzz
