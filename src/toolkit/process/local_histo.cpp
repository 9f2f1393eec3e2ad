// Local histogram equalisation: windowed, contrast-limited, blended between windows (see
// local_histo_windows.h). Two passes over the image: measure (0 .. 40 %), then map.
#include <vector>

#include "qvtoolkit/qvprocess.h"
#include "toolkit/process/color_rows.h"
#include "toolkit/process/local_histo_windows.h"
#include "toolkit/process/vectorize.h"

namespace {

using namespace qvt;
using namespace qvt::process;

constexpr int32_t kMeasureShare = 40;

QV_VECTOR_CLONES
void luminance_row(const float* __restrict r, const float* __restrict g, const float* __restrict b,
                   int32_t n, float* __restrict q)
{
    // The luminance stays unrounded, so the later difference between mapped and original value
    // carries no rounding step of its own.
    for (int32_t i = 0; i < n; ++i)
        q[i] = 0.299f * r[i] + 0.587f * g[i] + 0.114f * b[i];
}

QV_VECTOR_CLONES
void value_row(const float* __restrict r, const float* __restrict g, const float* __restrict b,
               int32_t n, float* __restrict q)
{
    for (int32_t i = 0; i < n; ++i) {
        const float m = r[i] > g[i] ? r[i] : g[i];
        q[i] = m > b[i] ? m : b[i];
    }
}

// Bin of each level, at the middle of the level (see LocalWindows::bin_scale).
QV_VECTOR_CLONES
void bins_row(const float* __restrict q, int32_t n, float scale, int32_t last, uint8_t* __restrict bins)
{
    for (int32_t i = 0; i < n; ++i) {
        // With a scale of 0.25, levels 4 to 7 land at 1.125 to 1.875 and so share bin 1. The clamp
        // below keeps the index within the window's bins.
        const int32_t b = static_cast<int32_t>((q[i] + 0.5f) * scale);
        bins[i] = static_cast<uint8_t>(b > last ? last : (b < 0 ? 0 : b));
    }
}

// Luminance: every channel shifted by the change of the luminance.
QV_VECTOR_CLONES
void shift_channels(float* __restrict r, float* __restrict g, float* __restrict b, int32_t n,
                    const float* __restrict before, const float* __restrict after)
{
    for (int32_t i = 0; i < n; ++i) {
        // Equal shifts preserve the differences between channels but can leave 0 .. M: red 250
        // raised by 20 is 270. Bringing it back into range is left to rows.store.
        const float d = after[i] - before[i];
        r[i] += d;
        g[i] += d;
        b[i] += d;
    }
}

// Value: every channel scaled by the change of the value (hue and saturation kept).
QV_VECTOR_CLONES
void scale_channels(float* __restrict r, float* __restrict g, float* __restrict b, int32_t n,
                    const float* __restrict before, const float* __restrict after)
{
    for (int32_t i = 0; i < n; ++i) {
        // A value going from 100 to 150 gives k = 1.5, so 100, 50, 0 becomes 150, 75, 0. The inner
        // test keeps the divisor nonzero even where both sides of the select are computed.
        const float k = before[i] > 0.f ? after[i] / (before[i] > 0.f ? before[i] : 1.f) : 0.f;
        const float lift = before[i] > 0.f ? 0.f : after[i];  // black becomes grey of the new value
        r[i] = r[i] * k + lift;
        g[i] = g[i] * k + lift;
        b[i] = b[i] * k + lift;
    }
}

// 8-bit grey: a level is its own bin, so the bytes are counted and mapped as they stand.
int32_t equalize_grey8(QvBitmap& bmp, int32_t width, int32_t height, int32_t x_ext, int32_t y_ext, int32_t smooth)
{
    LocalWindows windows(bmp.width, bmp.height, width, height, x_ext, y_ext, 1, 255.f);
    // The rows add to counters shared through `windows`, and the mapping pass shares its scratch
    // rows, so two rows must not be handled at the same time.
    const int32_t status = for_each_row(bmp.height, [&](int32_t y) {
        const uint8_t* row = row_ptr(bmp, y);
        windows.count_row(y, &row);
    }, 0, kMeasureShare);
    if (status != QV_SUCCESS)
        return status;
    // Needs the counts of all rows, so it sits between the passes. After it the mappings no longer
    // depend on the pixels, and rows can be overwritten in place.
    windows.build_mappings(smooth);
    return for_each_row(bmp.height, [&](int32_t y) { windows.map_levels8(y, row_ptr(bmp, y)); }, kMeasureShare, 100);
}

int32_t equalize(QvBitmap& bmp, int32_t width, int32_t height, int32_t x_ext, int32_t y_ext,
                 int32_t space, int32_t smooth)
{
    ColorRows rows(bmp);
    if (rows.space().kind == PixelKind::Gray8)
        return equalize_grey8(bmp, width, height, x_ext, y_ext, smooth);
    const bool grey = qvt::is_gray(rows.space().kind);
    // Grey images use one plane whatever colour space was asked for, since separate channels would
    // only repeat the same work.
    const bool channels = space == QV_LOCAL_CHANNELS && !grey;
    const int32_t planes = channels ? 3 : 1;
    const int32_t n = bmp.width;
    LocalWindows windows(n, bmp.height, width, height, x_ext, y_ext, planes, rows.max());
    // `quantity` keeps the value before mapping and `mapped` the value after; the colour update
    // needs both.
    std::vector<float> quantity(static_cast<size_t>(n)), mapped(static_cast<size_t>(n));
    std::vector<uint8_t> bins(3 * static_cast<size_t>(n));
    const auto measure = [&](float* q) {
        // For grey the red plane alone supplies the quantity. The cast gives both arms of the
        // conditional the type void.
        if (grey || space == QV_LOCAL_LUMINANCE)
            grey ? (void)std::copy(rows.red(), rows.red() + n, q) : luminance_row(rows.red(), rows.green(), rows.blue(), n, q);
        else
            value_row(rows.red(), rows.green(), rows.blue(), n, q);
    };
    int32_t status = for_each_row(bmp.height, [&](int32_t y) {
        rows.load(y);
        // Each plane has its own run of n bins. In the single-plane modes only the first run is
        // filled, and count_row reads only as many pointers as there are planes.
        const uint8_t* row_bins[3] = {bins.data(), bins.data() + n, bins.data() + 2 * static_cast<size_t>(n)};
        if (channels) {
            const float* in[3] = {rows.red(), rows.green(), rows.blue()};
            for (int p = 0; p < 3; ++p)
                bins_row(in[p], n, windows.bin_scale(), windows.bins() - 1, bins.data() + p * static_cast<size_t>(n));
        } else {
            measure(quantity.data());
            bins_row(quantity.data(), n, windows.bin_scale(), windows.bins() - 1, bins.data());
        }
        windows.count_row(y, row_bins);
    }, 0, kMeasureShare);
    if (status != QV_SUCCESS)
        return status;
    windows.build_mappings(smooth);
    return for_each_row(bmp.height, [&](int32_t y) {
        // The first pass kept counts and no pixels, so each row is loaded again.
        rows.load(y);
        if (channels) {
            float* in[3] = {rows.red(), rows.green(), rows.blue()};
            for (int p = 0; p < 3; ++p)
                windows.map_row(y, p, in[p]);
        } else if (grey) {
            windows.map_row(y, 0, rows.red());
            // Only red was mapped; green and blue are brought into line so that the stored pixel
            // stays grey.
            std::copy(rows.red(), rows.red() + n, rows.green());
            std::copy(rows.red(), rows.red() + n, rows.blue());
        } else {
            measure(quantity.data());
            // map_row overwrites its input, so it works on a copy and the original quantity
            // survives for the shift or scale below.
            std::copy(quantity.begin(), quantity.end(), mapped.begin());
            windows.map_row(y, 0, mapped.data());
            if (space == QV_LOCAL_LUMINANCE)
                shift_channels(rows.red(), rows.green(), rows.blue(), n, quantity.data(), mapped.data());
            else
                scale_channels(rows.red(), rows.green(), rows.blue(), n, quantity.data(), mapped.data());
        }
        rows.store(y);
    }, kMeasureShare, 100);
}

}  // namespace

extern "C" int32_t qvip_local_histo_equalize(QvBitmap* bmp, int32_t width, int32_t height,
                                             int32_t x_extension, int32_t y_extension,
                                             int32_t colour_space, int32_t smooth)
{
    if (const int32_t status = validate_target(bmp); status != QV_SUCCESS)
        return status;
    // A smooth of at most 9 keeps the factor 10 - smooth in the contrast limit at 1 or more. It
    // must also be below both window sides: a 5 x 8 window allows 0 .. 4.
    if (width < 1 || height < 1 || x_extension < 0 || y_extension < 0 || smooth < 0 || smooth > 9 ||
        smooth >= width || smooth >= height ||
        (colour_space != QV_LOCAL_LUMINANCE && colour_space != QV_LOCAL_VALUE &&
         colour_space != QV_LOCAL_CHANNELS))
        return QV_ERR_INV_PARAMETER;
    return guarded([&] {
        return equalize(*bmp, width, height, x_extension, y_extension, colour_space, smooth);
    });
}
