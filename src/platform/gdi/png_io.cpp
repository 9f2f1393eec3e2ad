// PNG files of surfaces through libpng's simplified interface.
#include "platform/gdi/png_io.h"

#include <png.h>

#include <vector>

namespace qvp {

bool SavePng(const Surface& surface, const char* path)
{
    // An empty surface has no pixels to encode, so it is refused here rather than passed to libpng
    // as a zero-sized image.
    if (!path || surface.empty()) return false;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(surface.width());
    image.height = static_cast<png_uint_32>(surface.height());
    image.format = PNG_FORMAT_RGB;
    // The cast comes first so that the whole product is computed in size_t; 40000 x 30000 x 3
    // bytes is already more than a 32-bit int can hold.
    std::vector<png_byte> rgb(static_cast<size_t>(surface.width()) * surface.height() * 3);
    png_byte* p = rgb.data();
    for (int y = 0; y < surface.height(); ++y) {
        const uint32_t* row = surface.row(y);
        for (int x = 0; x < surface.width(); ++x) {
            *p++ = static_cast<png_byte>(row[x] >> 16);
            *p++ = static_cast<png_byte>(row[x] >> 8);
            *p++ = static_cast<png_byte>(row[x]);
        }
    }
    // The first 0 says the samples are already 8-bit; the second, the row stride, means rows
    // packed without padding, just as the loop wrote them.
    bool ok = png_image_write_to_file(&image, path, 0, rgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

std::optional<Surface> LoadPng(const char* path)
{
    if (!path) return std::nullopt;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path)) return std::nullopt;
    // Refuse pictures whose pixels would not fit a surface sensibly (1 << 28 pixels).
    if (image.width == 0 || image.height == 0 || uint64_t(image.width) * image.height > (uint64_t(1) << 28)) {
        png_image_free(&image);
        return std::nullopt;
    }
    // Set after the header read, which fills in the file's own format, and before PNG_IMAGE_SIZE,
    // which sizes the buffer from this field.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    // With no background colour given, libpng composites transparent pixels onto what the buffer
    // holds, here zeros, so they blend towards black.
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    Surface s(static_cast<int>(image.width), static_cast<int>(image.height));
    // p runs on from row to row because the rows are packed; bytes 12 34 56 (hex) become the pixel
    // 0x123456.
    const png_byte* p = rgb.data();
    for (int y = 0; y < s.height(); ++y) {
        uint32_t* row = s.row(y);
        for (int x = 0; x < s.width(); ++x, p += 3) row[x] = (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    }
    png_image_free(&image);
    return s;
}

}  // namespace qvp
