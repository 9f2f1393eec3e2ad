/* The image-processing library: every colour operation the dialogs configure, and the two
 * table builders of the remapping curves. C11 and C++ callers alike.
 *
 * Sections: conventions; single-value adjustments; channel weights; planes and gamma;
 * intensity detect; local histogram; halftone; remapping; table builders.
 *
 * ---- Conventions ----------------------------------------------------------------------
 * Every operation takes the bitmap record first, works in place and answers QV_SUCCESS (1)
 * or a negative code:
 *   QV_ERR_INV_PARAMETER  a value out of its documented range, a null table or record
 *   QV_ERR_NO_BITMAP      the bitmap is missing, not allocated or not a record of the kernel
 *   QV_ERR_BAD_SIZE       a record-size argument or field is wrong, or a table is shorter
 *                         than the bitmap's channel depth needs
 *   QV_ERR_BAD_FORMAT     the pixel format is not one of qvbitmap.h's (or not accepted here)
 *   QV_ERR_NO_MEMORY      working memory could not be had
 *   QV_ERR_USER_ABORT     the status callback (qvk_set_status_callback2) answered -100
 * Arguments are checked before any pixel is touched; a failing check changes nothing.
 *
 * Progress and stopping. Long work calls the installed status callback on the calling
 * thread about every 1 % of the rows and once with 100 at the end. A stopped operation
 * answers QV_ERR_USER_ABORT and leaves the rows it finished processed and the others as
 * they were, in the bitmap's own format; an operation that first measures the image
 * (histogram contrast, local histogram) leaves the image untouched when stopped while
 * measuring; a palette operation is done at once or not at all. Callers that must not
 * show a half-processed picture work on a copy.
 *
 * Channel values. M is the largest value of one channel: 255 for palette entries, 24/32-bit
 * colour and 5-6-5 colour (worked on at 8 bits per channel: 5 and 6 bits widened by bit
 * replication and narrowed back with rounding, so an identity stays exact); 2^bpp - 1 for
 * 1-8 bit grey; 4095 for 12-bit and 65535 for 16-bit grey and 48/64-bit colour. Signed
 * 12/16-bit grey is worked on offset by half the range (-32768 -> 0, 0 -> 32768,
 * 32767 -> 65535; 12 bits: -2048 -> 0) and stored back signed. Values are worked on at full
 * precision (tables of 4096 / 65536 entries) and rounded to the nearest integer.
 *
 * Formats. Point operations (every operation but local histogram and halftone) change the
 * palette entries of 1-8 bit palette bitmaps and leave the indexes; local histogram and
 * halftone work on the colours the indexes name and write back the index of the nearest
 * palette entry (squared RGB distance). A grey bitmap (colour order QV_ORDER_GRAY) is
 * treated as a colour image with equal red, green and blue; where an operation makes the
 * channels differ, the grey stored is their BT.601 luminance (0.299 R + 0.587 G + 0.114 B),
 * so hue and saturation leave grey images unchanged. The fourth channel of 32/64-bit
 * pixels is never changed. Grey weights below are BT.601 as well. */
#ifndef QVTOOLKIT_QVPROCESS_H
#define QVTOOLKIT_QVPROCESS_H

#include "qvtoolkit/qvbitmap.h"
#include "qvtoolkit/qvkernel.h"
#include "qvplatform/qvp_export.h"

