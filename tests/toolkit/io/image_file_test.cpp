/*
 * Saves bitmaps as PNG and JPEG, loads them back, and gives the loader damaged or oversized files
 * to pin down the exact result codes. Tests work in a temporary directory made by the fixture and
 * compare pixels, palettes or whole records afterwards. Damaged inputs come either from cutting
 * and altering the bytes of a file the library has just saved, or from a small PNG writer here
 * that assembles chunks with correct checksums. Two tests also compare peak memory before and
 * after loading, so a decoder that fills the rows of a huge claimed picture fails them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "qvtoolkit/qvfile.h"
#include "qvtoolkit/qvkernel.h"
#include "toolkit/kernel/kernel_fixture.h"

namespace {

using kerneltest::Bitmap;

// Gives every test its own directory, so fixed names such as "huge.png" cannot collide between
// tests. TearDown removes the directory with all its contents, so the tests leave their files
// where they are.
class IoFile : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/qvio-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::system(("rm -rf " + dir_).c_str()); }
    std::string path(const char* name) const { return dir_ + "/" + name; }

    std::string dir_;
};

// ASSERT_EQ returns from this helper only: a refused pixel marks the test as failed, but the
// caller goes on. In the 6 x 4 bitmaps of the round trip every component stays within 0 to 255;
// the last pixel, x = 5 and y = 3, gets 200, 180, 155.
void paint(QvBitmap* b)
{
    for (int32_t y = 0; y < b->height; ++y)
        for (int32_t x = 0; x < b->width; ++x)
            ASSERT_EQ(qvk_put_pixel(b, y, x, QV_RGB(x * 40, y * 60, 255 - x * 20)), QV_SUCCESS);
}

// A file that cannot be opened gives an empty vector rather than an error, so callers notice it
// only through their later checks.
std::vector<uint8_t> read_bytes(const std::string& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Writes the first count bytes and replaces any earlier file of that name. The count must not
// exceed bytes.size(); passing half the size makes a truncated file and passing 0 makes an empty
// one.
void write_bytes(const std::string& p, const std::vector<uint8_t>& bytes, size_t count)
{
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(count));
}

TEST_F(IoFile, PngRoundTripKeepsDepthAndColours)
{
    // The loaded fields say what a reload must report, because not every layout survives: 16-bit
    // colour comes back as 24 bits, 32 as 24 and 64 as 48, and colour comes back in BGR order even
    // when it was saved as RGB.
    struct Case {
        int32_t bpp, order;
        uint32_t flags;
        int32_t loaded_bpp, loaded_order;
    };
    const Case cases[] = {
        {1, QV_ORDER_BGR, 0, 1, QV_ORDER_BGR}, {2, QV_ORDER_GRAY, 0, 2, QV_ORDER_GRAY}, {4, QV_ORDER_BGR, 0, 4, QV_ORDER_BGR},
        {8, QV_ORDER_BGR, 0, 8, QV_ORDER_BGR}, {8, QV_ORDER_GRAY, 0, 8, QV_ORDER_GRAY}, {12, QV_ORDER_GRAY, 0, 12, QV_ORDER_GRAY},
        {12, QV_ORDER_GRAY, QV_FLAG_SIGNED, 12, QV_ORDER_GRAY}, {16, QV_ORDER_GRAY, 0, 16, QV_ORDER_GRAY},
        {16, QV_ORDER_RGB, 0, 24, QV_ORDER_BGR}, {24, QV_ORDER_BGR, 0, 24, QV_ORDER_BGR}, {24, QV_ORDER_RGB, 0, 24, QV_ORDER_BGR},
        {32, QV_ORDER_BGR, 0, 24, QV_ORDER_BGR}, {48, QV_ORDER_RGB, 0, 48, QV_ORDER_BGR}, {64, QV_ORDER_BGR, 0, 48, QV_ORDER_BGR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bpp << " bits, order " << c.order << ", flags " << c.flags);
        Bitmap src, back;
        ASSERT_EQ(qvk_alloc_bitmap(&src, 164, 1, 6, 4, c.bpp, c.order, nullptr, 1, 0, c.flags), QV_SUCCESS);
        paint(&src);
        // The name is the same for each case, so every save after the first also has to replace an
        // existing file.
        ASSERT_EQ(qvk_save_file(&src, path("a.png").c_str(), QV_FILE_AUTO, 0), QV_SUCCESS);
        ASSERT_EQ(qvk_load_file(&back, 164, path("a.png").c_str(), QV_FILE_AUTO), QV_SUCCESS);
        EXPECT_EQ(back->bits_per_pixel, c.loaded_bpp);
        EXPECT_EQ(back->order, c.loaded_order);
        for (int32_t y = 0; y < 4; ++y)
            for (int32_t x = 0; x < 6; ++x) {
                // Both sides are read as colours and not as raw values, since raw values differ
                // once depth or order has changed. The source is read back too, because a shallow
                // format keeps only its nearest match to the painted colour.
                QVCOLORREF a = 0, b = 0;
                ASSERT_EQ(qvk_get_pixel(&src, y, x, &a, nullptr), QV_SUCCESS);
                ASSERT_EQ(qvk_get_pixel(&back, y, x, &b, nullptr), QV_SUCCESS);
                ASSERT_EQ(a, b) << "at " << x << "," << y;
            }
    }
}

TEST_F(IoFile, JpegRoundTripIsClose)
{
    for (const int32_t order : {QV_ORDER_BGR, QV_ORDER_GRAY}) {
        Bitmap src, back;
        ASSERT_EQ(qvk_alloc_bitmap(&src, 164, 1, 16, 16, order == QV_ORDER_GRAY ? 8 : 24, order, nullptr, 1, 0, 0), QV_SUCCESS);
        ASSERT_EQ(qvk_fill_bitmap(&src, QV_RGB(200, 100, 50)), QV_SUCCESS);
        // The upper-case extension checks that automatic format choice ignores case when saving.
        // The load below names the format explicitly instead.
        ASSERT_EQ(qvk_save_file(&src, path("b.JPG").c_str(), QV_FILE_AUTO, 95), QV_SUCCESS);
        ASSERT_EQ(qvk_load_file(&back, 164, path("b.JPG").c_str(), QV_FILE_JPEG), QV_SUCCESS);
        EXPECT_EQ(back->order, order);
        QVCOLORREF a = 0, b = 0;
        ASSERT_EQ(qvk_get_pixel(&src, 8, 8, &a, nullptr), QV_SUCCESS);
        ASSERT_EQ(qvk_get_pixel(&back, 8, 8, &b, nullptr), QV_SUCCESS);
        // JPEG is lossy, so each 8-bit channel may differ by up to 3 even for a flat colour at
        // quality 95. The shift binds tighter than the mask, so each pass isolates one channel.
        for (int shift : {0, 8, 16})
            EXPECT_NEAR(static_cast<int>(a >> shift & 0xFF), static_cast<int>(b >> shift & 0xFF), 3);
    }
}

TEST_F(IoFile, BadFilesAnswerClearCodesAndLeaveTheRecordAsItWas)
{
    Bitmap src;
    ASSERT_EQ(qvk_alloc_bitmap(&src, 164, 1, 64, 64, 24, QV_ORDER_BGR, nullptr, 1, 0, 0), QV_SUCCESS);
    paint(&src);
    ASSERT_EQ(qvk_save_file(&src, path("good.png").c_str(), QV_FILE_PNG, 0), QV_SUCCESS);
    ASSERT_EQ(qvk_save_file(&src, path("good.jpg").c_str(), QV_FILE_JPEG, 0), QV_SUCCESS);
    // Both files are read into memory once, and the damaged variants are derived from these bytes,
    // so each differs from a loadable file only in the intended way.
    const std::vector<uint8_t> png = read_bytes(path("good.png")), jpeg = read_bytes(path("good.jpg"));
    write_bytes(path("short.png"), png, png.size() / 2);
    write_bytes(path("short.jpg"), jpeg, jpeg.size() / 2);
    write_bytes(path("empty.png"), png, 0);
    std::vector<uint8_t> garbage(500, 0x5A);
    write_bytes(path("garbage.png"), garbage, garbage.size());
    std::vector<uint8_t> corrupt = png;
    // The signature takes 8 bytes and the header chunk 25, so bytes 0 to 32 stay intact and the
    // damage starts after them. The last 20 bytes are spared too, which keeps the 12-byte end
    // chunk. The subtraction is unsigned and relies on the file being longer than 20 bytes.
    for (size_t i = 40; i < corrupt.size() - 20; i += 7)
        corrupt[i] ^= 0xA5;
    write_bytes(path("corrupt.png"), corrupt, corrupt.size());

    struct Case {
        const char* name;
        int32_t format, expected;
    };
    // The last two rows use an intact PNG: asking for JPEG must not fall back to the real format,
    // and an unknown format number is a bad argument rather than a bad file.
    const Case cases[] = {
        {"missing.png", QV_FILE_AUTO, QV_ERR_FILE_OPEN}, {"short.png", QV_FILE_AUTO, QV_ERR_FILE_FORMAT},
        {"short.jpg", QV_FILE_AUTO, QV_ERR_FILE_FORMAT}, {"empty.png", QV_FILE_AUTO, QV_ERR_FILE_FORMAT},
        {"garbage.png", QV_FILE_AUTO, QV_ERR_FILE_FORMAT}, {"corrupt.png", QV_FILE_AUTO, QV_ERR_FILE_FORMAT},
        {"good.png", QV_FILE_JPEG, QV_ERR_FILE_FORMAT}, {"good.png", 7, QV_ERR_INV_PARAMETER},
    };
    Bitmap dst;
    ASSERT_EQ(qvk_alloc_bitmap(&dst, 164, 1, 2, 2, 8, QV_ORDER_GRAY, nullptr, 1, 0, 0), QV_SUCCESS);
    // The destination already holds a 2 x 2 bitmap. Comparing all 164 bytes after each failure
    // shows that the loader neither released nor replaced it, nor changed a single field on the
    // way.
    const QvBitmap before = dst.rec;
    for (const Case& c : cases) {
        EXPECT_EQ(qvk_load_file(&dst, 164, path(c.name).c_str(), c.format), c.expected) << c.name;
        EXPECT_EQ(std::memcmp(&before, &dst.rec, 164), 0) << c.name;
    }
    EXPECT_EQ(qvk_load_file(&dst, 100, path("good.png").c_str(), 0), QV_ERR_BAD_SIZE);
    EXPECT_EQ(qvk_load_file(&dst, 164, nullptr, 0), QV_ERR_INV_PARAMETER);
}

// Returns the index of the 0xFF byte of the first match, or the size when there is none, so
// callers must compare with the size before using it. Testing i + 1 keeps the pair in range and
// also covers an empty vector.
size_t find_marker(const std::vector<uint8_t>& jpeg, uint8_t marker)
{
    for (size_t i = 0; i + 1 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == marker)
            return i;
    return jpeg.size();
}

// Linux reports this figure in KiB. It is a high-water mark that never falls, so a difference
// between two calls shows only growth beyond the earlier peak; memory reserved but never touched
// does not count.
long peak_rss_kib()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST_F(IoFile, JpegWhoseDataEndsEarlyIsCorruptAndStopsAtOnce)
{
    Bitmap src;
    ASSERT_EQ(qvk_alloc_bitmap(&src, 164, 1, 64, 64, 24, QV_ORDER_BGR, nullptr, 1, 0, 0), QV_SUCCESS);
    paint(&src);
    ASSERT_EQ(qvk_save_file(&src, path("good.jpg").c_str(), QV_FILE_JPEG, 0), QV_SUCCESS);
    const std::vector<uint8_t> good = read_bytes(path("good.jpg"));
    const size_t scan = find_marker(good, 0xDA), frame = find_marker(good, 0xC0);
    ASSERT_LT(scan, good.size());
    ASSERT_LT(frame, good.size());
    // Half of the entropy-coded data, then the end-of-image marker: the file is well formed
    // around a data segment that stops early.
    std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(scan + (good.size() - scan) / 2));
    cut.push_back(0xFF);
    cut.push_back(0xD9);
    write_bytes(path("cut.jpg"), cut, cut.size());
    // The same with a header that claims 65500 x 65500 pixels (12 GB of rows).
    std::vector<uint8_t> huge = cut;
    // After the two marker bytes come a 2-byte length and a 1-byte precision, which puts the
    // height at offset 5 and the width at offset 7. Both are big-endian: 0xFFDC is 255 * 256 + 220
    // = 65500.
    for (const size_t at : {frame + 5, frame + 7}) {
        huge[at] = 0xFF;
        huge[at + 1] = 0xDC;
    }
    write_bytes(path("huge.jpg"), huge, huge.size());

    Bitmap dst;
    const long rss_before = peak_rss_kib();
    EXPECT_EQ(qvk_load_file(&dst, 164, path("cut.jpg").c_str(), QV_FILE_AUTO), QV_ERR_FILE_FORMAT);
    EXPECT_EQ(qvk_load_file(&dst, 164, path("huge.jpg").c_str(), QV_FILE_AUTO), QV_ERR_FILE_FORMAT);
    // The destination began empty and must still hold no bitmap after both failures.
    EXPECT_EQ(qvk_check_bitmap(&dst), 0);
    EXPECT_LT(peak_rss_kib() - rss_before, 256 * 1024) << "the decoder touched rows past the damage";
}

// The bitwise CRC-32 that PNG uses: start with all ones, shift right, complement at the end.
// Subtracting the low bit from zero gives a mask of all ones or all zeros, so the polynomial is
// applied only when that bit was set.
uint32_t crc32_of(const std::vector<uint8_t>& bytes, size_t from)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = from; i < bytes.size(); ++i) {
        crc ^= bytes[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Appends the most significant byte first, as PNG stores its integers: 1000000, or 0x000F4240,
// becomes 00 0F 42 40.
void put32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(v >> shift));
}

// The length field counts the data alone, while the checksum covers the type and the data but not
// the length. That is why start is taken after the length is written. The type must have at least
// four characters; a chunk without data takes 12 bytes.
void add_chunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data)
{
    put32(png, static_cast<uint32_t>(data.size()));
    const size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    std::vector<uint8_t> covered(png.begin() + static_cast<std::ptrdiff_t>(start), png.end());
    put32(png, crc32_of(covered, 0));
}

// A minimal PNG: the header, a few bytes of (invalid) image data and the end chunk.
std::vector<uint8_t> png_declaring(uint32_t width, uint32_t height, uint8_t depth, uint8_t type)
{
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    put32(header, width);
    put32(header, height);
    // The three zeros are the compression, filter and interlace fields, which bring the header
    // data to its fixed 13 bytes.
    header.insert(header.end(), {depth, type, 0, 0, 0});
    add_chunk(png, "IHDR", header);
    // The checksums are correct throughout, so a reader cannot turn the file down for a bad CRC
    // before it looks at the size or the image data.
    add_chunk(png, "IDAT", {0x78, 0x9C, 0x63, 0x00, 0x00});
    add_chunk(png, "IEND", {});
    return png;
}

TEST_F(IoFile, PngClaimingAHugePictureIsRefusedBeforeAnyAllocation)
{
    struct Case {
        uint32_t width, height;
        uint8_t depth, type;
        int32_t expected;
    };
    // PNG sizes may go up to 2147483647, so a picture that is legal but too large answers with a
    // memory code, and 2147483648 with a format code. The last row asks for 40000 * 40000 = 1.6 GB
    // of grey pixels; the 256 MiB bound below shows that those rows are not filled.
    const Case cases[] = {
        {2147483647u, 2147483647u, 8, 2, QV_ERR_NO_MEMORY},  // 60 bytes asking for 12 EiB
        {2147483647u, 1, 16, 2, QV_ERR_NO_MEMORY},           // one row wider than libpng's limit
        {1000000, 1000000, 8, 0, QV_ERR_NO_MEMORY},          // within libpng's limits, past the kernel's
        {2147483648u, 1, 8, 0, QV_ERR_FILE_FORMAT},          // not a PNG size at all
        {40000, 40000, 8, 0, QV_ERR_FILE_FORMAT},            // fits, but the data is not there
    };
    Bitmap dst;
    const long rss_before = peak_rss_kib();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << ", depth " << int{c.depth});
        const std::vector<uint8_t> png = png_declaring(c.width, c.height, c.depth, c.type);
        write_bytes(path("huge.png"), png, png.size());
        EXPECT_EQ(qvk_load_file(&dst, 164, path("huge.png").c_str(), QV_FILE_AUTO), c.expected);
        EXPECT_EQ(qvk_check_bitmap(&dst), 0);
    }
    EXPECT_LT(peak_rss_kib() - rss_before, 256 * 1024);
}

TEST_F(IoFile, PaletteBitmapUsingEntriesPastItsPaletteSavesAndLoadsAgain)
{
    for (const int32_t bpp : {4, 8}) {
        SCOPED_TRACE(bpp);
        Bitmap src, back;
        ASSERT_EQ(qvk_alloc_bitmap(&src, 164, 1, 5, 3, bpp, QV_ORDER_BGR, nullptr, 1, 0, 0), QV_SUCCESS);
        const QVRGBQUAD used[3] = {{10, 20, 30, 0}, {40, 50, 60, 0}, {70, 80, 90, 0}};
        ASSERT_EQ(qvk_set_palette_entries(&src, used, 3), QV_SUCCESS);
        // Indexes past the palette, as a loaded file may hold them: pixel 4 of row 2 (the
        // high nibble of byte 2 at 4 bits).
        void* row = nullptr;
        ASSERT_EQ(qvk_get_row_address(&src, 2, &row), QV_SUCCESS);
        // At 4 bits, 0xD0 makes pixel 4 index 13 and leaves the low nibble, which lies past the
        // width of 5, at zero. At 8 bits the pixel is simply index 200. Writing through the row
        // address bypasses the colour handling of qvk_put_pixel.
        static_cast<uint8_t*>(row)[bpp == 4 ? 2 : 4] = bpp == 4 ? 0xD0 : 200;
        // A top byte of 0x01 marks a palette index, so this stores index 2 and not a colour.
        ASSERT_EQ(qvk_put_pixel(&src, 1, 1, 0x01000002u), QV_SUCCESS);
        ASSERT_EQ(qvk_save_file(&src, path("pal.png").c_str(), QV_FILE_PNG, 0), QV_SUCCESS);
        // A valid file names no index past its palette chunk (strict readers refuse it).
        const std::vector<uint8_t> file = read_bytes(path("pal.png"));
        const auto plte = std::search(file.begin(), file.end(), std::begin("PLTE"), std::end("PLTE") - 1);
        ASSERT_NE(plte, file.end());
        // A big-endian length stands just before the chunk type. Its low two bytes are enough,
        // since a full palette is 256 * 3 = 768 bytes. Index 13 needs 14 entries or 42 bytes, and
        // index 200 needs 201 entries or 603 bytes.
        const size_t length = size_t{plte[-2]} << 8 | plte[-1];
        EXPECT_GE(length, 3u * (bpp == 4 ? 14 : 201));
        ASSERT_EQ(qvk_load_file(&back, 164, path("pal.png").c_str(), QV_FILE_PNG), QV_SUCCESS);
        for (int32_t y = 0; y < 3; ++y)
            for (int32_t x = 0; x < 5; ++x) {
                // Raw indexes are compared here, because two different indexes could share a
                // colour and hide a change.
                int32_t a = -1, b = -1;
                ASSERT_EQ(qvk_get_pixel(&src, y, x, nullptr, &a), QV_SUCCESS);
                ASSERT_EQ(qvk_get_pixel(&back, y, x, nullptr, &b), QV_SUCCESS);
                EXPECT_EQ(a, b) << "at " << x << "," << y;
            }
        QVRGBQUAD entries[3] = {};
        ASSERT_EQ(qvk_get_palette_entries(&back, entries, 3, nullptr), QV_SUCCESS);
        EXPECT_EQ(std::memcmp(entries, used, sizeof used), 0);
        // The file it made loads and saves again.
        ASSERT_EQ(qvk_save_file(&back, path("again.png").c_str(), QV_FILE_PNG, 0), QV_SUCCESS);
    }
}

TEST_F(IoFile, FailedSaveKeepsAnExistingFile)
{
    Bitmap src;
    ASSERT_EQ(qvk_alloc_bitmap(&src, 164, 1, 4, 4, 24, QV_ORDER_BGR, nullptr, 1, 0, 0), QV_SUCCESS);
    // Each of these three calls fails for its own reason: a missing directory, a quality above
    // 100, and a record without a bitmap.
    EXPECT_EQ(qvk_save_file(&src, path("no/such/dir.png").c_str(), QV_FILE_PNG, 0), QV_ERR_FILE_OPEN);
    EXPECT_EQ(qvk_save_file(&src, path("x.jpg").c_str(), QV_FILE_JPEG, 101), QV_ERR_INV_PARAMETER);
    Bitmap empty;
    EXPECT_EQ(qvk_save_file(&empty, path("x.png").c_str(), QV_FILE_PNG, 0), QV_ERR_NO_BITMAP);
    ASSERT_EQ(qvk_save_file(&src, path("keep.png").c_str(), QV_FILE_PNG, 0), QV_SUCCESS);
    const std::vector<uint8_t> before = read_bytes(path("keep.png"));
    // A disk that fills up mid-way: a file size limit makes the writes fail.
    Bitmap big;
    ASSERT_EQ(qvk_alloc_bitmap(&big, 164, 1, 100, 100, 24, QV_ORDER_BGR, nullptr, 1, 0, 0), QV_SUCCESS);
    uint32_t noise = 12345;
    for (int32_t y = 0; y < 100; ++y)
        for (int32_t x = 0; x < 100; ++x) {
            // The arithmetic wraps at 32 bits by design. Shifting by 8 leaves a top byte of zero,
            // so the value is a plain colour and cannot be taken for a palette index.
            noise = noise * 1664525u + 1013904223u;  // incompressible pixels: the file cannot fit
            ASSERT_EQ(qvk_put_pixel(&big, y, x, noise >> 8), QV_SUCCESS);
        }
    rlimit old_limit{};
    getrlimit(RLIMIT_FSIZE, &old_limit);
    // Writing past the size limit raises SIGXFSZ, which ends the process by default. Once it is
    // ignored, the write fails with an error that the library can report.
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old_limit;
    // Only the soft limit is lowered, so the old value can be put back without privileges. The
    // 30000 bytes of noisy pixels cannot shrink to 1000.
    small.rlim_cur = 1000;
    setrlimit(RLIMIT_FSIZE, &small);
    // The result is kept and checked only after the limit and the handler are restored, because
    // both apply to the whole process and would affect later writes.
    const int32_t rc = qvk_save_file(&big, path("keep.png").c_str(), QV_FILE_PNG, 0);
    setrlimit(RLIMIT_FSIZE, &old_limit);
    std::signal(SIGXFSZ, old_handler);
    EXPECT_EQ(rc, QV_ERR_FILE_WRITE);
    // Byte equality shows that the failed save neither truncated nor partly overwrote the earlier
    // file.
    EXPECT_EQ(read_bytes(path("keep.png")), before);
}

}  // namespace
