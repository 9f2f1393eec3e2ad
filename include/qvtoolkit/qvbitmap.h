/* The bitmap handle record of the imaging toolkit, and the result codes every toolkit
 * operation answers.
 *
 * A record is 164 bytes on every build. A host may read the public fields (size, width,
 * height, bits per pixel, flags, view perspective, colour order); everything else belongs
 * to the kernel. Records are copied with qvk_copy_handle(), never with memcpy: a plain
 * copy would make two owners of one pixel block.
 *
 * Pixel storage (kernel-owned; hosts reach it through qvk_get_row_address and qvk_get_stride):
 *   rows top-down, each row `stride` bytes (a multiple of 4), pixels packed from the left;
 *   1/2/4 bits: most significant bits first; 8 bits and less: palette indexes (colour
 *   order RGB or BGR, the palette kept with the record), or grey levels 0 .. 2^bpp - 1 when
 *   colour order is QV_ORDER_GRAY; 12 and 16 bits grey: one little-endian 16-bit word per
 *   pixel (12 bits use the low 12 bits), two's complement when QV_FLAG_SIGNED is set;
 *   16 bits colour: 5-6-5 in a little-endian word, the first channel of the order's name in
 *   the low 5 bits (QV_ORDER_BGR: blue low, red high, the conventional display layout;
 *   QV_ORDER_RGB: red low, blue high), green in bits 5-10;
 *   24/32 bits: one byte per channel in the order the colour order names (QV_ORDER_BGR:
 *   blue, green, red; QV_ORDER_RGB: red, green, blue; 32 bits: fourth byte unused, written 0);
 *   48/64 bits: one little-endian 16-bit word per channel in that order (64: fourth unused).
 * Grey value range: min_value .. max_value (offsets 128, 132), from the significant bits
 * low_bit .. high_bit (offsets 40, 44): 0 .. 2^n - 1, or -2^(n-1) .. 2^(n-1) - 1 when signed. */
#ifndef QVTOOLKIT_QVBITMAP_H
#define QVTOOLKIT_QVBITMAP_H

#include <stdint.h>
#include "qvplatform/qvp_types.h"

