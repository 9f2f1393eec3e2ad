/*
 * Carries a PNG's alpha channel around code that handles colour only: one function lifts the alpha
 * samples out of a file into a plane, the other merges such a plane with a bitmap's colours into
 * an RGBA PNG. Reading uses libpng's simplified interface, writing its row interface, where
 * FillRow first turns a bitmap row into four 16-bit values per pixel that are then packed into
 * bytes. Both sides rely on the plane being stored top row first without padding.
 */
#include "alpha_plane.h"

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <png.h>

#include "qvtoolkit/qvkernel.h"

namespace qvdemo {

namespace {

struct FileCloser {
    // unique_ptr calls this for a non-null pointer only, so a failed fopen does not reach fclose.
    // The result of fclose is dropped, which is why SavePngWithAlpha flushes and checks the stream
    // itself.
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

std::optional<AlphaPlane> ReadPngAlpha(const std::string& path)
{
    // libpng's simplified reader: any PNG with an alpha channel or a transparency chunk,
    // interlaced or not, as grey + alpha samples (16-bit ones for 16-bit files).
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return std::nullopt;
    if ((image.format & PNG_FORMAT_FLAG_ALPHA) == 0) {
        png_image_free(&image);
        return std::nullopt;
    }
    // libpng sets the linear flag for 16-bit files. It has to be read before the next line
    // overwrites the format with the one requested.
    const bool wide = (image.format & PNG_FORMAT_FLAG_LINEAR) != 0;
    image.format = wide ? PNG_FORMAT_LINEAR_Y_ALPHA : PNG_FORMAT_GA;
    AlphaPlane a;
    a.width = static_cast<int>(image.width);
    a.height = static_cast<int>(image.height);
    a.bits = wide ? 16 : 8;
    const size_t pixels = static_cast<size_t>(a.width) * a.height;
    std::vector<uint16_t> wide_samples;
    std::vector<png_byte> samples;
    int ok = 0;
    if (wide) {
        // Two samples a pixel, grey then alpha: a 3 x 2 image needs 12 entries, and the alpha of
        // pixel i lies at i * 2 + 1. The row stride of 0 below means tightly packed rows.
        wide_samples.resize(pixels * 2);
        ok = png_image_finish_read(&image, nullptr, wide_samples.data(), 0, nullptr);
    } else {
        samples.resize(pixels * 2);
        ok = png_image_finish_read(&image, nullptr, samples.data(), 0, nullptr);
    }
    png_image_free(&image);
    if (!ok)
        return std::nullopt;  // corrupt or truncated: the toolkit's loader says why
    a.values.resize(pixels);
    for (size_t i = 0; i < pixels; ++i)
        a.values[i] = wide ? wide_samples[i * 2 + 1] : samples[i * 2 + 1];
    return a;
}

namespace {

// One row of `bmp` as RGBA samples (8 or 16 bits), alpha from `alpha`.
int32_t FillRow(const QvBitmap* bmp, const AlphaPlane& alpha, int y, bool wide, std::vector<uint16_t>& out)
{
    const int w = bmp->width;
    // Row y starts at y * w only because the caller has checked that plane and bitmap have the
    // same width.
    const uint16_t* a = alpha.values.data() + static_cast<size_t>(y) * w;
    const bool grey_words = bmp->order == QV_ORDER_GRAY && (bmp->bits_per_pixel == 12 || bmp->bits_per_pixel == 16);
    if (grey_words && wide) {
        void* address = nullptr;
        if (int32_t rc = qvk_get_row_address(bmp, y, &address); rc != QV_SUCCESS)
            return rc;
        const uint16_t* s = static_cast<const uint16_t*>(address);
        const bool is_signed = (bmp->flags & QV_FLAG_SIGNED) != 0;
        for (int x = 0; x < w; ++x) {
            // As the toolkit saves grey: 12 bits shifted up, signed values offset by half.
            uint16_t v = s[x];
            // Signed -2048 is stored as 0x800 and becomes 0, signed 0 becomes 0x8000, and 0x7FF
            // becomes 0xFFF0; the mask drops the carry and whatever lies above bit 11.
            if (bmp->bits_per_pixel == 12)
                v = static_cast<uint16_t>(((is_signed ? (v + 0x800) : v) & 0xFFF) << 4);
            else if (is_signed)
                v = static_cast<uint16_t>(v + 0x8000);
            out[x * 4] = out[x * 4 + 1] = out[x * 4 + 2] = v;
            // A factor of 257 stretches 8 bits over the full 16: 255 becomes 65535 and 128 becomes
            // 32896.
            out[x * 4 + 3] = alpha.bits == 16 ? a[x] : static_cast<uint16_t>(a[x] * 257);
        }
        return QV_SUCCESS;
    }
    const bool deep = bmp->bits_per_pixel == 48 || bmp->bits_per_pixel == 64;
    if (deep) {
        void* address = nullptr;
        if (int32_t rc = qvk_get_row_address(bmp, y, &address); rc != QV_SUCCESS)
            return rc;
        const uint16_t* s = static_cast<const uint16_t*>(address);
        // Three or four words a pixel; the fourth word of a 64-bit pixel is skipped, as alpha
        // comes from the plane.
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
    // Stands before fopen, whose "wb" mode would empty an existing file even when the sizes do not
    // match.
    if (alpha.width != bmp->width || alpha.height != bmp->height)
        return QV_ERR_INV_PARAMETER;
    const bool grey_words = bmp->order == QV_ORDER_GRAY && (bmp->bits_per_pixel == 12 || bmp->bits_per_pixel == 16);
    // One deep source is enough to make the whole file 16-bit: a 24-bit bitmap with a 16-bit plane
    // gets its colour bytes widened in FillRow.
    const bool wide = alpha.bits == 16 || bmp->bits_per_pixel == 48 || bmp->bits_per_pixel == 64 || grey_words;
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
    // libpng reports errors by jumping back here. The file and both vectors are created above so
    // that this return still destroys them; an object with a destructor must not be alive between
    // here and a failing libpng call. As rc changes after this point, the branch returns a fixed
    // code instead of reading it.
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
    // Buffered data may fail to reach the disk only now, and the closer could not report that.
    if (std::fflush(file.get()) != 0 || std::ferror(file.get()))
        return QV_ERR_FILE_WRITE;
    return rc;
}

}  // namespace qvdemo
