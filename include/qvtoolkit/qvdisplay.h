/* The display library: painting bitmaps into device contexts, palettes for painting,
 * regions, display-time gamma, brightness and background colour, window-level tables.
 * C11 and C++ callers alike.
 *
 * Sections: painting; display mode; paint palette; regions; display adjustments;
 * window level.
 *
 * Every function answers QV_SUCCESS (1) or a negative QV_ERR_* code (qvbitmap.h) unless its
 * comment says otherwise; QV_ERR_BAD_HANDLE names a device context, palette or region
 * handle that names nothing. */
#ifndef QVTOOLKIT_QVDISPLAY_H
#define QVTOOLKIT_QVDISPLAY_H

#include "qvtoolkit/qvbitmap.h"
#include "qvplatform/qvp_export.h"

#ifdef __cplusplus
extern "C" {
#endif
QVP_EXPORT_BEGIN

/* ---- Painting ---------------------------------------------------------------------- */

/* Paints part of a bitmap into a device context.
 *   src       stored-pixel rectangle to show (0: the whole bitmap); its corners may come in
 *             any order (as a perspective conversion leaves them)
 *   src_clip  stored-pixel rectangle outside which nothing of the source is shown (0: none)
 *   dst       destination rectangle in the context's coordinates (corners in any order, no
 *             mirroring), required; the source,
 *             turned by the view perspective, is stretched onto it. Each destination pixel
 *             shows the source pixel under its centre (the colour-on-colour rule: no
 *             averaging), so a 4000 x 3000 picture fitted into a viewer costs only the
 *             viewer's pixels.
 *   dst_clip  destination rectangle outside which nothing is painted (0: none); the
 *             context's own clip region applies as well
 *   rop       raster operation, normally SRCCOPY (0x00CC0020)
 * Shown colours: palette and grey bitmaps through their palette or levels; 12- and 16-bit
 * grey through the bitmap's window-level table when one is attached
 * (qvdsp_apply_wl_table, mode 0), else scaled from its value range to 0..255; the display
 * gamma and brightness (below) applied. On contexts of 8 bits per pixel or fewer the colours
 * are dithered to the palette selected in the context (see QV_DISPMODE_ORDERED_DITHER). */
int32_t qvdsp_paint(QVHDC dc, const QvBitmap* bmp, const QVRECT* src, const QVRECT* src_clip,
                    const QVRECT* dst, const QVRECT* dst_clip, uint32_t rop);
/* The same, painting only the pixels of the bitmap's region (all of them without one). */
int32_t qvdsp_paint_region(QVHDC dc, const QvBitmap* bmp, const QVRECT* src,
                           const QVRECT* src_clip, const QVRECT* dst, const QVRECT* dst_clip,
                           uint32_t rop);

/* ---- Display mode ------------------------------------------------------------------ */

/* Process-wide switches for later painting; both are off at start. */
#define QV_DISPMODE_ORDERED_DITHER 0x0010 /* on palette contexts, dither with an 8x8 ordered
    matrix anchored to device pixels (stable when scrolled or painted in parts); off:
    Floyd-Steinberg error diffusion within each painting */
#define QV_DISPMODE_FAVOR_BLACK    0x0200 /* when a 1-bit bitmap is shrunk, a destination pixel
    is the darker colour when any source pixel it covers is (thin lines survive); off: the
    pixel under its centre */
/* Sets the bits of `mask` to those of `values`; unknown bits are refused. */
int32_t qvdsp_set_display_mode(uint32_t mask, uint32_t values);
uint32_t qvdsp_get_display_mode(void);

/* ---- Paint palette ----------------------------------------------------------------- */

/* A new logical palette (owned by the caller) to select and realise before painting `bmp`
 * into `dc`: the colour table (display adjustments applied) of a palette bitmap; the grey
 * levels of a 1-8 bit grey bitmap; for 12/16-bit grey 256 colours evenly taken from its
 * window-level table, or 256 greys; for colour bitmaps on contexts of 8 bits per pixel or
 * fewer the 20 static colours around a colour cube and greys. 0 for colour bitmaps on deeper
 * contexts (none is needed), bad bitmaps or contexts. */
QVHPALETTE qvdsp_create_paint_palette(QVHDC dc, const QvBitmap* bmp);

/* ---- Regions ------------------------------------------------------------------------ */

/* A bitmap's region is a set of its pixels, kept with the bitmap (copies carry it; a
 * rectangle copy cuts it). At this interface regions are in displayed-picture coordinates
 * (the view perspective applied), mapped by a transform to the caller's coordinates:
 *   caller = displayed * scale / divisor + offset, per axis.
 * A null transform is the identity. Scales and divisors must be positive. */
typedef struct QvRegionTransform {
    int32_t x_scale, x_divisor;
    int32_t y_scale, y_divisor;
    int32_t x_offset, y_offset;
} QvRegionTransform;

/* 1 when the bitmap has a region (possibly empty), else 0 (also for bad records). */
int32_t qvdsp_has_region(const QvBitmap* bmp);
/* Bounding rectangle of the region's pixels (empty 0,0,0,0 for an empty region), or of the
 * whole displayed picture when the bitmap has no region; transformed. */
int32_t qvdsp_get_region_bounds(const QvBitmap* bmp, const QvRegionTransform* transform,
                                QVRECT* bounds);
/* A new region object (owned by the caller) of the bitmap's region, transformed. A bitmap
 * without a region answers QV_FAILURE and sets *region to 0. */
int32_t qvdsp_get_region(const QvBitmap* bmp, const QvRegionTransform* transform,
                         QVHRGN* region);

#define QV_RGN_AND  1 /* keep the pixels in both */
#define QV_RGN_OR   2 /* add the region's pixels */
#define QV_RGN_XOR  3 /* pixels in exactly one of them */
#define QV_RGN_DIFF 4 /* and-not: remove the region's pixels */
#define QV_RGN_SET  5 /* replace (0 means the same); a null region removes the bitmap's region */
/* Combines the bitmap's region with `region` (caller coordinates, mapped back through the
 * transform; a pixel belongs when its centre lies inside). Without a region the bitmap
 * counts as having an empty one. Pixels outside the bitmap are ignored. */
int32_t qvdsp_set_region(QvBitmap* bmp, const QvRegionTransform* transform, QVHRGN region,
                         int32_t mode);

/* ---- Display adjustments (kept with the bitmap, applied only when painting) ----------- */

/* Display gamma, 100 = 1.0 (10 .. 1000): shown level = 255 * (level / 255) ^ (100 / gamma),
 * so values above 100 lighten the midtones. */
int32_t qvdsp_set_display_gamma(QvBitmap* bmp, int32_t gamma);
/* Display brightness -1000 .. 1000, 0 unchanged: negative values scale levels towards black
 * (-1000 black), positive ones towards white (1000 white): level + (255 - level) * v / 1000.
 * Applied after the gamma. */
int32_t qvdsp_set_display_brightness(QvBitmap* bmp, int32_t brightness);

/* Background colour of a picture: pixels of exactly this colour (as shown before
 * adjustments) are treated by `mode`, a combination of: */
#define QV_BKMODE_TRANSPARENT   0x1 /* not painted at all */
#define QV_BKMODE_NO_BRIGHTNESS 0x2 /* painted without the display brightness */
#define QV_BKMODE_NO_GAMMA      0x4 /* painted without the display gamma */
/* Mode 6 thus keeps a picture's background unchanged while its content is shown brighter
 * or darker; mode 0 forgets the background colour. */
int32_t qvdsp_background_color(QvBitmap* bmp, QVCOLORREF color, int32_t mode);

/* ---- Window level ------------------------------------------------------------------ */

/* Fills `length` colour entries (bytes blue, green, red, 0) of `table` for a window
 * low .. high of grey values (low < high) in the value range min .. max.
 *   Entry i is the colour of value i, or of value min + i when flags has
 *   QV_WL_SIGNED (0x100, the table of a signed image starts at its minimum).
 *   Inside the window a ramp runs from `start` (at low) to `end` (at high); its shape,
 *   with t = (value - low) / (high - low) and f = factor:
 *     QV_WL_LINEAR      0x10  t (the factor is ignored)
 *     QV_WL_EXPONENTIAL 0x20  (e^(k t) - 1) / (e^k - 1), k = f / 100 (f -1000 .. 1000;
 *                             positive f holds the dark end longer, negative f the light)
 *     QV_WL_LOGARITHMIC 0x30  ln(1 + c t) / ln(1 + c), c = f / 10 (f 0 .. 1000)
 *     QV_WL_SIGMOID     0x40  a logistic curve of steepness k = f / 100 through the window's
 *                             middle, scaled to run from 0 to 1 (f > 0 steepens the middle,
 *                             f < 0 flattens it: the inverse curve); f = 0 is linear
 *   Range choice (flags bits 0-3):
 *     QV_WL_RANGE_CLAMP  1  below the window the start colour, above it the end colour
 *     QV_WL_RANGE_WINDOW 2  outside the window black, so only the window's values show
 * Every shape rises monotonically from start to end. Entries for values outside min .. max
 * take the colour of the nearer end. The table depends on the values alone: low_bit and
 * high_bit are accepted whatever they hold (they describe the pixels, see
 * qvdsp_apply_wl_table). With high <= low the ramp is a step at high. A factor outside the
 * mode's range, an unknown mode or range choice: QV_ERR_INV_PARAMETER. */
#define QV_WL_SIGNED       0x100
#define QV_WL_RANGE_CLAMP  0x01
#define QV_WL_RANGE_WINDOW 0x02
#define QV_WL_LINEAR       0x10
#define QV_WL_EXPONENTIAL  0x20
#define QV_WL_LOGARITHMIC  0x30
#define QV_WL_SIGMOID      0x40
int32_t qvdsp_fill_wl_table(uint32_t* table, uint32_t length, QVCOLORREF start, QVCOLORREF end,
                            int32_t low, int32_t high, int32_t low_bit, int32_t high_bit,
                            int32_t min_value, int32_t max_value, int32_t factor, uint32_t flags);

/* Uses a window-level table with a 12- or 16-bit grey bitmap. A pixel's table index is
 * its value's bits low_bit .. high_bit (for a signed bitmap the value minus the bitmap's
 * minimum, so that the table starts at the minimum), clamped to the table.
 *   mode QV_WL_ATTACH (0): a copy of the table is kept with the bitmap and used when it
 *     is painted; the pixels stay as they are (the dialog's working copy).
 *   mode QV_WL_CONVERT (1): the bitmap becomes 24-bit colour (QV_ORDER_BGR) through the
 *     table, in place, with progress; a stop leaves it unchanged.
 * QV_ERR_BAD_FORMAT for other depths. */
#define QV_WL_ATTACH  0
#define QV_WL_CONVERT 1
int32_t qvdsp_apply_wl_table(QvBitmap* bmp, int32_t low_bit, int32_t high_bit,
                             const uint32_t* table, uint32_t length, int32_t mode);

QVP_EXPORT_END
#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* QVTOOLKIT_QVDISPLAY_H */
