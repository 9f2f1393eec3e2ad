/*
 * Owns one toolkit bitmap and fills it from a file, a generated sample or another image. Load,
 * MakeSample and CopyFrom each build the new bitmap in a local record and release the old one
 * after the last toolkit step that can fail, which is how a failure leaves the object unchanged.
 * The record is then taken over by plain assignment, so the local one must not be freed as well.
 * An optional alpha plane travels beside the record, and Save joins the two again for PNG.
 */
#include "host_image.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <utility>

#include "image_size_peek.h"
#include "qvtoolkit/qvfile.h"
#include "qvtoolkit/qvkernel.h"

namespace qvdemo {

// Rows follow the order of SampleKind, so a kind's numeric value is also its index here.
const SampleInfo kSamples[6] = {
    {SampleKind::Palette8, "8bit", "8-bit palette"},
    {SampleKind::Grey16, "16bit-grey", "16-bit grey"},
    {SampleKind::Rgb24, "24bit", "24-bit colour"},
    {SampleKind::Rgb16, "16bit-colour", "16-bit colour"},
    {SampleKind::Grey12, "12bit-grey", "12-bit grey"},
    {SampleKind::Grey16Signed, "16bit-signed", "16-bit signed grey"},
};

int SampleBits(SampleKind kind)
{
    switch (kind) {
    case SampleKind::Palette8: return 8;
    case SampleKind::Grey12: return 12;
    case SampleKind::Grey16:
    case SampleKind::Grey16Signed:
    case SampleKind::Rgb16: return 16;
    default: return 24;
    }
}

namespace {

// Only s is folded to lower case, and only A to Z, so suffix must be given in lower case.
bool EndsWithNoCase(const std::string& s, const char* suffix)
{
    const size_t n = std::strlen(suffix);
    if (s.size() < n)
        return false;
    for (size_t i = 0; i < n; ++i) {
        char c = s[s.size() - n + i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != suffix[i])
            return false;
    }
    return true;
}

// A colour field every operation visibly changes: hue across, brightness down, with a
// grey wedge at the bottom so that tone operations show on neutral values too.
QVCOLORREF SampleColour(int x, int y, int w, int h)
{
    // With h = 150 the wedge starts at row 125. Its divisor is w - 1 so that the last column
    // reaches 255, which needs a w of at least 2.
    if (y >= h * 5 / 6) {
        const int g = x * 255 / (w - 1);
        return QV_RGB(g, g, g);
    }
    // At w = 200, x = 100 gives hue 768, that is sector 3 with f = 0: pure cyan.
    const int hue = x * 6 * 256 / w;  // six sectors of 256 steps
    const int f = hue % 256, sector = hue / 256;
    int r = 0, g = 0, b = 0;
    switch (sector) {
    case 0: r = 255; g = f; break;
    case 1: r = 255 - f; g = 255; break;
    case 2: g = 255; b = f; break;
    case 3: g = 255 - f; b = 255; break;
    case 4: r = f; b = 255; break;
    default: r = 255; b = 255 - f; break;
    }
    const int v = 255 - y * 180 / h;  // darker towards the bottom
    const int s = 40 + y * 60 / h;    // a pale top, full colour lower
    // Blends c with white, s percent of it being c, then scales by v. At y = 75 of 150, v is 165
    // and s is 70, so a channel at 255 ends as 165, while one at 0 becomes 76 and then 49.
    auto mix = [&](int c) { return ((255 * (100 - s) + c * s) / 100) * v / 255; };
    return QV_RGB(mix(r), mix(g), mix(b));
}

int32_t FillPalette8(QvBitmap* bmp, int w, int h)
{
    // A palette of 6 x 7 x 6 colour levels plus greys: what a host's 8-bit image holds.
    QVRGBQUAD entries[256]{};
    int n = 0;
    // The mix of r, g and b lands at r * 42 + g * 6 + b, so the loops fill 0 to 251 and leave n at
    // 252.
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 7; ++g)
            for (int b = 0; b < 6; ++b, ++n)
                entries[n] = QVRGBQUAD{static_cast<uint8_t>(b * 51), static_cast<uint8_t>(g * 255 / 6),
                                       static_cast<uint8_t>(r * 51), 0};
    // The four places left get the greys 0, 85, 170 and 255.
    for (; n < 256; ++n) {
        const uint8_t g = static_cast<uint8_t>((n - 252) * 85);
        entries[n] = QVRGBQUAD{g, g, g, 0};
    }
    int32_t rc = qvk_set_palette_entries(bmp, entries, 256);
    for (int y = 0; y < h && rc == QV_SUCCESS; ++y)
        for (int x = 0; x < w && rc == QV_SUCCESS; ++x)
            rc = qvk_put_pixel(bmp, y, x, SampleColour(x, y, w, h));  // nearest entry
    return rc;
}

int32_t FillGrey16(QvBitmap* bmp, int w, int h, int shift = 0, int offset = 0)
{
    // Rings over a ramp, using the whole 16-bit range (shifted down for 12 bits, moved to
    // centre on 0 for signed values).
    for (int y = 0; y < h; ++y) {
        uint16_t* row = nullptr;
        void* address = nullptr;
        if (int32_t rc = qvk_get_row_address(bmp, y, &address); rc != QV_SUCCESS)
            return rc;
        row = static_cast<uint16_t*>(address);
        for (int x = 0; x < w; ++x) {
            const int dx = x - w / 2, dy = y - h / 2;
            // Rings are 12 pixels wide and the odd ones are raised by 8000: a distance of 18 lies
            // in ring 1 and is raised, 30 lies in ring 2 and is not.
            const int ring = static_cast<int>(std::sqrt(double(dx * dx + dy * dy)) / 12) % 2 ? 8000 : 0;
            // The ramp ends at 57000 so that its sum with a ring, at most 65000, still fits 16
            // bits. A shift of 4 turns that into 4062, within 12 bits; an offset of -32768 gives
            // -32768 to 32232, stored as the two's complement bit pattern.
            const int ramp = x * 57000 / (w - 1);
            row[x] = static_cast<uint16_t>(((ramp + ring) >> shift) + offset);
        }
    }
    return QV_SUCCESS;
}

int32_t FillRgb24(QvBitmap* bmp, int w, int h)
{
    int32_t rc = QV_SUCCESS;
    for (int y = 0; y < h && rc == QV_SUCCESS; ++y)
        for (int x = 0; x < w && rc == QV_SUCCESS; ++x)
            rc = qvk_put_pixel(bmp, y, x, SampleColour(x, y, w, h));
    return rc;
}

}  // namespace

