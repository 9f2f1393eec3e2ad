// The demo host keeps a PNG's transparency through load and save: every kind of PNG that
// carries alpha (RGBA at 8 and 16 bits, interlaced, grey + alpha, a palette with a
// transparency chunk) comes back with the same colours and the same alpha, sample for sample.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <png.h>
#include <string>
#include <vector>

#include "host_image.h"
#include "qvtoolkit/qvkernel.h"

namespace qvdemo {
namespace {

constexpr int kW = 23, kH = 17;  // odd sizes: every interlace pass has partial rows

// One PNG variant under test. The name also goes into the file names and the failure trace, so it
// must be unique and fit in a path.
struct Kind {
    const char* name;
    int color_type;  // PNG_COLOR_TYPE_*
    int depth;
    bool interlaced;
};

// The sample (RGBA, 0 .. 2^depth - 1) that pixel (x, y) of a test file holds.
std::vector<uint16_t> Expected(const Kind& k, int x, int y)
{
    // The largest sample at this depth: 255 for 8 bits, 65535 for 16.
    const uint16_t max = static_cast<uint16_t>((1u << k.depth) - 1);
    if (k.color_type == PNG_COLOR_TYPE_PALETTE) {
        // Write stores this same index in the file, and kPal must match its pal and trans arrays
        // entry by entry. Pixel (3, 2) gives 5 % 4 = 1, so {0, 255, 0, 90}.
        const int i = (x + y) % 4;  // four entries, see Write
        static const uint16_t kPal[4][4] = {{255, 0, 0, 0}, {0, 255, 0, 90}, {0, 0, 255, 180}, {250, 250, 250, 255}};
        return {kPal[i][0], kPal[i][1], kPal[i][2], kPal[i][3]};
    }
    // Alpha climbs from 0 in the top left corner to max in the bottom right one, where 22 * 11 +
    // 16 * 13 = 450 equals the divisor. At 8 bits pixel (1, 0) gets 11 * 255 / 450 = 6. The
    // largest product, 450 * 65535, still fits an int.
    const uint16_t a = static_cast<uint16_t>((x * 11 + y * 13) * max / ((kW - 1) * 11 + (kH - 1) * 13));
    // Red grows along x and green along y, so swapped axes or shifted rows change the colours.
    const uint16_t r = static_cast<uint16_t>(x * max / (kW - 1)), g = static_cast<uint16_t>(y * max / (kH - 1));
    const uint16_t b = static_cast<uint16_t>(max - r / 2);
    // The one grey value stands in all three colour samples, because ReadRgba widens grey to RGB
    // before the comparison.
    if (k.color_type == PNG_COLOR_TYPE_GRAY_ALPHA)
        return {r, r, r, a};
    return {r, g, b, a};
}

// Fills each pixel from Expected, so the file and the later comparison share one source. Returns
// false if the file cannot be opened, libpng reports an error, or closing fails.
bool Write(const std::string& path, const Kind& k)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back here, where setjmp then returns non-zero; the write
    // struct and the file are released on that path.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, kW, kH, k.depth, k.color_type, k.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (k.color_type == PNG_COLOR_TYPE_PALETTE) {
        png_color pal[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {250, 250, 250}};
        // One alpha per palette entry, in the order of pal; the PNG keeps them in a chunk apart
        // from the colours.
        png_byte trans[4] = {0, 90, 180, 255};
        png_set_PLTE(png, info, pal, 4);
        png_set_tRNS(png, info, trans, 4, nullptr);
    }
    // This writes the chunks that precede the pixels, so the header, palette and transparency have
    // to be set by now.
    png_write_info(png, info);
    // Samples stored per pixel: a palette index, grey with alpha, or all of RGBA.
    const int channels = k.color_type == PNG_COLOR_TYPE_PALETTE      ? 1
                         : k.color_type == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                                     : 4;
    const int bytes = k.depth / 8;
    // The whole picture is built in memory because an interlaced write goes over the rows several
    // times. For rgba16 that is 23 * 17 * 4 * 2 = 3128 bytes.
    std::vector<png_byte> image(static_cast<size_t>(kW) * kH * channels * bytes);
    std::vector<png_bytep> rows(kH);
    for (int y = 0; y < kH; ++y) {
        rows[y] = image.data() + static_cast<size_t>(y) * kW * channels * bytes;
        for (int x = 0; x < kW; ++x) {
            const std::vector<uint16_t> e = Expected(k, x, y);
            std::vector<uint16_t> samples;
            if (channels == 1)
                samples = {static_cast<uint16_t>((x + y) % 4)};
            else if (channels == 2)
                samples = {e[0], e[3]};
            else
                samples = e;
            for (int c = 0; c < channels; ++c) {
                png_bytep p = rows[y] + (x * channels + c) * bytes;
                // PNG stores 16-bit samples with the high byte first: 0x1234 becomes 0x12, 0x34.
                if (bytes == 2) {
                    p[0] = static_cast<png_byte>(samples[c] >> 8);
                    p[1] = static_cast<png_byte>(samples[c] & 0xFF);
                } else {
                    p[0] = static_cast<png_byte>(samples[c]);
                }
            }
        }
    }
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    // Buffered data may only reach the disk on closing, so a failing fclose counts as a failed
    // write.
    return std::fclose(f) == 0;
}

