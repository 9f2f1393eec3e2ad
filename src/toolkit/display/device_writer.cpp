/*
 * Paints sampled rows onto a device context band by band. For each band the sampler fills 32-bit
 * pixels, a flag is noted for each pixel to leave out, and on palette devices the colours are
 * reduced to palette indexes. send_rows then passes the band on in one call, or in horizontal runs
 * around the flagged pixels. The buffers are reused from band to band, and rows are handled from
 * top to bottom.
 */
#include "toolkit/display/device_writer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/gdi/blit.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/palette.h"
#include "qvtoolkit/qvdisplay.h"
#include "toolkit/display/display_mode.h"
#include "toolkit/kernel/colorres/ditherer.h"

namespace qvt {

namespace {

// Limits the buffers whatever the height: a painting 1000 pixels wide needs 256000 bytes for its
// 32-bit pixels.
constexpr int32_t kBandRows = 64;

// 8x8 Bayer thresholds 0..63 (dispersed dots).
constexpr uint8_t kBayer[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42}, {48, 16, 56, 24, 50, 18, 58, 26}, {12, 44, 4, 36, 14, 46, 6, 38},
    {60, 28, 52, 20, 62, 30, 54, 22}, {3, 35, 11, 43, 1, 33, 9, 41}, {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21},
};

// The colours directly follow the header, as in BITMAPINFO, so a pointer to this can be passed as
// one with room for a full 8-bit table.
struct DibInfo {
    qvp::BITMAPINFOHEADER header;
    qvp::RGBQUAD colors[256];
};

// Zeroes every field first, so without a table biClrUsed stays 0. The table may hold at most 256
// entries, the size of colors.
DibInfo make_info(int32_t width, int32_t height, int32_t bits, const ColorTable* table)
{
    DibInfo info{};
    info.header.biSize = sizeof(qvp::BITMAPINFOHEADER);
    info.header.biWidth = width;
    info.header.biHeight = -height;  // top-down rows
    info.header.biPlanes = 1;
    info.header.biBitCount = static_cast<uint16_t>(bits);
    info.header.biCompression = qvp::BI_RGB;
    if (table != nullptr) {
        info.header.biClrUsed = table->count;
        std::copy(table->entries.begin(), table->entries.begin() + table->count, info.colors);
    }
    return info;
}

// The palette selected in the context (the default palette when none was selected).
ColorTable selected_palette(QVHDC dc)
{
    ColorTable table;
    auto palette = qvp::AsHandle<qvp::HPALETTE>(qvp::GetCurrentObject(dc, qvp::OBJ_PAL));
    qvp::PALETTEENTRY entries[256];
    const uint32_t n = palette != nullptr ? qvp::GetPaletteEntries(palette, 0, 256, entries) : 0;
    for (uint32_t i = 0; i < n; ++i)
        table.add(entries[i].peRed, entries[i].peGreen, entries[i].peBlue);
    // Keeps one black entry when there is no palette or it is empty, so the colour matching has
    // something to choose from.
    if (table.count == 0)
        table.add(0, 0, 0);
    return table;
}

// Sends `rows` rows of `stride`-byte pixels at destination row y0, whole or as runs of
// pixels not marked in `skip` (one flag per pixel, null: none skipped).
bool send_rows(QVHDC dc, const PaintGeometry& g, int32_t y0, int32_t rows, const uint8_t* data, int32_t stride, int32_t bits,
               const ColorTable* table, const std::vector<uint8_t>* skip, uint32_t rop)
{
    const int32_t w = g.width();
    bool any_skip = false;
    // Searches just the rows of this band. The last band may be shorter, and flags beyond it can
    // still be there from the band before.
    if (skip != nullptr)
        any_skip = std::find(skip->begin(), skip->begin() + static_cast<ptrdiff_t>(w) * rows, 1) != skip->begin() + static_cast<ptrdiff_t>(w) * rows;
    if (!any_skip) {
        DibInfo info = make_info(w, rows, bits, table);
        return qvp::StretchDIBits(dc, g.area.left, y0, w, rows, 0, 0, w, rows, data, reinterpret_cast<qvp::BITMAPINFO*>(&info),
                                  qvp::DIB_RGB_COLORS, rop) != 0;
    }
    // One header describing a single row serves every run, because each call points at its own row
    // and picks its columns through the source x.
    DibInfo info = make_info(w, 1, bits, table);
    for (int32_t r = 0; r < rows; ++r) {
        const uint8_t* flags = skip->data() + static_cast<size_t>(r) * w;
        // Flags 0 0 1 1 0 0 give two calls, for columns 0 .. 1 and 4 .. 5. The variable end is
        // exclusive, so end - x is the run's width.
        for (int32_t x = 0; x < w;) {
            if (flags[x]) {
                ++x;
                continue;
            }
            int32_t end = x;
            while (end < w && !flags[end])
                ++end;
            // The row is the bitmap; the run is its columns x .. end.
            if (qvp::StretchDIBits(dc, g.area.left + x, y0 + r, end - x, 1, x, 0, end - x, 1, data + static_cast<size_t>(r) * stride,
                                   reinterpret_cast<qvp::BITMAPINFO*>(&info), qvp::DIB_RGB_COLORS, rop) == 0)
                return false;
            x = end;
        }
    }
    return true;
}

}  // namespace

