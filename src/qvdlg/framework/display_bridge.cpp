#include "qvdlg/framework/display_bridge.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/gdi/blit.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_defs.h"
#include "platform/gdi/palette.h"
#include "platform/gdi/region.h"
#include "qvtoolkit/qvkernel.h"

namespace qvdlg::display {

namespace {

uint32_t g_mode = 0;  // the display library's one mode word

bool Usable(const QvBitmap* bmp) { return bmp && (bmp->flags & QV_FLAG_ALLOCATED) && qvk_check_bitmap(bmp); }

// A DIB header (with room for 256 colours) describing the kernel's rows as they are.
struct DibInfo {
    qvp::BITMAPINFOHEADER header{};
    qvp::RGBQUAD colors[256]{};
    const qvp::BITMAPINFO* info() const { return reinterpret_cast<const qvp::BITMAPINFO*>(this); }
};

void FillHeader(DibInfo& dib, int width, int height, int bpp)
{
    dib.header.biSize = sizeof(qvp::BITMAPINFOHEADER);
    dib.header.biWidth = width;
    dib.header.biHeight = -height;  // kernel rows are top-down
    dib.header.biPlanes = 1;
    dib.header.biBitCount = static_cast<qvp::WORD>(bpp);
    dib.header.biCompression = qvp::BI_RGB;
}

// Formats whose stored rows a DIB can describe directly: palette/grey 1, 4, 8 bits and BGR 24/32.
bool DirectFormat(const QvBitmap& bmp)
{
    switch (bmp.bits_per_pixel) {
    case 1: case 4: case 8: return true;
    case 24: case 32: return bmp.order == QV_ORDER_BGR;
    default: return false;
    }
}

void FillColorTable(const QvBitmap& bmp, DibInfo& dib)
{
    const uint32_t count = 1u << bmp.bits_per_pixel;
    if (bmp.order == QV_ORDER_GRAY) {
        for (uint32_t i = 0; i < count; ++i) {
            const auto level = static_cast<qvp::BYTE>(i * 255 / (count - 1));
            dib.colors[i] = {level, level, level, 0};
        }
    } else {
        QVRGBQUAD entries[256]{};
        qvk_get_palette_entries(&bmp, entries, count, nullptr);
        static_assert(sizeof(QVRGBQUAD) == sizeof(qvp::RGBQUAD));
        std::memcpy(dib.colors, entries, count * sizeof(QVRGBQUAD));
    }
    dib.header.biClrUsed = count;
}

// Every other format: the source rectangle of the displayed picture converted pixel by pixel
// into 32-bit BGRX through the kernel's reader (which applies the view perspective).
std::vector<uint32_t> ConvertDisplayed(const QvBitmap& bmp, const qvp::RECT& r)
{
    const int w = r.right - r.left, h = r.bottom - r.top;
    std::vector<uint32_t> out(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // One displayed pixel as a degenerate point pair mapped into stored pixels.
            int32_t pt[4] = {r.left + x, r.top + y, r.left + x + 1, r.top + y + 1};
            qvk_convert_rect(&bmp, QV_RECT_TO_BITMAP, pt);
            const int sx = std::min(pt[0], pt[2]), sy = std::min(pt[1], pt[3]);
            QVCOLORREF c = 0;
            qvk_get_pixel(&bmp, sy, sx, &c, nullptr);
            out[static_cast<size_t>(y) * w + x] = ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
        }
    }
    return out;
}

qvp::RECT Normalised(const qvp::RECT& r)
{
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
            std::max(r.top, r.bottom)};
}

}  // namespace

uint32_t SetDisplayMode(uint32_t mask, uint32_t values)
{
    const uint32_t old = g_mode;
    g_mode = (g_mode & ~mask) | (values & mask);
    return old;
}

uint32_t DisplayMode() { return g_mode; }

qvp::HPALETTE PaintPalette(qvp::HDC dc, const QvBitmap* bmp)
{
    if (!Usable(bmp))
        return nullptr;
    if (bmp->bits_per_pixel <= 8)
        return qvk_bitmap_palette(bmp);
    // Deep bitmaps need a palette only on a palette device.
    if (dc && (qvp::GetDeviceCaps(dc, qvp::RASTERCAPS) & qvp::RC_PALETTE))
        return qvp::CreateHalftonePalette(dc);
    return nullptr;
}

