// Colour-resolution conversion (qvk_color_resolution): validation, then one of two
// row-by-row paths: to palette or grey images of 8 bits or fewer (palette choice, then
// dithering), or to deeper formats (byte order, grey or colour, 8 or 16 bits per channel).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "qvtoolkit/qvkernel.h"
#include "toolkit/kernel/bitmap_storage.h"
#include "toolkit/kernel/colorres/color_table.h"
#include "toolkit/kernel/colorres/ditherer.h"
#include "toolkit/kernel/colorres/palette_optimizer.h"
#include "toolkit/kernel/colorres/row_decode.h"
#include "toolkit/kernel/colorres/row_encode.h"
#include "toolkit/kernel/kernel_state.h"
#include "toolkit/kernel/logical_palette.h"
#include "toolkit/kernel/pixel_access.h"
#include "toolkit/kernel/progress.h"

namespace qvt {

namespace {

constexpr uint32_t kByteOrderBits = QV_BYTEORDER_BGR | QV_BYTEORDER_GRAY | QV_CONV_KEEP_SIGNED;
constexpr uint32_t kKnownBits = QV_PAL_MASK | QV_DITHER_MASK | kByteOrderBits;
constexpr int32_t kHistogramShare = 20;  // percent of the progress scale the histogram pass takes
constexpr int32_t kRefineShare = 50;     // ... and with the refinement against the dithered result
constexpr int32_t kRefineBandRows = 8;          // the palette's refinement dithers bands of rows,
constexpr int32_t kRefineMaxParts = 16;         // at most a sixteenth of them per pass
constexpr int64_t kRefinePixelsPerPass = 500000;  // and no fewer pixels than this (when there are)
constexpr int32_t kRefineMinPasses = 4;
constexpr double kRefineStep = 0.4;             // how far an entry moves toward what was asked of it

bool diffuses(DitherMethod m) { return m != DitherMethod::None && m != DitherMethod::Ordered && m != DitherMethod::Clustered; }

// Decodes the source and maps it a few rows at a time, which the ditherer works on side by
// side; use(y, indexes) takes each row's result; mapped(y0) says which batches (all by
// default) are mapped. False when the user stopped it.
template <typename Use, typename Mapped>
bool map_image(const QvBitmap& src, Ditherer& ditherer, Progress& progress, Use use, Mapped mapped)
{
    constexpr int32_t kBatch = Ditherer::kRowsAtOnce;
    static_assert(kBatch == kRefineBandRows, "a refinement band is one batch");
    const size_t rgb_row = static_cast<size_t>(src.width) * 3, sample_row = static_cast<size_t>(src.width);
    std::vector<uint8_t> rgb(rgb_row * kBatch + 1), samples(sample_row * kBatch);  // + 1: see map_rows
    // 24-bit rows go to the ditherer as they are stored, either order.
    const bool as_stored = pixel_kind(src) == PixelKind::Rgb24;
    ditherer.read_blue_first(as_stored && !red_first(src));
    if (as_stored && ditherer.maps_pixels_independently()) {
        // Each row mapped where it is stored: no copy.
        for (int32_t y = 0; y < src.height; ++y) {
            if (!progress.step())
                return false;
            ditherer.map_rows(row_ptr(src, y), 0, y, 1, samples.data(), 0);
            use(y, samples.data());
        }
        return true;
    }
    for (int32_t y0 = 0; y0 < src.height; y0 += kBatch) {
        if (!mapped(y0))
            continue;
        const int32_t rows = std::min(kBatch, src.height - y0);
        for (int32_t k = 0; k < rows; ++k) {
            if (!progress.step())
                return false;
            uint8_t* line = &rgb[rgb_row * static_cast<size_t>(k)];
            if (as_stored)
                std::memcpy(line, row_ptr(src, y0 + k), rgb_row);
            else
                decode_rgb8(src, y0 + k, line);
        }
        ditherer.map_rows(rgb.data(), rgb_row, y0, rows, samples.data(), sample_row);
        for (int32_t k = 0; k < rows; ++k)
            use(y0 + k, &samples[sample_row * static_cast<size_t>(k)]);
    }
    return true;
}

// An optimised palette meets the colours the error diffusion asks for, not only the source's:
// dither with it, move every entry part of the way to the mean of the colours (source plus
// received error) it was chosen for, repeat. Small steps: the whole way would fit the
// entries to the diffusion's spread and cost detail pixel by pixel. On a large image each
// pass dithers only one of up to 16 parts of its bands of rows (in turn, so that every row
// serves twice): many small steps on samples find a better palette than a few over the whole
// image, for the time of two whole dithers (measured on photographs: plain PSNR, the mean
// and local averages). A part keeps enough pixels for every entry's mean to hold.
int32_t refine_against_dithering(const QvBitmap& src, DitherMethod method, ColorTable& table)
{
    const int32_t bands = (src.height + kRefineBandRows - 1) / kRefineBandRows;
    const int64_t pixels = static_cast<int64_t>(src.width) * src.height;
    const auto parts = static_cast<int32_t>(std::clamp<int64_t>(pixels / kRefinePixelsPerPass, 1, std::min(bands, kRefineMaxParts)));
    const int32_t passes = std::max(kRefineMinPasses, 2 * parts);
    Progress progress(static_cast<int64_t>(src.height) * passes / parts, kHistogramShare, kRefineShare);
    auto sums = std::make_unique<Ditherer::EntrySums>();
    for (int32_t pass = 0; pass < passes; ++pass) {
        *sums = {};
        Ditherer ditherer(method, table, src.width);  // error diffusion: rows may be left out
        ditherer.collect_wanted(sums.get());
        const auto in_part = [&](int32_t y0) { return (y0 / kRefineBandRows) % parts == pass % parts; };
        if (!map_image(src, ditherer, progress, [](int32_t, const uint8_t*) {}, in_part))
            return QV_ERR_USER_ABORT;
        for (uint32_t i = 0; i < table.count; ++i) {
            if (sums->count[i] == 0)
                continue;
            QVRGBQUAD& e = table.entries[i];
            const auto moved = [&](uint8_t level, int c) {
                const double v = level + kRefineStep * (sums->sum[i][c] / sums->count[i] - level);
                return static_cast<uint8_t>(std::clamp(std::lround(v), 0l, 255l));
            };
            const uint8_t r = moved(e.rgbRed, 0), g = moved(e.rgbGreen, 1), b = moved(e.rgbBlue, 2);
            if (!table.contains(r, g, b))  // an entry never lands on another
                e = QVRGBQUAD{b, g, r, 0};
        }
    }
    return QV_SUCCESS;
}

// What a conversion to 8 bits or fewer makes.
struct IndexedPlan {
    ColorTable table;
    bool gray = false;        // grey levels instead of palette indexes
    bool optimize = false;    // table still to be computed from the image
    DitherMethod dither = DitherMethod::None;
    int32_t storage_bpp = 8;
    uint32_t colors = 256;    // 2^bpp
};

int32_t storage_depth(int32_t bpp) { return bpp == 3 ? 4 : (bpp > 4 ? 8 : bpp); }

bool dither_method(uint32_t value, DitherMethod& out)
{
    static constexpr DitherMethod methods[] = {DitherMethod::None,   DitherMethod::Floyd,     DitherMethod::Stucki,
                                               DitherMethod::Burkes, DitherMethod::Sierra,    DitherMethod::Stevenson,
                                               DitherMethod::Jarvis, DitherMethod::Ordered,   DitherMethod::Clustered};
    const uint32_t i = value >> 16;
    if (i >= std::size(methods))
        return false;
    out = methods[i];
    return true;
}

int32_t plan_indexed(const QvBitmap& src, int32_t bpp, uint32_t flags, QVHPALETTE palette, int32_t colors, IndexedPlan& plan)
{
    if (!dither_method(flags & QV_DITHER_MASK, plan.dither))
        return QV_ERR_INV_PARAMETER;
    plan.storage_bpp = storage_depth(bpp);
    plan.colors = 1u << bpp;
    const uint32_t value = flags & QV_PAL_MASK;
    if ((value & QV_PAL_USER) != 0) {
        if (palette == nullptr || colors < 0)
            return QV_ERR_INV_PARAMETER;
        return read_logical_palette(palette, static_cast<uint32_t>(colors), plan.colors, plan.table);
    }
    const bool gray_source = is_gray(pixel_kind(src));
    switch (value) {
    case QV_PAL_FIXED:
    case QV_PAL_OPTIMIZED:
        if (gray_source) {
            plan.gray = true;
            plan.table = gray_ramp(plan.colors);
        } else if (value == QV_PAL_FIXED) {
            plan.table = fixed_palette(bpp);
        } else {
            plan.optimize = true;
        }
        return QV_SUCCESS;
    case QV_PAL_IDENTITY:
    case QV_PAL_WEB:
        if (bpp != 8)
            return QV_ERR_INV_PARAMETER;
        plan.table = value == QV_PAL_IDENTITY ? identity_palette() : web_palette();
        return QV_SUCCESS;
    default:
        return QV_ERR_INV_PARAMETER;
    }
}

int32_t convert_indexed(const QvBitmap& src, IndexedPlan& plan, QvBitmap& out)
{
    const int32_t w = src.width, h = src.height;
    std::vector<uint8_t> rgb(static_cast<size_t>(w) * 3);
    int32_t first_percent = 0;
    if (plan.optimize) {
        PaletteOptimizer optimizer;
        Progress progress(h, 0, kHistogramShare);
        for (int32_t y = 0; y < h; ++y) {
            if (!progress.step())
                return QV_ERR_USER_ABORT;
            decode_rgb8(src, y, rgb.data());
            optimizer.add_row(rgb.data(), w);
        }
        plan.table = optimizer.palette(plan.colors);
        first_percent = kHistogramShare;
        if (diffuses(plan.dither)) {
            const int32_t rc = refine_against_dithering(src, plan.dither, plan.table);
            if (rc != QV_SUCCESS)
                return rc;
            first_percent = kRefineShare;
        }
    }
    const int32_t order = plan.gray ? QV_ORDER_GRAY : (src.order == QV_ORDER_RGB ? QV_ORDER_RGB : QV_ORDER_BGR);
    int32_t rc = allocate_bitmap(out, w, h, plan.storage_bpp, order, 0, false);
    if (rc != QV_SUCCESS)
        return rc;
    if (!plan.gray && (rc = set_palette(out, plan.table.entries.data(), plan.table.count)) != QV_SUCCESS)
        return rc;
    // Grey levels i of 2^bpp become stored levels of the (possibly wider) storage depth.
    uint8_t stored_level[256];
    const uint32_t top = (1u << plan.storage_bpp) - 1;
    for (uint32_t i = 0; i < 256; ++i)
        stored_level[i] = static_cast<uint8_t>(plan.colors > 1 ? (std::min(i, plan.colors - 1) * top + (plan.colors - 1) / 2) / (plan.colors - 1) : 0);
    Ditherer ditherer(plan.dither, plan.table, w);
    Progress progress(h, first_percent, 100);
    std::vector<uint8_t> stored(static_cast<size_t>(w));
    const bool done = map_image(src, ditherer, progress, [&](int32_t y, const uint8_t* indexes) {
        if (!plan.gray) {
            encode_samples(out, y, indexes);
            return;
        }
        for (int32_t x = 0; x < w; ++x)
            stored[static_cast<size_t>(x)] = stored_level[indexes[x]];
        encode_samples(out, y, stored.data());
    }, [](int32_t) { return true; });
    if (!done)
        return QV_ERR_USER_ABORT;
    progress.finish();
    return QV_SUCCESS;
}

int32_t convert_deep(const QvBitmap& src, int32_t bpp, uint32_t flags, QvBitmap& out)
{
    const bool gray = bpp == 12 || (flags & QV_BYTEORDER_GRAY) != 0;
    if (gray && bpp != 12 && bpp != 16)
        return QV_ERR_BAD_FORMAT;
    const int32_t order = gray ? QV_ORDER_GRAY : ((flags & QV_BYTEORDER_BGR) != 0 ? QV_ORDER_BGR : QV_ORDER_RGB);
    const bool keep_sign = gray && (flags & QV_CONV_KEEP_SIGNED) != 0 && is_signed(src) && pixel_kind(src) == PixelKind::Gray16;
    const int32_t rc = allocate_bitmap(out, src.width, src.height, bpp, order, keep_sign ? QV_FLAG_SIGNED : 0, false);
    if (rc != QV_SUCCESS)
        return rc;
    const PixelKind kind = pixel_kind(out);
    std::vector<uint16_t> wide(static_cast<size_t>(src.width) * 3);
    std::vector<uint8_t> narrow(static_cast<size_t>(src.width) * 3);
    Progress progress(src.height);
    for (int32_t y = 0; y < src.height; ++y) {
        if (!progress.step())
            return QV_ERR_USER_ABORT;
        if (kind == PixelKind::Gray16) {
            decode_gray16(src, y, wide.data(), narrow.data());
            encode_gray16(out, y, wide.data());
        } else if (kind == PixelKind::Rgb48 || kind == PixelKind::Rgb64) {
            decode_rgb16(src, y, wide.data());
            encode_rgb16(out, y, wide.data());
        } else {
            decode_rgb8(src, y, narrow.data());
            encode_rgb8(out, y, narrow.data());
        }
    }
    progress.finish();
    return QV_SUCCESS;
}

bool valid_target_depth(int32_t bpp) { return (bpp >= 1 && bpp <= 8) || bpp == 12 || bpp == 16 || bpp == 24 || bpp == 32 || bpp == 48 || bpp == 64; }

}  // namespace

}  // namespace qvt

