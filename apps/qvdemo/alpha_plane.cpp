#include "alpha_plane.h"

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <png.h>

#include "qvtoolkit/qvkernel.h"

namespace qvdemo {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

std::optional<AlphaPlane> ReadPngAlpha(const std::string& path)
{
    FilePtr file(std::fopen(path.c_str(), "rb"));
    png_byte signature[8];
    if (!file || std::fread(signature, 1, 8, file.get()) != 8 || png_sig_cmp(signature, 0, 8) != 0)
        return std::nullopt;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return std::nullopt;
    }
    AlphaPlane a;  // everything that lives across the error jump is made before it
    std::vector<png_byte> row;
    if (setjmp(png_jmpbuf(png))) {  // corrupt or truncated: the toolkit's loader reports it
        png_destroy_read_struct(&png, &info, nullptr);
        return std::nullopt;
    }
    png_init_io(png, file.get());
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);
    const png_byte type = png_get_color_type(png, info);
    if ((type & PNG_COLOR_MASK_ALPHA) == 0) {
        png_destroy_read_struct(&png, &info, nullptr);
        return std::nullopt;
    }
    const int depth = png_get_bit_depth(png, info);
    if (depth == 16)
        png_set_swap(png);  // samples in host order
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    a.width = static_cast<int>(png_get_image_width(png, info));
    a.height = static_cast<int>(png_get_image_height(png, info));
    a.bits = depth == 16 ? 16 : 8;
    const int channels = png_get_channels(png, info);  // 2 (grey, alpha) or 4 (RGBA)
    a.values.assign(static_cast<size_t>(a.width) * a.height, 0);
    row.resize(png_get_rowbytes(png, info));
    // Interlaced files deliver every row once per pass; the last pass leaves the full row.
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < a.height; ++y) {
            png_read_row(png, row.data(), nullptr);
            uint16_t* out = a.values.data() + static_cast<size_t>(y) * a.width;
            for (int x = 0; x < a.width; ++x) {
                if (a.bits == 16) {
                    const uint16_t* s = reinterpret_cast<const uint16_t*>(row.data());
                    out[x] = s[x * channels + channels - 1];
                } else {
                    out[x] = row[static_cast<size_t>(x) * channels + channels - 1];
                }
            }
        }
    png_destroy_read_struct(&png, &info, nullptr);
    return a;
}

namespace {

// One row of `bmp` as RGBA samples (8 or 16 bits), alpha from `alpha`.
int32_t FillRow(const QvBitmap* bmp, const AlphaPlane& alpha, int y, bool wide, std::vector<uint16_t>& out)
{
    const int w = bmp->width;
    const uint16_t* a = alpha.values.data() + static_cast<size_t>(y) * w;
    const bool deep = bmp->bits_per_pixel == 48 || bmp->bits_per_pixel == 64;
    if (deep) {
        void* address = nullptr;
        if (int32_t rc = qvk_get_row_address(bmp, y, &address); rc != QV_SUCCESS)
            return rc;
        const uint16_t* s = static_cast<const uint16_t*>(address);
        const int step = bmp->bits_per_pixel / 16;
        const bool bgr = bmp->order == QV_ORDER_BGR;
        for (int x = 0; x < w; ++x) {
            const uint16_t c0 = s[x * step], c1 = s[x * step + 1], c2 = s[x * step + 2];
            out[x * 4] = bgr ? c2 : c0;
            out[x * 4 + 1] = c1;
            out[x * 4 + 2] = bgr ? c0 : c2;
            out[x * 4 + 3] = alpha.bits == 16 ? a[x] : static_cast<uint16_t>(a[x] * 257);
        }
        return QV_SUCCESS;
    }
    for (int x = 0; x < w; ++x) {
        QVCOLORREF c = 0;
        if (int32_t rc = qvk_get_pixel(bmp, y, x, &c, nullptr); rc != QV_SUCCESS)
            return rc;
        const uint16_t r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
        const uint16_t scale = wide ? 257 : 1;
        out[x * 4] = r * scale;
        out[x * 4 + 1] = g * scale;
        out[x * 4 + 2] = b * scale;
        out[x * 4 + 3] = wide ? (alpha.bits == 16 ? a[x] : static_cast<uint16_t>(a[x] * 257)) : a[x];
    }
    return QV_SUCCESS;
}

}  // namespace

int32_t SavePngWithAlpha(const QvBitmap* bmp, const AlphaPlane& alpha, const std::string& path)
{
    if (!qvk_check_bitmap(bmp))
        return QV_ERR_NO_BITMAP;
    if (alpha.width != bmp->width || alpha.height != bmp->height)
        return QV_ERR_INV_PARAMETER;
    const bool wide = alpha.bits == 16 || bmp->bits_per_pixel == 48 || bmp->bits_per_pixel == 64;
    FilePtr file(std::fopen(path.c_str(), "wb"));
    if (!file)
        return QV_ERR_FILE_WRITE;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return QV_ERR_NO_MEMORY;
    }
    std::vector<uint16_t> samples(static_cast<size_t>(bmp->width) * 4);
    std::vector<png_byte> bytes(static_cast<size_t>(bmp->width) * 4 * (wide ? 2 : 1));
    int32_t rc = QV_SUCCESS;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return QV_ERR_FILE_WRITE;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, bmp->width, bmp->height, wide ? 16 : 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < bmp->height && rc == QV_SUCCESS; ++y) {
        rc = FillRow(bmp, alpha, y, wide, samples);
        for (size_t i = 0; i < samples.size(); ++i) {
            if (wide) {  // PNG samples are big-endian
                bytes[i * 2] = static_cast<png_byte>(samples[i] >> 8);
                bytes[i * 2 + 1] = static_cast<png_byte>(samples[i] & 0xFF);
            } else {
                bytes[i] = static_cast<png_byte>(samples[i]);
            }
        }
        png_write_row(png, bytes.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    if (std::fflush(file.get()) != 0 || std::ferror(file.get()))
        return QV_ERR_FILE_WRITE;
    return rc;
}

}  // namespace qvdemo