// Answers QV_SUCCESS once every band has been sent. At the first failure it stops with QV_FAILURE,
// and bands already sent stay on the device.
int32_t write_painting(QVHDC dc, int32_t device_bits, const PaintGeometry& g, const PixelSampler& sampler, uint32_t rop)
{
    const int32_t w = g.width(), h = g.height();
    const bool palette_device = device_bits <= 8;
    const int32_t band = std::min(h, kBandRows);
    std::vector<uint32_t> shown(static_cast<size_t>(w) * band);
    std::vector<uint8_t> skip(static_cast<size_t>(w) * band);
    std::vector<uint8_t> indexes, rgb;
    ColorTable table;
    std::unique_ptr<NearestColor> nearest;
    std::unique_ptr<Ditherer> diffuser;
    const bool ordered = (display_mode() & QV_DISPMODE_ORDERED_DITHER) != 0;
    // Rows of a device-independent bitmap start on 4-byte boundaries: a width of 10 needs 12 bytes
    // of indexes. The 32-bit rows meet this without padding.
    int32_t index_stride = (w + 3) & ~3;
    int32_t spread = 0;
    if (palette_device) {
        table = selected_palette(dc);
        indexes.resize(static_cast<size_t>(index_stride) * band);
        if (ordered) {
            nearest = std::make_unique<NearestColor>(table);
            // The fewer colours the palette has, the further apart they lie and the stronger the
            // dither must be. The cube root estimates the levels per channel: 256 colours give
            // about 6.35 and a spread of 40, 8 colours give 2 and a spread of 127.
            spread = std::max(8, static_cast<int32_t>(255 / std::max(1.0, std::cbrt(static_cast<double>(table.count)))));
        } else {
            // Created once for the whole painting, not per band, because Floyd diffusion carries
            // errors into the next row. A new one for each band would break the pattern at the
            // band edges.
            diffuser = std::make_unique<Ditherer>(DitherMethod::Floyd, table, w);
            rgb.resize(static_cast<size_t>(w) * 3);
        }
    }
    for (int32_t y0 = 0; y0 < h; y0 += band) {
        const int32_t rows = std::min(band, h - y0);
        bool any_skip = false;
        for (int32_t r = 0; r < rows; ++r) {
            uint32_t* line = shown.data() + static_cast<size_t>(r) * w;
            sampler.sample_row(y0 + r, line);
            // When the sampler cannot skip, the flags are never filled in; any_skip stays false
            // and send_rows is given no flags.
            if (sampler.may_skip()) {
                uint8_t* flags = skip.data() + static_cast<size_t>(r) * w;
                for (int32_t x = 0; x < w; ++x) {
                    flags[x] = (line[x] & kSkip) != 0;
                    any_skip |= flags[x] != 0;
                }
            }
            if (!palette_device)
                continue;
            uint8_t* out = indexes.data() + static_cast<size_t>(r) * index_stride;
            if (ordered) {
                // The threshold is chosen by device position, not by position in the band, so the
                // pattern runs on without a seam from band to band.
                const int32_t dy = g.area.top + y0 + r;
                for (int32_t x = 0; x < w; ++x) {
                    // Turns thresholds 0 .. 63 into an offset centred near zero. With a spread of
                    // 40, threshold 0 gives -20, 32 gives 0 and 63 gives 19. The same offset goes
                    // to all three channels, and the clamp keeps each in 0 .. 255.
                    const int32_t t = ((2 * kBayer[dy & 7][(g.area.left + x) & 7] + 1) * spread) / 128 - spread / 2;
                    const uint32_t c = line[x];
                    out[x] = nearest->find(std::clamp(static_cast<int32_t>(c >> 16 & 0xFF) + t, 0, 255),
                                           std::clamp(static_cast<int32_t>(c >> 8 & 0xFF) + t, 0, 255),
                                           std::clamp(static_cast<int32_t>(c & 0xFF) + t, 0, 255));
                }
            } else {
                // Unpacks the row into red, green and blue bytes for the ditherer. Skipped pixels
                // are mapped as well, so indexes and flags keep the same columns.
                for (int32_t x = 0; x < w; ++x) {
                    rgb[3 * x] = static_cast<uint8_t>(line[x] >> 16), rgb[3 * x + 1] = static_cast<uint8_t>(line[x] >> 8),
                            rgb[3 * x + 2] = static_cast<uint8_t>(line[x]);
                }
                diffuser->map_row(rgb.data(), y0 + r, out);
            }
        }
        // The flags go along only when this band has a marked pixel, which spares send_rows the
        // search in other bands.
        const bool sent = palette_device
                              ? send_rows(dc, g, g.area.top + y0, rows, indexes.data(), index_stride, 8, &table, any_skip ? &skip : nullptr, rop)
                              : send_rows(dc, g, g.area.top + y0, rows, reinterpret_cast<const uint8_t*>(shown.data()), w * 4, 32,
                                          nullptr, any_skip ? &skip : nullptr, rop);
        if (!sent)
            return QV_FAILURE;
    }
    return QV_SUCCESS;
}

}  // namespace qvt