extern "C" int32_t qvk_color_resolution(QvBitmap* dst, const QvBitmap* src, uint32_t size, int32_t bpp, uint32_t flags,
                                        int32_t reserved1, QVHPALETTE palette, int32_t colors, int32_t reserved2,
                                        int32_t reserved3)
{
    using namespace qvt;
    if (!is_writable(dst, sizeof(QvBitmap)))
        return QV_ERR_INV_PARAMETER;
    if (size != QV_BITMAP_RECORD_SIZE)
        return QV_ERR_BAD_SIZE;
    int32_t rc = validate_allocated(src);
    if (rc != QV_SUCCESS)
        return rc;
    if (!valid_target_depth(bpp))
        return QV_ERR_BAD_FORMAT;
    if (reserved1 != 0 || reserved2 != 0 || reserved3 != 0 || (flags & ~kKnownBits) != 0)
        return QV_ERR_INV_PARAMETER;
    kernel_tick();
    QvBitmap made{};
    if (bpp <= 8) {
        IndexedPlan plan;
        rc = plan_indexed(*src, bpp, flags, palette, colors, plan);
        if (rc == QV_SUCCESS)
            rc = convert_indexed(*src, plan, made);
    } else {
        rc = convert_deep(*src, bpp, flags, made);
    }
    if (rc == QV_SUCCESS)
        rc = copy_display_settings(made, *src, true);
    if (rc != QV_SUCCESS) {
        if ((made.flags & QV_FLAG_ALLOCATED) != 0)
            release_bitmap(made);
        return rc;
    }
    if (dst == src)
        replace_bitmap(*dst, made);
    else
        std::memcpy(dst, &made, sizeof made);
    return QV_SUCCESS;
}