// Every pixel of a saved file as RGBA samples at its depth; *depth gets that depth.
std::vector<uint16_t> ReadRgba(const std::string& path, int* depth)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return {};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<uint16_t> out;
    std::vector<png_byte> image;
    std::vector<png_bytep> rows;
    // A libpng error ends here and gives an empty result, which the caller's size check turns into
    // a test failure.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(f);
        return {};
    }
    png_init_io(png, f);
    png_read_info(png, info);
    // Palette indices become RGB and a transparency chunk becomes an alpha channel; with the grey
    // conversion below, each kind with alpha arrives as four channels.
    png_set_expand(png);
    png_set_gray_to_rgb(png);
    png_set_interlace_handling(png);
    // Applies the conversions requested above, so they must come first. The depth, channel count
    // and row size read after it describe the converted rows.
    png_read_update_info(png, info);
    *depth = png_get_bit_depth(png, info);
    const int channels = png_get_channels(png, info);
    const size_t rowbytes = png_get_rowbytes(png, info);
    const int w = static_cast<int>(png_get_image_width(png, info)), h = static_cast<int>(png_get_image_height(png, info));
    image.resize(rowbytes * h);
    rows.resize(h);
    for (int y = 0; y < h; ++y)
        rows[y] = image.data() + rowbytes * y;
    png_read_image(png, rows.data());
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    // A file that lost its alpha has three channels here and is rejected, as is one of another
    // size.
    if (channels != 4 || w != kW || h != kH)
        return {};
    const int bytes = *depth / 8;
    // Rows of 8 or 16-bit samples have no padding, so the image can be walked as one run of
    // samples, joining two bytes high byte first at 16 bits.
    for (size_t i = 0; i < image.size(); i += bytes)
        out.push_back(bytes == 2 ? static_cast<uint16_t>(image[i] << 8 | image[i + 1]) : image[i]);
    return out;
}

TEST(HostImageAlpha, EveryKindOfTransparentPngComesBackAsItWas)
{
    // mkdtemp overwrites the X's in place, so this has to be a writable array.
    char tmpl[] = "/tmp/qvdemo_alpha_XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    const Kind kKinds[] = {
        {"rgba8", PNG_COLOR_TYPE_RGB_ALPHA, 8, false},   {"rgba16", PNG_COLOR_TYPE_RGB_ALPHA, 16, false},
        {"rgba8-adam7", PNG_COLOR_TYPE_RGB_ALPHA, 8, true}, {"ga8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false},
        {"ga16-adam7", PNG_COLOR_TYPE_GRAY_ALPHA, 16, true}, {"palette-trns", PNG_COLOR_TYPE_PALETTE, 8, false},
    };
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        const std::string in = dir + "/" + k.name + ".png", out = dir + "/" + k.name + "-saved.png";
        ASSERT_TRUE(Write(in, k));
        HostImage image;
        ASSERT_EQ(image.Load(in), QV_SUCCESS);
        EXPECT_TRUE(image.has_alpha());
        EXPECT_NE(image.Describe().find("alpha"), std::string::npos) << image.Describe();
        HostImage copy;  // what Undo keeps: the alpha goes with it
        // The file is saved from the copy, so both CopyFrom and Save must carry the alpha for the
        // comparison to pass.
        ASSERT_EQ(copy.CopyFrom(image), QV_SUCCESS);
        ASSERT_EQ(copy.Save(out), QV_SUCCESS);
        int depth = 0;
        const std::vector<uint16_t> saved = ReadRgba(out, &depth);
        // 23 * 17 * 4 = 1564 samples. This also catches the empty result of a failed read before
        // the loop indexes into it.
        ASSERT_EQ(saved.size(), static_cast<size_t>(kW) * kH * 4);
        EXPECT_EQ(depth, k.depth);
        // Mismatches are counted so that a broken channel gives one message instead of hundreds.
        int wrong = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const std::vector<uint16_t> e = Expected(k, x, y);
                for (int c = 0; c < 4; ++c)
                    wrong += saved[(static_cast<size_t>(y) * kW + x) * 4 + c] != e[c];
            }
        EXPECT_EQ(wrong, 0) << "samples differing";
    }
    std::system(("rm -rf '" + dir + "'").c_str());
}

TEST(HostImageAlpha, APictureWithoutAlphaStaysWithout)
{
    HostImage image;
    ASSERT_EQ(image.MakeSample(SampleKind::Rgb24, 20, 10), QV_SUCCESS);
    EXPECT_FALSE(image.has_alpha());
    // A JPEG name counts as losing alpha only if there is alpha to lose.
    EXPECT_FALSE(image.LosesAlpha("x.jpg"));
}

}  // namespace
}  // namespace qvdemo