HostImage::HostImage() { bmp_.size = QV_BITMAP_RECORD_SIZE; }
HostImage::~HostImage() { Release(); }

void HostImage::Release()
{
    // The check keeps an empty record from being freed. Resetting the record afterwards lets
    // Release run again and leaves the size field ready for the next toolkit call.
    if (qvk_check_bitmap(&bmp_))
        qvk_free_bitmap(&bmp_);
    bmp_ = QvBitmap{};
    bmp_.size = QV_BITMAP_RECORD_SIZE;
    alpha_.reset();
}

void HostImage::Swap(HostImage& other)
{
    std::swap(bmp_, other.bmp_);  // a record moves with its storage (as Load hands it over)
    std::swap(alpha_, other.alpha_);
}

bool HostImage::empty() const { return !qvk_check_bitmap(&bmp_); }

int32_t HostImage::Load(const std::string& path)
{
    // When the peek yields no count, loading goes on and the decoded size is checked below. The
    // limit itself is allowed: 8192 x 8192 is exactly 64 * 1024 * 1024.
    if (const std::optional<long long> pixels = PeekPixelCount(path); pixels && *pixels > kMaxPixels)
        return QV_ERR_NO_MEMORY;
    QvBitmap loaded{};
    loaded.size = QV_BITMAP_RECORD_SIZE;
    const int32_t rc = qvk_load_file(&loaded, QV_BITMAP_RECORD_SIZE, path.c_str(), QV_FILE_AUTO);
    if (rc != QV_SUCCESS)
        return rc;
    // One side is widened first so that the product is formed in 64 bits.
    if (static_cast<long long>(loaded.width) * loaded.height > kMaxPixels) {
        qvk_free_bitmap(&loaded);
        return QV_ERR_NO_MEMORY;
    }
    std::optional<AlphaPlane> alpha = ReadPngAlpha(path);
    // A plane of another size cannot be matched to the pixels, so the picture is kept without it.
    if (alpha && (alpha->width != loaded.width || alpha->height != loaded.height))
        alpha.reset();
    Release();
    bmp_ = loaded;  // the record moves to us: `loaded` is not released
    alpha_ = std::move(alpha);
    return QV_SUCCESS;
}