int32_t Paint(qvp::HDC dc, const QvBitmap* bmp, const qvp::RECT* src, const qvp::RECT* src_clip,
              const qvp::RECT* dst, const qvp::RECT* dst_clip, uint32_t rop)
{
    if (!Usable(bmp))
        return QV_ERR_NO_BITMAP;
    if (!dc || !dst)
        return QV_ERR_INV_PARAMETER;
    const QvBitmap& b = *bmp;
    // Stored-pixel source, limited to the clip; the destination shrinks in proportion.
    qvp::RECT s = src ? Normalised(*src) : qvp::RECT{0, 0, b.width, b.height};
    qvp::RECT d = *dst;
    if (src_clip) {
        const qvp::RECT c = Normalised(*src_clip);
        const qvp::RECT cut{std::max(s.left, c.left), std::max(s.top, c.top), std::min(s.right, c.right),
                            std::min(s.bottom, c.bottom)};
        if (cut.right <= cut.left || cut.bottom <= cut.top)
            return QV_SUCCESS;
        const int sw = s.right - s.left, sh = s.bottom - s.top, dw = d.right - d.left, dh = d.bottom - d.top;
        d = {d.left + (cut.left - s.left) * dw / sw, d.top + (cut.top - s.top) * dh / sh,
             d.left + (cut.right - s.left) * dw / sw, d.top + (cut.bottom - s.top) * dh / sh};
        s = cut;
    }
    if (s.right <= s.left || s.bottom <= s.top)
        return QV_ERR_BAD_RECT;

    const int saved = qvp::SaveDC(dc);
    if (dst_clip)
        qvp::IntersectClipRect(dc, dst_clip->left, dst_clip->top, dst_clip->right, dst_clip->bottom);
    qvp::SetStretchBltMode(dc, qvp::COLORONCOLOR);
    DibInfo dib;
    int lines = 0;
    const int dw = d.right - d.left, dh = d.bottom - d.top;
    if (b.view_perspective <= 1 && DirectFormat(b)) {
        void* row0 = nullptr;
        qvk_get_row_address(&b, 0, &row0);
        FillHeader(dib, b.width, b.height, b.bits_per_pixel);
        if (b.bits_per_pixel <= 8)
            FillColorTable(b, dib);
        lines = qvp::StretchDIBits(dc, d.left, d.top, dw, dh, s.left, s.top, s.right - s.left, s.bottom - s.top,
                                   row0, dib.info(), qvp::DIB_RGB_COLORS, rop);
    } else {
        // Back to displayed coordinates: the converter reads through the perspective.
        int32_t r[4] = {s.left, s.top, s.right, s.bottom};
        qvk_convert_rect(&b, QV_RECT_TO_DISPLAY, r);
        const qvp::RECT shown = Normalised(qvp::RECT{r[0], r[1], r[2], r[3]});
        const std::vector<uint32_t> pixels = ConvertDisplayed(b, shown);
        FillHeader(dib, shown.right - shown.left, shown.bottom - shown.top, 32);
        lines = qvp::StretchDIBits(dc, d.left, d.top, dw, dh, 0, 0, shown.right - shown.left,
                                   shown.bottom - shown.top, pixels.data(), dib.info(), qvp::DIB_RGB_COLORS, rop);
    }
    qvp::RestoreDC(dc, saved);
    return lines > 0 ? QV_SUCCESS : QV_FAILURE;
}

int32_t PaintRegion(qvp::HDC dc, const QvBitmap* bmp, const qvp::RECT* src, const qvp::RECT* src_clip,
                    const qvp::RECT* dst, const qvp::RECT* dst_clip, uint32_t rop)
{
    // The region mask belongs to the display library; until it lands the whole rectangle is
    // painted (the viewer frames the picture either way).
    return Paint(dc, bmp, src, src_clip, dst, dst_clip, rop);
}

int32_t HasRegion(const QvBitmap* bmp) { return Usable(bmp) && bmp->region != 0; }

int32_t RegionBounds(const QvBitmap* bmp, const void* transform, qvp::RECT* bounds)
{
    (void)transform;
    if (!Usable(bmp) || !bounds)
        return QV_ERR_INV_PARAMETER;
    const bool turned = bmp->view_perspective >= 5;
    *bounds = {0, 0, turned ? bmp->height : bmp->width, turned ? bmp->width : bmp->height};
    return QV_SUCCESS;
}

}  // namespace qvdlg::display
