/* The imaging kernel: bitmap memory, copies, perspectives, palettes, the status callback,
 * bitmap lists and colour-resolution conversion. C11 and C++ callers alike.
 *
 * Sections: allocation and release; copies; perspective and pixels; palettes; status
 * callback; bitmap lists; colour-resolution conversion; memory.
 *
 * Every function answers QV_SUCCESS (1) or a negative QV_ERR_* code (qvbitmap.h) unless its
 * comment says otherwise. Common codes:
 *   QV_ERR_INV_PARAMETER  a required pointer is null or unreadable (a destination record or handle
 *                         not writable), or an argument is out of range
 *   QV_ERR_BAD_SIZE       the record-size argument (or a source record's size field) is not 164
 *   QV_ERR_NO_BITMAP      the bitmap is not an allocated record of this kernel
 *   QV_ERR_BAD_FORMAT     bits per pixel / colour order not one of the formats in qvbitmap.h
 *   QV_ERR_NO_MEMORY      allocation failed, or the pixel storage would exceed 16 GiB
 *   QV_ERR_USER_ABORT     the status callback answered -100
 * A failing call leaves its destination as it was (or released, where it says so).
 *
 * Ownership. A record returned by an allocation, copy or load owns its pixels, palette,
 * region and display table until qvk_free_bitmap(). qvk_copy_handle() makes a second record
 * describing the same storage: exactly one of the two may be released. The destination of
 * an allocation or copy is overwritten without being released first (it may be a handle
 * copy of someone else's bitmap): release it yourself when it owns storage.
 *
 * Records are recognised by their size field, their allocated flag and a private cookie
 * that ties the record to its storage; a hand-built or corrupted record is refused with
 * QV_ERR_NO_BITMAP instead of being dereferenced. */
#ifndef QVTOOLKIT_QVKERNEL_H
#define QVTOOLKIT_QVKERNEL_H

#include "qvtoolkit/qvbitmap.h"
#include "qvplatform/qvp_export.h"