#ifdef __cplusplus
extern "C" {
#endif
QVP_EXPORT_BEGIN

/* ---- Single-value adjustments ----------------------------------------------------- */

/* Brightness, value -1000 .. 1000. Every channel value x moves toward M (value > 0) or
 * toward 0 (value < 0) by value/1000 of the distance: x' = x + (M - x) * v/1000 for v >= 0,
 * x' = x * (1000 + v)/1000 for v < 0. 0 unchanged, +1000 white, -1000 black; monotonic;
 * equal scaling of the channels toward white or black keeps every pixel's hue. */
int32_t qvip_brightness(QvBitmap* bmp, int32_t value);

/* Contrast, value -1000 .. 1000, around the middle m = M/2 of the range:
 * x' = m + (x - m) * k with k = (1000 + v)/1000 for v <= 0 and k = 1000/(1000 - v) for
 * v > 0, clamped to 0 .. M. 0 unchanged, -1000 flat mid grey (m rounded), +1000 a hard
 * threshold at the middle (x > m -> M, x < m -> 0). */
int32_t qvip_contrast(QvBitmap* bmp, int32_t value);

/* Hue, degrees -180 .. 180: every pixel's hue (the hexcone hue of HSV and HSL) is rotated
 * by that many degrees, red toward yellow for positive values. A pixel's largest and
 * smallest channel stay as they are, so HSV saturation and value and HSL saturation and
 * lightness are kept; only the middle channel and the channels' roles change. 0 and
 * grey pixels unchanged; +180 and -180 give the complementary hue. */
int32_t qvip_hue(QvBitmap* bmp, int32_t degrees);

/* Saturation, value -1000 .. 1000: every channel moves away from (v > 0) or toward (v < 0)
 * the pixel's HSL lightness L = (max + min)/2 by the factor k = 1 + v/1000:
 * x' = L + (x - L) * k; where that would leave 0 .. M, k is reduced for that pixel to the
 * largest that fits (HSL saturation clamped at full), so hue and lightness are kept.
 * 0 unchanged, -1000 grey (every channel L), +1000 twice the saturation, clamped. */
int32_t qvip_saturation(QvBitmap* bmp, int32_t value);

/* Solarize, threshold 0 .. 255 (scaled to the depth: t * M / 255): every channel value
 * above the threshold is inverted (x' = M - x), the others stay. 255 unchanged; 0 inverts
 * every value but 0. */
int32_t qvip_solarize(QvBitmap* bmp, int32_t threshold);

/* Posterize, levels 2 .. 64 per channel: the range is cut into that many equal bins
 * (bin k = floor(x * n / (M + 1))) and bin k takes level round(k * M / (n - 1)), so the
 * levels are evenly spread and 0 and M are kept. 2 gives 0 or M. */
int32_t qvip_posterize(QvBitmap* bmp, int32_t levels);

/* Histogram contrast, value -1000 .. 1000. The range [lo, hi] of the image is found from
 * one histogram of all its red, green and blue values (grey: its levels; palette: the
 * colours of the pixels): lo and hi are the values below and above which 0.5 % of the
 * samples lie. With a = |v| / 1000, every channel value goes through one straight line:
 * v > 0 stretches [lo, hi] toward [0, M]: lo -> lo * (1 - a), hi -> hi + (M - hi) * a
 * (+1000 maps lo to 0 and hi to M, clamping beyond); v < 0 compresses it toward its middle
 * c = (lo + hi)/2: lo -> lo + (c - lo) * a, hi -> hi - (hi - c) * a (-1000 gives flat c).
 * 0, and an image of one value, unchanged. Same line for all channels: no colour cast. */
int32_t qvip_histo_contrast(QvBitmap* bmp, int32_t value);

/* ---- Channel weights ------------------------------------------------------------------ */

/* Weight record of balance colours: 28 bytes, packed. */
#pragma pack(push, 4)
typedef struct QvChannelWeights {
    uint32_t size; /* 28 */
    double red;    /* fraction: 0.5 = 50 % */
    double green;
    double blue;
} QvChannelWeights;
#pragma pack(pop)
#define QV_CHANNEL_WEIGHTS_SIZE 28
#ifdef __cplusplus
static_assert(sizeof(QvChannelWeights) == QV_CHANNEL_WEIGHTS_SIZE, "weight record is 28 bytes");
#else
_Static_assert(sizeof(QvChannelWeights) == QV_CHANNEL_WEIGHTS_SIZE, "weight record is 28 bytes");
#endif

/* Balance colours, a channel mixer: each output channel is the weighted sum of the input's
 * red, green and blue with the factors of its record (red' = red->red * R + red->green * G
 * + red->blue * B, and so on), clamped to 0 .. M. Identity: red (1, 0, 0), green (0, 1, 0),
 * blue (0, 0, 1). Factors must be finite and within -10 .. 10 (the dialogs give 0 .. 1);
 * each record's size must be 28 (QV_ERR_BAD_SIZE). */
int32_t qvip_balance_colors(QvBitmap* bmp, const QvChannelWeights* red,
                            const QvChannelWeights* green, const QvChannelWeights* blue);

/* Grey scale: grey = (r * R + g * G + b * B) / 1000, weights in thousandths, each 0 .. 1000,
 * adding up to 1000 (else QV_ERR_INV_PARAMETER). The grey is written to every channel; the
 * format is kept (palette bitmaps get grey palette entries; grey bitmaps are unchanged). */
int32_t qvip_gray_scale(QvBitmap* bmp, int32_t red, int32_t green, int32_t blue);

/* Coloured grey: the grey of qvip_gray_scale with the colour weights (same rules), then
 * each channel moved from that grey toward its original value by its grey weight
 * (-1000 .. 1000): x' = grey + (x - grey) * w / 1000, clamped. 1000 keeps the channel,
 * 0 makes it grey, -1000 moves it as far beyond the grey on the other side. Grey weights
 * 1000, 1000, 1000 leave the image unchanged; 0, 0, 0 is qvip_gray_scale. */
int32_t qvip_colored_gray(QvBitmap* bmp, int32_t red, int32_t green, int32_t blue,
                          int32_t grey_red, int32_t grey_green, int32_t grey_blue);

/* ---- Planes and gamma ----------------------------------------------------------------- */

/* Channel split: makes planes[0], planes[1], planes[2] new grey bitmaps holding the source's
 * blue, green and red channel (in that order), each the source's size and perspective:
 * 8-bit grey planes for palette, 1-8 bit grey, 5-6-5 (widened to 8 bits) and 24/32-bit
 * sources; 16-bit unsigned grey planes for 48/64-bit sources; planes of the source's own
 * bits (12 or 16, signedness kept) for 12/16-bit grey sources, whose three planes are equal.
 * Every format of qvbitmap.h is accepted. size must be 164 and flags 0. The plane records
 * are overwritten without being released (pass empty records); on any failure or stop
 * they are left empty. The caller frees the planes (qvk_free_bitmap). */
int32_t qvip_split_channels(QvBitmap planes[3], const QvBitmap* src, uint32_t size,
                            uint32_t flags);

/* Plane gamma, gamma 10 .. 500 (= gamma x 100) on any bitmap, every channel:
 * x' = M * (x / M)^(100 / gamma). 100 unchanged; above 100 brightens, below darkens;
 * 0 and M stay. */
int32_t qvip_plane_gamma(QvBitmap* plane, int32_t gamma);

/* Channel gamma: qvip_plane_gamma's curve with one gamma per channel (10 .. 500 each), in
 * place and in one pass over any bitmap. On 24-bit and 48-bit colour every pixel ends as
 * split, plane gamma and merge would leave it, without the planes' memory. */
int32_t qvip_channel_gamma(QvBitmap* bmp, int32_t red, int32_t green, int32_t blue);

/* Channel merge: makes `result` a new colour bitmap (colour order BGR) from three planes
 * given blue, green, red as qvip_split_channels makes them: 24 bits for 8-bit planes,
 * 48 bits for 12/16-bit planes (12-bit values widened to 16 bits, signed planes offset by
 * half the range). The planes must be allocated grey bitmaps of one size and depth
 * (QV_ERR_BAD_FORMAT otherwise). result is overwritten without being released; it takes the
 * first plane's perspective. size must be 164 and flags 0. On failure it is left empty. */
int32_t qvip_merge_channels(QvBitmap* result, const QvBitmap planes[3], uint32_t size,
                            uint32_t flags);

/* ---- Intensity detect ----------------------------------------------------------------- */

#define QV_DETECT_RED   0x001u
#define QV_DETECT_GREEN 0x010u
#define QV_DETECT_BLUE  0x100u

/* Intensity detect, low and high 0 .. 255 (scaled to the depth: b * M / 255), both ends in
 * the band. When low > high the band is what lies outside high .. low: values >= low or
 * <= high (so 200, 100 selects the dark and the bright values).
 * channels 0: a pixel whose intensity (BT.601 luminance) lies in the band becomes white,
 * every other pixel black (colours in_color and out_color are not used).
 * channels any of QV_DETECT_RED/GREEN/BLUE: for each chosen channel, a value inside the
 * band takes that channel of in_color (0x00BBGGRR, scaled to the depth), a value outside
 * takes that channel of out_color; the other channels stay. Other bits:
 * QV_ERR_INV_PARAMETER. */
int32_t qvip_intensity_detect(QvBitmap* bmp, int32_t low, int32_t high, QVCOLORREF in_color,
                              QVCOLORREF out_color, uint32_t channels);

/* ---- Local histogram ------------------------------------------------------------------ */

#define QV_LOCAL_LUMINANCE 1 /* equalise BT.601 luminance; every channel shifted by its change */
#define QV_LOCAL_VALUE     2 /* equalise HSV value max(R,G,B); channels scaled, hue and saturation kept */
#define QV_LOCAL_CHANNELS  4 /* equalise red, green and blue each on its own */

/* Local histogram equalisation, contrast limited (CLAHE-style; K. Zuiderveld, "Contrast
 * limited adaptive histogram equalization", Graphics Gems IV, 1994). The image is cut into
 * windows of width x height pixels (>= 1 each; the last ones cut at the border). Each
 * window's histogram (256 bins of the equalised quantity) is taken over the window grown by
 * x_extension and y_extension pixels on each side (>= 0; neighbouring windows overlap by
 * them), clipped at a limit of (10 - smooth) times the mean bin count (smooth 0 .. 9; the
 * clipped excess spread evenly over all bins), and cumulated into a mapping to 0 .. M. A
 * pixel takes the bilinear blend of the mappings of the four windows whose centres surround
 * it. smooth 0 equalises strongly, 9 (limit = the mean: a flat histogram) nearly keeps the
 * image. Bigger smooth values than the window's smaller side minus 1 are refused, as the
 * dialog does. When the windows would number more than 1024, they are enlarged evenly until
 * they do not (a one-pixel window on a large image would otherwise need a histogram per
 * pixel). Depths with fewer than 256 levels use one bin per level. Images whose windows
 * hold few distinct levels (palette and 5-6-5 bitmaps, posterized pictures) fill few bins,
 * so the limit keeps their mapping close to the identity. colour_space: QV_LOCAL_LUMINANCE,
 * QV_LOCAL_VALUE or QV_LOCAL_CHANNELS; on grey bitmaps all three equalise the grey level. */
int32_t qvip_local_histo_equalize(QvBitmap* bmp, int32_t width, int32_t height,
                                  int32_t x_extension, int32_t y_extension,
                                  int32_t colour_space, int32_t smooth);

/* ---- Halftone ------------------------------------------------------------------------- */

#define QV_HALFTONE_DOTS       0 /* rotated round-dot screen, 6-pixel cell, at the angle */
#define QV_HALFTONE_DOTS_WIDE  1 /* rotated round-dot screen, 12-pixel cell, at the angle */
#define QV_HALFTONE_SQUARE     2 /* square dots growing from the cell centre, cell = dimension */
#define QV_HALFTONE_ROUND      3 /* round dots, cell = dimension */
#define QV_HALFTONE_ELLIPSE    4 /* elliptical dots (2:1) rotated by the angle, cell = dimension */
#define QV_HALFTONE_RANDOM     5 /* random thresholds (a fixed pseudo-random pattern), grains of
                                    dimension / 2 pixels */
#define QV_HALFTONE_LINES      6 /* lines at the angle, dimension pixels apart */
#define QV_HALFTONE_PATTERNS   7 /* patterns from the bitmap list */

/* Halftone: every pixel becomes black or white in the bitmap's own format (channels 0 or M;
 * palette bitmaps: the nearest palette entries to black and to white). Types 0-6 compare
 * the pixel's intensity (BT.601, 0 .. M; on 24/32-bit pixels with the weights 77, 150, 29 in
 * 1/256) with a threshold screen tiled over the image: a
 * pixel is white when its intensity is above the threshold at its position; the screen's
 * thresholds are spread evenly over the range, so a flat grey of g/M makes about g/M of
 * the pixels white. angle: hundredths of a degree, -36000 .. 36000, used by types 0, 1, 4
 * and 6 (counter-clockwise). dimension 2 .. 100, used by types 2-7 (types 0 and 1 have
 * their own cell). Type 7 needs `list` with at least dimension^2 + 1 allocated bitmaps (else
 * QV_ERR_INV_PARAMETER, as for a null list): a pixel of intensity I uses pattern
 * k = round(I * dimension^2 / M), the darkest first, tiled from the image's top-left corner;
 * the pixel is white where the pattern's pixel there has a luminance of at least half its
 * range. list is not used by the other types and may be 0. */
int32_t qvip_halftone(QvBitmap* bmp, int32_t type, int32_t angle, int32_t dimension,
                      QVHBITMAPLIST list);

/* ---- Remapping -------------------------------------------------------------------------- */

#define QV_REMAP_MASTER 0
#define QV_REMAP_RED    1
#define QV_REMAP_GREEN  2
#define QV_REMAP_BLUE   3

/* Intensity remap through `table` of `length` 32-bit entries: the value space of the table
 * is 0 .. length - 1. Every value of the chosen channel (master: of red, green and blue;
 * on grey bitmaps every channel is the grey level) is replaced by its table entry. length
 * must be at least M + 1 (256 for 8-bit channels and 5-6-5, 4096 for 12-bit, 65536 for 16-bit
 * grey and 48/64-bit colour; 2^bpp for 1-4 bit grey), else QV_ERR_BAD_SIZE; a longer table is
 * sampled at round(x * (length - 1) / M) and its entries scaled back by M / (length - 1).
 * Entries above length - 1 count as length - 1. channel outside 0 .. 3, or length above 2^20:
 * QV_ERR_INV_PARAMETER. */
int32_t qvip_remap_intensity(QvBitmap* bmp, const uint32_t* table, int32_t length,
                             int32_t channel);

/* Hue remap. Every pixel is taken into HSV scaled to the tables' value space 0 .. L - 1
 * (L = length): hue h = hexcone hue * (L - 1) / 360 (both 0 and L - 1 mean red, index L - 1
 * is read as 0), saturation s = (max - min) / max * (L - 1), value v = max * (L - 1) / M. Where
 * mask[round(h)] is not 0, h, s and v go through the hue, saturation and value tables
 * (linear between neighbouring entries, hue entries the short way round the circle, so
 * identity tables give back exact pixels at every length and depth; a hue entry beyond
 * L - 1 wraps), and the pixel is rebuilt from them; other pixels stay. Grey
 * pixels have hue 0 and saturation 0. length must be at least 256 and at least M + 1, and at
 * most 65536 (QV_ERR_BAD_SIZE); the four tables must not be null. */
int32_t qvip_remap_hue(QvBitmap* bmp, const uint32_t* mask, const uint32_t* hue,
                       const uint32_t* saturation, const uint32_t* value, int32_t length);

/* ---- Table builders ----------------------------------------------------------------------- */

typedef struct QvCurvePoint {
    int32_t x, y;
} QvCurvePoint;

/* Curve table: fills table[x] for x from points[0].x to points[count - 1].x (both included)
 * along a smooth curve through every point: a monotone cubic (Fritsch-Carlson) Hermite
 * spline, which does not overshoot, so the curve rises where the points rise and is flat
 * where neighbouring points are level; values are rounded and clamped to 0 .. length - 1.
 * Nothing outside that stretch is written: the buffer must hold points[count - 1].x + 1
 * entries, and length (2 .. 65536) names the value space, which may be larger than the
 * buffer (the curve editor passes one entry per plot column with a display length).
 * points: 2 .. 32 in strictly ascending x, every coordinate within 0 .. length - 1
 * (QV_ERR_INV_PARAMETER otherwise; nothing is written then). scratch may be 0; when given,
 * the number of entries written is stored there. */
int32_t qvip_curve_table(uint32_t* table, int32_t length, const QvCurvePoint* points,
                         int32_t count, int32_t* scratch);

#define QV_FUNCTION_EXPONENTIAL 0
#define QV_FUNCTION_LOGARITHMIC 1
#define QV_FUNCTION_LINEAR      2

/* Function table: fills table[first + 1 .. last - 1] between the values already stored at
 * table[first] = a and table[last] = b (first < last; both stay; nothing outside is written),
 * with t = (i - first) / (last - first) running 0 .. 1:
 *   shape 0 exponential, factor -100 .. 100: a + (b - a) * (e^(kt) - 1) / (e^k - 1) with
 *     k = factor / 20; factor 0 is the straight line, positive factors bend the curve
 *     below the line (slow start), negative ones above it;
 *   shape 1 logarithmic, factor 0 .. 100: a + (b - a) * ln(1 + ct) / ln(1 + c) with
 *     c = factor / 2; factor 0 is the straight line, larger factors rise faster at first;
 *   shape 2 straight line (factor ignored; the dialogs pass 1).
 * Values rounded and clamped to 0 .. length - 1 (length 2 .. 65536, the value space; the
 * buffer must hold last + 1 entries). first and last must lie in 0 .. length - 1 with
 * first < last (first == last is accepted and writes nothing). */
int32_t qvip_function_table(uint32_t* table, int32_t length, int32_t first, int32_t last,
                            int32_t factor, int32_t shape);

QVP_EXPORT_END
#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* QVTOOLKIT_QVPROCESS_H */