#ifdef __cplusplus
extern "C" {
#endif

#define QV_BITMAP_RECORD_SIZE 164

/* flags (offset 36) */
#define QV_FLAG_ALLOCATED 0x0001u /* the record owns pixel data */
#define QV_FLAG_SIGNED    0x0200u /* 12/16-bit grey values are two's complement */

/* colour order (offset 52) */
#define QV_ORDER_RGB  0 /* red byte (word) first in memory */
#define QV_ORDER_BGR  1 /* blue byte (word) first in memory; what dialogs allocate */
#define QV_ORDER_GRAY 2 /* grey levels, no palette */

/* view perspective (offset 48): 1 top-left origin (as stored) ... 8; 5-8 are shown turned
 * by a quarter, so the displayed width and height are exchanged. */
#define QV_VIEW_TOP_LEFT 1

/* Result codes shared by the kernel, display and processing libraries. */
#define QV_SUCCESS             1
#define QV_FAILURE            -1  /* unspecified failure; a region read-out of a bitmap without one */
#define QV_ERR_NO_BITMAP      -2  /* bitmap not allocated, or not a consistent record of this kernel */
#define QV_ERR_NO_MEMORY      -3  /* allocation failed, or the storage would exceed 16 GiB or overflow */
#define QV_ERR_BAD_SIZE       -4  /* record size argument or size field is not 164 */
#define QV_ERR_INV_PARAMETER -13  /* argument out of range, or a required pointer null or unreadable */
#define QV_ERR_BAD_FORMAT    -14  /* bits per pixel / colour order not supported here */
#define QV_ERR_BAD_RECT      -15  /* rectangle or pixel outside the bitmap, or empty */
#define QV_ERR_BAD_HANDLE    -16  /* device context, palette, region or list handle names nothing */
#define QV_ERR_FILE_OPEN     -20  /* image file cannot be opened or created */
#define QV_ERR_FILE_FORMAT   -21  /* image file corrupt, truncated or of a kind not read here */
#define QV_ERR_FILE_WRITE    -22  /* image file cannot be written completely */
#define QV_ERR_USER_ABORT   -100  /* the status callback answered -100 */

/* Status callback: called with (percentage 0..100, user data) on the calling thread during
 * long work; answer 1 to go on, -100 to stop. */
typedef int32_t (*QvStatusCallback)(int32_t percent, void* user_data);

#pragma pack(push, 4)
typedef struct QvBitmap {
    /* public */
    uint32_t size;             /*   0: 164 */
    uint32_t reserved_4;       /*   4 */
    uint32_t reserved_8;       /*   8 */
    int32_t  width;            /*  12: pixels */
    int32_t  height;           /*  16: pixels */
    int32_t  bits_per_pixel;   /*  20: 1, 2, 4, 8, 12, 16, 24, 32, 48, 64 */
    int32_t  bytes_per_line;   /*  24: row stride in bytes (informative) */
    uint32_t reserved_28;      /*  28 */
    uint32_t reserved_32;      /*  32 */
    uint32_t flags;            /*  36: QV_FLAG_* */
    int32_t  low_bit;          /*  40: lowest significant bit of grey values (0) */
    int32_t  high_bit;         /*  44: highest significant bit (11 for 12 bits, 15 for 16) */
    int32_t  view_perspective; /*  48: 1..8 */
    int32_t  order;            /*  52: QV_ORDER_* */
    /* private to the kernel from here on */
    uint64_t pixels;           /*  56: address of row 0 */
    uint64_t block;            /*  64: address of the owned allocation (for recycling) */
    uint64_t block_size;       /*  72: bytes in that allocation */
    uint64_t palette;          /*  80: address of QVRGBQUAD[palette_count], kernel-owned */
    uint32_t palette_count;    /*  88 */
    uint64_t region;           /*  92: kernel-owned region mask, or 0 */
    uint64_t wl_table;         /* 100: display window-level table (QVCOLORREF[]), or 0 */
    uint32_t wl_length;        /* 108 */
    int32_t  wl_low_bit;       /* 112 */
    int32_t  wl_high_bit;      /* 116 */
    int32_t  display_gamma;    /* 120: 100 = 1.0 */
    int32_t  display_brightness; /* 124: 0 = unchanged */
    int32_t  min_value;        /* 128: smallest grey value (signed or unsigned range) */
    int32_t  max_value;        /* 132: largest grey value */
    uint32_t private_flags;    /* 136: kernel bookkeeping */
    int32_t  stride;           /* 140: bytes from one row to the next (a multiple of 4) */
    uint32_t cookie;           /* 144: marks a record the kernel filled in (see qvk_check_bitmap) */
    QVCOLORREF background;     /* 148: display background colour (qvdsp_background_color) */
    int32_t  background_mode;  /* 152: its QV_BKMODE_* bits, 0 = none */
    uint8_t  reserved_tail[8]; /* 156..163 */
} QvBitmap;
#pragma pack(pop)

#ifdef __cplusplus
} /* extern "C" */
static_assert(sizeof(QvBitmap) == QV_BITMAP_RECORD_SIZE, "bitmap record is 164 bytes");
static_assert(offsetof(QvBitmap, width) == 12 && offsetof(QvBitmap, height) == 16 &&
              offsetof(QvBitmap, bits_per_pixel) == 20 && offsetof(QvBitmap, flags) == 36 &&
              offsetof(QvBitmap, view_perspective) == 48 && offsetof(QvBitmap, order) == 52,
              "public fields at their fixed offsets");
#else
_Static_assert(sizeof(QvBitmap) == QV_BITMAP_RECORD_SIZE, "bitmap record is 164 bytes");
#endif

#endif /* QVTOOLKIT_QVBITMAP_H */