#ifdef __cplusplus
extern "C" {
#endif
QVP_EXPORT_BEGIN

/* ---- Allocation and release ------------------------------------------------------- */

#define QV_MEMORY_CONVENTIONAL 1 /* the only memory kind: the process heap */

/* Allocates width x height pixels of the given format into `bmp` (size = 164), zero-filled,
 * view perspective `view_perspective` (0 counts as 1), and sets every public field.
 *   bpp/order: 1, 2, 4, 8 with QV_ORDER_GRAY (grey levels) or QV_ORDER_RGB/BGR (palette
 *     indexes; the palette starts as a grey ramp of 2^bpp entries); 12 (always grey: order
 *     becomes QV_ORDER_GRAY); 16 grey or 5-6-5 colour; 24, 32, 48, 64 with RGB or BGR.
 *   data: 0, or rows to copy in (each `data_stride` bytes apart, 0 = tightly packed rows
 *     padded to 4 bytes, the kernel's own layout).
 *   flags: 0 or QV_FLAG_SIGNED (12- and 16-bit grey only).
 * The usual call is (bmp, 164, 1, w, h, bpp, order, 0, 1, 0, 0). */
int32_t qvk_alloc_bitmap(QvBitmap* bmp, uint32_t size, int32_t mem_kind, int32_t width,
                         int32_t height, int32_t bpp, int32_t order, const void* data,
                         int32_t view_perspective, int32_t data_stride, uint32_t flags);

/* Fills the whole bitmap with a colour reference 0x00BBGGRR: grey formats take its
 * luminance (0.299 R + 0.587 G + 0.114 B) scaled to their range (a signed grey bitmap maps
 * black to its minimum); palette formats take the nearest palette entry, or entry i for
 * 0x01000000 | i (the conventional palette-index reference); 48/64 bits scale by 257. */
int32_t qvk_fill_bitmap(QvBitmap* bmp, QVCOLORREF color);

/* Frees the pixels, palette, region and display table, and clears every field but the size
 * (which becomes 164). Releasing a record that is not allocated answers QV_SUCCESS and
 * changes nothing; one that claims to be allocated but is not a consistent record of this
 * kernel answers QV_ERR_NO_BITMAP and is left alone (freeing it could free foreign memory). */
int32_t qvk_free_bitmap(QvBitmap* bmp);

/* 1 when `bmp` is an allocated, consistent record of this kernel, else 0 (never negative,
 * so that a zero test works). */
int32_t qvk_check_bitmap(const QvBitmap* bmp);

/* ---- Copies ----------------------------------------------------------------------- */

/* Full copy: pixels, palette, region, display settings and perspective. Reports progress
 * (0..100, about every 1 % of the rows); on QV_ERR_USER_ABORT or any failure `dst` is left
 * as it was. dst == src answers QV_SUCCESS and changes nothing. */
int32_t qvk_copy_bitmap(QvBitmap* dst, const QvBitmap* src, uint32_t size);

/* Copies the stored-pixel rectangle (left, top, width, height) of `src` into a new bitmap of
 * that size in `dst` (same format, palette and display settings; the region is cut to the
 * rectangle). The rectangle must lie inside the bitmap, else QV_ERR_BAD_RECT. */
int32_t qvk_copy_rect(QvBitmap* dst, const QvBitmap* src, uint32_t size, int32_t left,
                      int32_t top, int32_t width, int32_t height);

/* Copies the 164 bytes of the record; no pixel is copied, both records describe the same
 * storage afterwards. `src` need not be allocated (an empty record copies as empty). */
int32_t qvk_copy_handle(QvBitmap* dst, const QvBitmap* src, uint32_t size);

/* ---- Perspective and pixels -------------------------------------------------------- */

#define QV_RECT_TO_DISPLAY 0 /* stored-pixel coordinates -> displayed-picture coordinates */
#define QV_RECT_TO_BITMAP  1 /* displayed-picture coordinates -> stored-pixel coordinates */

/* View perspectives (offset 48), each naming where stored row 0 and stored column 0 appear
 * in the displayed picture:
 *   1 top / left (as stored)      2 top / right (mirrored)     3 bottom / right (turned 180)
 *   4 bottom / left (flipped)     5 left / top (transposed)    6 right / top (turned 90 clockwise)
 *   7 right / bottom (transverse) 8 left / bottom (turned 90 anticlockwise)
 * Converts, in place, four int32 values at `coords` (a QVRECT, or two QVPOINTs) between the
 * displayed picture and the stored pixels. Coordinates are edges between pixels (a
 * rectangle's right and bottom are exclusive), so mirrored axes map x to width - x; the
 * result is not reordered (normalise a converted rectangle yourself). */
int32_t qvk_convert_rect(const QvBitmap* bmp, int32_t mode, void* coords);

/* Sets the pixel at (row, column) of the displayed picture (converted to stored pixels by
 * the view perspective) to a colour reference, with the conversion rules of qvk_fill_bitmap.
 * Outside the picture: QV_ERR_BAD_RECT. */
int32_t qvk_put_pixel(QvBitmap* bmp, int32_t row, int32_t column, QVCOLORREF color);

/* Reads the stored pixel (row, column) as a colour reference (palette entry or grey level
 * scaled to 8 bits) into *color, and its raw value (index, grey level, packed 16-bit word,
 * or 0x00RRGGBB with 8-bit channels) into *raw; either pointer may be 0. */
int32_t qvk_get_pixel(const QvBitmap* bmp, int32_t row, int32_t column, QVCOLORREF* color,
                      int32_t* raw);

/* Address of stored row `row` (rows top-down, qvk_get_stride bytes apart) for hosts that
 * read or write pixels themselves, in the layout described in qvbitmap.h. */
int32_t qvk_get_row_address(const QvBitmap* bmp, int32_t row, void** address);
int32_t qvk_get_stride(const QvBitmap* bmp, int32_t* stride);

/* ---- Palettes ---------------------------------------------------------------------- */

/* A new logical palette (owned by the caller; delete it with the windowing layer) holding
 * the bitmap's colour table for 1-8 bit palette bitmaps, or a grey ramp of 2^bpp levels for
 * 1-8 bit grey bitmaps. 0 for deeper bitmaps, bad records or when the palette cannot be made. */
QVHPALETTE qvk_bitmap_palette(const QvBitmap* bmp);

/* A new logical palette with the entries of `palette`, owned by the caller; 0 when `palette`
 * names no palette. */
QVHPALETTE qvk_duplicate_palette(QVHPALETTE palette);

/* Reads up to `count` colour-table entries (starting at 0) into `entries`; *stored receives
 * the number the bitmap has (0 for formats without a palette). Either pointer may be 0. */
int32_t qvk_get_palette_entries(const QvBitmap* bmp, QVRGBQUAD* entries, uint32_t count,
                                uint32_t* stored);
/* Replaces the colour table of a 1-8 bit palette bitmap (1 .. 2^bpp entries). */
int32_t qvk_set_palette_entries(QvBitmap* bmp, const QVRGBQUAD* entries, uint32_t count);

/* ---- Status callback --------------------------------------------------------------- */

/* One callback with its user data is current for the whole process. Long operations call it
 * on the calling thread with 0..100 (about every 1 % of the rows; 100 when done) and stop
 * with QV_ERR_USER_ABORT when it answers -100 (any other answer goes on).
 * What a stopped operation leaves: a copy, a rectangle copy, a load or a conversion into a
 * separate destination leaves the destination as it was; an operation in place (a
 * conversion with dst == src, every image-processing operation, the window-level bitmap
 * operation) leaves the rows it finished processed and the rest untouched, with the
 * bitmap's format unchanged. */

/* The current callback (0 when none); its user data is written to *user_data when given. */
QvStatusCallback qvk_get_status_callback(void** user_data);

/* The two installers are one operation under two names (callers use the first around
 * copies and the second around processing). Each makes (callback, user_data) current and
 * writes the previous pair to *old_callback and *old_user_data when those are not 0. */
int32_t qvk_set_status_callback(QvStatusCallback callback, void* user_data,
                                QvStatusCallback* old_callback, void** old_user_data);
int32_t qvk_set_status_callback2(QvStatusCallback callback, void* user_data,
                                 QvStatusCallback* old_callback, void** old_user_data);

/* ---- Bitmap lists ------------------------------------------------------------------ */

/* An ordered list of bitmap records. Insertion keeps a handle copy of the caller's record:
 * no pixel is copied and the list never owns or frees a bitmap. Positions run from 0. */
typedef struct QvBitmapList_* QVHBITMAPLIST;

int32_t qvk_create_bitmap_list(QVHBITMAPLIST* list);
/* Frees the list itself only; the bitmaps it named stay with their owners. */
int32_t qvk_free_bitmap_list(QVHBITMAPLIST list);
/* Inserts before `position` (0 .. count; count or more appends). `bmp` must be allocated. */
int32_t qvk_insert_bitmap_list_item(QVHBITMAPLIST list, int32_t position, const QvBitmap* bmp);
/* Removes the item at `position`; with `bmp` not 0 its record is handed out there (handle
 * copy), with 0 the item is forgotten. Nothing is freed either way. */
int32_t qvk_remove_bitmap_list_item(QVHBITMAPLIST list, int32_t position, QvBitmap* bmp);
/* Handle copy of the item at `position` into *bmp; the item stays in the list. */
int32_t qvk_get_bitmap_list_item(QVHBITMAPLIST list, int32_t position, QvBitmap* bmp);
int32_t qvk_get_bitmap_list_count(QVHBITMAPLIST list, uint32_t* count);

/* ---- Colour-resolution conversion -------------------------------------------------- */

/* Converts `src` to `bpp` bits per pixel into `dst` (dst == src converts in place; a
 * separate dst is overwritten as by qvk_copy_bitmap). Called as
 * (dst, src, 164, bpp, flags, 0, palette or 0, colour count, 0, 0); the reserved arguments
 * must be 0.
 *
 * To 1..8 bits (3, 5, 6 and 7 are stored as 4, 8, 8 and 8 bits with at most 2^bpp colours):
 *   flags = palette value | dithering value.
 *   palette values (low byte; exactly one):
 *     QV_PAL_FIXED      fixed palette: black and white at 1 bit, 4 greys at 2 bits, the 8
 *                       corners of the colour cube at 3 bits, the 16 conventional VGA
 *                       colours at 4 bits, r x g x b cubes of 4x4x2, 4x4x4 and 4x8x4 levels
 *                       at 5-7 bits, 8x8x4 levels (3-3-2) at 8 bits
 *     QV_PAL_OPTIMIZED  optimised palette chosen from the image: exactly its colours (in
 *                       colour order) when it has at most 2^bpp, else median cut in a 5-6-5
 *                       bit colour space refined by k-means (and, with error diffusion,
 *                       against the dithered result); each colour once, at most 2^bpp
 *     QV_PAL_IDENTITY   the 20 static colours of the conventional system palette first,
 *                       then a colour cube; 8 bits only (QV_ERR_INV_PARAMETER otherwise)
 *     QV_PAL_WEB        the 216-colour web-safe cube (levels 0, 51, ..., 255), 8 bits only
 *     QV_PAL_USER       0x100: the given logical palette; `colors` entries of it (0 = all,
 *                       at most 2^bpp are used). Combinable with the palette value bits
 *                       above, which are then ignored.
 *   A grey source (QV_ORDER_GRAY, 1..16 bits) converted with QV_PAL_FIXED or QV_PAL_OPTIMIZED
 *   stays grey: 2^bpp equally spaced levels, order QV_ORDER_GRAY, no palette.
 *   dithering values (bits 16..19):
 *     QV_DITHER_NONE 0, QV_DITHER_FLOYD 0x10000 (Floyd-Steinberg), QV_DITHER_STUCKI
 *     0x20000, QV_DITHER_BURKES 0x30000, QV_DITHER_SIERRA 0x40000 (three-row Sierra),
 *     QV_DITHER_STEVENSON 0x50000 (Stevenson-Arce), QV_DITHER_JARVIS 0x60000 (Jarvis,
 *     Judice and Ninke), QV_DITHER_ORDERED 0x70000 (8x8 Bayer matrix), QV_DITHER_CLUSTERED
 *     0x80000 (8x8 clustered-dot matrix). Error diffusion runs left to right on every row
 *     and passes each pixel's whole error on, fractions included (the wanted colour is
 *     clamped to 0..255 first), so flat areas keep their mean colour where the palette
 *     reaches it (within 0.1 level away from the picture's edges).
 * Each group of flags applies to its kind of target and the other group is ignored (callers
 * pass the byte order along with a user palette).
 * To 12, 16, 24, 32, 48, 64 bits: flags = byte-order value:
 *   QV_BYTEORDER_RGB 0 (colour order QV_ORDER_RGB), QV_BYTEORDER_BGR 4 (QV_ORDER_BGR),
 *   QV_BYTEORDER_GRAY 0x80 (grey: 12 and 16 bits only; 12 bits are always grey), optionally
 *   | QV_CONV_KEEP_SIGNED 0x200 (a grey result is signed exactly when the source is; without
 *   it the result is unsigned, a signed source shifted up by half its range).
 *   Colour to grey uses the luminance weights of qvk_fill_bitmap; grey to colour repeats the
 *   level in every channel; 8-bit channels widen to 16 bits by * 257, 16-bit ones narrow by
 *   rounding; 12/16-bit grey widens or narrows by its significant bits.
 * The region, display settings and perspective travel with the image. Reports progress;
 * a stop leaves `dst` (or, in place, the whole bitmap) as it was. */
#define QV_PAL_FIXED     0x001
#define QV_PAL_OPTIMIZED 0x002
#define QV_PAL_IDENTITY  0x008
#define QV_PAL_WEB       0x040
#define QV_PAL_USER      0x100
#define QV_PAL_MASK      0x1FF

#define QV_DITHER_NONE      0x00000
#define QV_DITHER_FLOYD     0x10000
#define QV_DITHER_STUCKI    0x20000
#define QV_DITHER_BURKES    0x30000
#define QV_DITHER_SIERRA    0x40000
#define QV_DITHER_STEVENSON 0x50000
#define QV_DITHER_JARVIS    0x60000
#define QV_DITHER_ORDERED   0x70000
#define QV_DITHER_CLUSTERED 0x80000
#define QV_DITHER_MASK      0xF0000

#define QV_BYTEORDER_RGB  0x000
#define QV_BYTEORDER_BGR  0x004
#define QV_BYTEORDER_GRAY 0x080
#define QV_CONV_KEEP_SIGNED 0x200

int32_t qvk_color_resolution(QvBitmap* dst, const QvBitmap* src, uint32_t size, int32_t bpp,
                             uint32_t flags, int32_t reserved1, QVHPALETTE palette,
                             int32_t colors, int32_t reserved2, int32_t reserved3);

/* ---- Memory ------------------------------------------------------------------------ */

/* Large pixel blocks (1 MiB and more) that are released are kept for reuse, at most two,
 * and returned to the system when unused for QV_SPARE_BLOCK_SECONDS at the next kernel call,
 * at exit, or now with this call. */
#define QV_SPARE_BLOCK_SECONDS 5
int32_t qvk_release_spare_memory(void);

QVP_EXPORT_END
#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* QVTOOLKIT_QVKERNEL_H */