int32_t HostImage::MakeSample(SampleKind kind, int width, int height)
{
    QvBitmap made{};
    made.size = QV_BITMAP_RECORD_SIZE;
    const bool grey = kind == SampleKind::Grey16 || kind == SampleKind::Grey12 || kind == SampleKind::Grey16Signed;
    const int bpp = grey ? SampleBits(kind) : kind == SampleKind::Palette8 ? 8 : 24;  // 16-bit colour: made from 24
    int32_t rc = qvk_alloc_bitmap(&made, QV_BITMAP_RECORD_SIZE, QV_MEMORY_CONVENTIONAL, width, height, bpp,
                                  grey ? QV_ORDER_GRAY : QV_ORDER_BGR, nullptr, QV_VIEW_TOP_LEFT, 0,
                                  kind == SampleKind::Grey16Signed ? QV_FLAG_SIGNED : 0);
    if (rc != QV_SUCCESS)
        return rc;
    rc = kind == SampleKind::Palette8       ? FillPalette8(&made, width, height)
         : kind == SampleKind::Grey16       ? FillGrey16(&made, width, height)
         : kind == SampleKind::Grey12       ? FillGrey16(&made, width, height, 4)
         : kind == SampleKind::Grey16Signed ? FillGrey16(&made, width, height, 0, -32768)
                                            : FillRgb24(&made, width, height);
    // Converted in place, with made as both source and target; a failure falls into the clean-up
    // below through rc.
    if (rc == QV_SUCCESS && kind == SampleKind::Rgb16)  // the colour picture in 5-6-5
        rc = qvk_color_resolution(&made, &made, QV_BITMAP_RECORD_SIZE, 16, QV_BYTEORDER_BGR, 0, nullptr, 0, 0, 0);
    if (rc != QV_SUCCESS) {
        qvk_free_bitmap(&made);
        return rc;
    }
    // Release also drops the previous image's alpha plane; a sample has none.
    Release();
    bmp_ = made;
    return QV_SUCCESS;
}

int32_t HostImage::CopyFrom(const HostImage& other)
{
    QvBitmap copy{};
    copy.size = QV_BITMAP_RECORD_SIZE;
    const int32_t rc = qvk_copy_bitmap(&copy, &other.bmp_, QV_BITMAP_RECORD_SIZE);
    if (rc != QV_SUCCESS)
        return rc;
    Release();
    bmp_ = copy;
    alpha_ = other.alpha_;
    return QV_SUCCESS;
}

int32_t HostImage::Save(const std::string& path) const
{
    // The format is decided from path, since the temporary name ends in .part~; names other than
    // .jpg and .jpeg get PNG.
    const bool jpeg = IsJpegName(path);
    const std::string temp = path + ".part~";
    // The alpha plane goes back only onto a picture of its size (no dialog resizes one).
    const bool with_alpha = !jpeg && alpha_ && alpha_->width == bmp_.width && alpha_->height == bmp_.height;
    const int32_t rc = with_alpha ? SavePngWithAlpha(&bmp_, *alpha_, temp)
                                  : qvk_save_file(&bmp_, temp.c_str(), jpeg ? QV_FILE_JPEG : QV_FILE_PNG, 0);
    if (rc != QV_SUCCESS) {
        ::unlink(temp.c_str());
        return rc;
    }
    // The temporary file sits in the same directory, so the rename can replace an earlier file in
    // one step instead of copying over it.
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return QV_ERR_FILE_WRITE;
    }
    return QV_SUCCESS;
}

bool HostImage::LosesAlpha(const std::string& path) const { return alpha_.has_value() && IsJpegName(path); }

bool IsJpegName(const std::string& path) { return EndsWithNoCase(path, ".jpg") || EndsWithNoCase(path, ".jpeg"); }

std::string HostImage::Describe() const
{
    if (empty())
        return "no image";
    std::string s = std::to_string(bmp_.width) + " x " + std::to_string(bmp_.height) + ", " +
                    std::to_string(bmp_.bits_per_pixel) + " bits";
    // Grey is tested first, so an 8-bit grey image is not called a palette one.
    if (bmp_.order == QV_ORDER_GRAY)
        s += " grey";
    else if (bmp_.bits_per_pixel <= 8)
        s += " palette";
    if (alpha_)
        s += " + alpha";
    return s;
}

// Each text is a predicate, to be read after the name of the file or image it concerns.
std::string DescribeCode(int32_t code)
{
    switch (code) {
    case QV_ERR_FILE_OPEN: return "cannot be opened (missing or not readable)";
    case QV_ERR_FILE_FORMAT: return "is corrupt, truncated or not a PNG or JPEG image";
    case QV_ERR_FILE_WRITE: return "cannot be written completely";
    case QV_ERR_NO_MEMORY: return "is too large to hold in memory";
    case QV_ERR_USER_ABORT: return "was stopped";
    default: return "failed with code " + std::to_string(code);
    }
}

}  // namespace qvdemo
