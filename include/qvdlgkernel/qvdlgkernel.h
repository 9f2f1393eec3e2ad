/* The dialog kernel: the common services the colour dialogs stand on.
 *
 * A host calls qvdk_init() once before it opens any dialog and qvdk_shutdown() when it is
 * done; in between qvdk_is_ready() answers 1. From then on the kernel serves
 *   - every dialog text by number (English; replaceable for localisation),
 *   - the dialog font (default "MS Sans Serif" 8 pt; a host may choose another or none),
 *   - the host's preview callback and its user data,
 *   - colour conversions between RGB and HSB, HLS, CMY, CMYK and Lab, and their limits,
 *   - colour names for packed colours,
 *   - pre-rendered colour-model pictures for the colour picker and the palette editor.
 *
 * Sections: result codes; colour records and packing; initialisation; strings; font;
 * preview callback; conversions and limits; colour names; model pictures.
 *
 * Everything is single-threaded (the host's thread). Wide strings are wchar_t; the kernel
 * keeps its texts in UTF-8. Null pointers are refused with QV_ERR_INV_PARAMETER and
 * nothing is written. */
#ifndef QVDLGKERNEL_QVDLGKERNEL_H
#define QVDLGKERNEL_QVDLGKERNEL_H

#include <stddef.h>
#include <stdint.h>
#include <wchar.h>

#include "qvplatform/qvp_types.h"
#include "qvtoolkit/qvbitmap.h"
#include "qvplatform/qvp_export.h"

#ifdef __cplusplus
extern "C" {
#define QVDK_STATIC_ASSERT(cond, msg) static_assert(cond, msg)
#else
#define QVDK_STATIC_ASSERT(cond, msg) _Static_assert(cond, msg)
#endif
QVP_EXPORT_BEGIN

/* ---- colour records ----------------------------------------------------------------
 * Every record begins with one 32-bit word that the conversions neither read nor write;
 * a host may keep anything there. The conversions touch only the component bytes. */

typedef struct QvdkRGB {
    uint32_t reserved;
    int32_t red, green, blue;              /* 0..255 */
} QvdkRGB;

typedef struct QvdkHSB {
    uint32_t reserved;
    int32_t hue;                           /* degrees 0..359 (360 reads as 0) */
    int32_t saturation;                    /* percent 0..100 */
    int32_t brightness;                    /* percent 0..100 */
} QvdkHSB;

typedef struct QvdkHLS {
    uint32_t reserved;
    int32_t hue;                           /* degrees 0..359 (360 reads as 0) */
    int32_t lightness;                     /* percent 0..100 */
    int32_t saturation;                    /* percent 0..100 */
} QvdkHLS;

typedef struct QvdkCMY {
    uint32_t reserved;
    int32_t cyan, magenta, yellow;         /* 0..255, 255 - red/green/blue */
} QvdkCMY;

typedef struct QvdkCMYK {
    uint32_t reserved;
    int32_t cyan, magenta, yellow, black;  /* percent 0..100 each */
} QvdkCMYK;

/* Lab: three packed bytes after the word; 7 bytes in all, no padding. */
#pragma pack(push, 1)
typedef struct QvdkLab {
    uint32_t reserved;
    uint8_t L;                             /* 0..100 (CIE L*) */
    int8_t a;                              /* -128..127 (CIE a*) */
    int8_t b;                              /* -128..127 (CIE b*) */
} QvdkLab;
#pragma pack(pop)

QVDK_STATIC_ASSERT(sizeof(QvdkRGB) == 16 && offsetof(QvdkRGB, red) == 4 &&
                   offsetof(QvdkRGB, green) == 8 && offsetof(QvdkRGB, blue) == 12,
                   "RGB record layout");
QVDK_STATIC_ASSERT(sizeof(QvdkHSB) == 16 && offsetof(QvdkHSB, hue) == 4 &&
                   offsetof(QvdkHSB, saturation) == 8 && offsetof(QvdkHSB, brightness) == 12,
                   "HSB record layout");
QVDK_STATIC_ASSERT(sizeof(QvdkHLS) == 16 && offsetof(QvdkHLS, hue) == 4 &&
                   offsetof(QvdkHLS, lightness) == 8 && offsetof(QvdkHLS, saturation) == 12,
                   "HLS record layout");
QVDK_STATIC_ASSERT(sizeof(QvdkCMY) == 16 && offsetof(QvdkCMY, cyan) == 4 &&
                   offsetof(QvdkCMY, magenta) == 8 && offsetof(QvdkCMY, yellow) == 12,
                   "CMY record layout");
QVDK_STATIC_ASSERT(sizeof(QvdkCMYK) == 20 && offsetof(QvdkCMYK, cyan) == 4 &&
                   offsetof(QvdkCMYK, magenta) == 8 && offsetof(QvdkCMYK, yellow) == 12 &&
                   offsetof(QvdkCMYK, black) == 16,
                   "CMYK record layout");
QVDK_STATIC_ASSERT(sizeof(QvdkLab) == 7 && offsetof(QvdkLab, L) == 4 &&
                   offsetof(QvdkLab, a) == 5 && offsetof(QvdkLab, b) == 6,
                   "Lab record layout: three packed bytes after the word");

/* ---- packing ------------------------------------------------------------------------
 * Packed colour 0x00BBGGRR. Packing masks each component to 8 bits so that an out-of-range
 * value cannot spill into its neighbour; the reserved word of a record is left alone. */

static inline QVCOLORREF qvdk_pack_rgb(int32_t red, int32_t green, int32_t blue) {
    return (QVCOLORREF)(((uint32_t)red & 0xFFu) | (((uint32_t)green & 0xFFu) << 8) |
                        (((uint32_t)blue & 0xFFu) << 16));
}
static inline QVCOLORREF qvdk_pack_record(const QvdkRGB* rgb) {
    return qvdk_pack_rgb(rgb->red, rgb->green, rgb->blue);
}
static inline void qvdk_unpack_to_record(QVCOLORREF color, QvdkRGB* rgb) {
    rgb->red = (int32_t)(color & 0xFFu);
    rgb->green = (int32_t)((color >> 8) & 0xFFu);
    rgb->blue = (int32_t)((color >> 16) & 0xFFu);
}
/* Palette entry (red, green, blue, flags): the flags byte is neither read nor changed. */
static inline QVCOLORREF qvdk_pack_palette_entry(const QVPALETTEENTRY* entry) {
    return qvdk_pack_rgb(entry->peRed, entry->peGreen, entry->peBlue);
}
static inline void qvdk_unpack_to_palette_entry(QVCOLORREF color, QVPALETTEENTRY* entry) {
    entry->peRed = (uint8_t)(color & 0xFFu);
    entry->peGreen = (uint8_t)((color >> 8) & 0xFFu);
    entry->peBlue = (uint8_t)((color >> 16) & 0xFFu);
}

/* ---- initialisation ------------------------------------------------------------------ */

/* Initialise the kernel: default texts, the default dialog font (created lazily when first
 * asked for). Answers QV_SUCCESS; a second call is harmless and keeps the state. */
int32_t qvdk_init(void);
/* Forget everything: replaced texts, preview callback, dialog font (deleted). Harmless
 * without qvdk_init(). */
void qvdk_shutdown(void);
/* Ready query: exactly 1 between qvdk_init() and qvdk_shutdown(), 0 otherwise. */
int32_t qvdk_is_ready(void);

/* ---- strings ---------------------------------------------------------------------------
 * The numbers are those the dialogs use (0 OK, 1 Cancel, 2 Help, 3 "Before", 4 "After",
 * 5-10 toolbar tool tips, 11 empty viewer, 12-14 status texts, then each dialog's own).
 * A number without a text answers 0 and writes nothing; the dialogs then show it empty.
 * The strings are served whether or not the kernel is initialised. */

/* Length in characters of string `number` into *length: answers 1, or 0 when the number
 * has no text (then *length is not written). Null length: QV_ERR_INV_PARAMETER. */
int32_t qvdk_get_string_length(int32_t number, int32_t* length);
/* Text of string `number`, zero-terminated, into a buffer of at least length + 1 wide
 * characters (length from qvdk_get_string_length()): answers 1, or 0 when the number has
 * no text (buffer not written). Null buffer: QV_ERR_INV_PARAMETER. */
int32_t qvdk_get_string(int32_t number, wchar_t* buffer);
/* The same with the buffer's capacity in wide characters: answers 1 when the whole text
 * and its terminator fit, QV_ERR_BAD_SIZE (nothing written) when not, 0 when no text. */
int32_t qvdk_get_string_bounded(int32_t number, wchar_t* buffer, int32_t capacity);
/* Replace string `number` (localisation). `text` is zero-terminated; an empty text is kept
 * as empty (length 0); null removes any replacement and restores the English default. The
 * replacement lasts until qvdk_shutdown(). Answers 1, or QV_ERR_INV_PARAMETER for a
 * negative number or a text that is not valid Unicode. */
int32_t qvdk_set_string(int32_t number, const wchar_t* text);

/* ---- dialog font ----------------------------------------------------------------------- */

/* Choose the dialog font by face and size in points (at 96 DPI). A null or empty face, or
 * points <= 0, chooses none: the dialogs keep their templates' fonts. Any previous kernel
 * font is deleted (handles handed out before become invalid). Answers 1, or
 * QV_ERR_INV_PARAMETER for a face that is not valid Unicode. */
int32_t qvdk_set_dialog_font(const wchar_t* face, int32_t points);
/* The dialog font, owned by the kernel (do not delete), or 0 when none is chosen, the
 * kernel is not initialised or the font cannot be made. */
QVHFONT qvdk_get_dialog_font(void);

/* ---- preview callback -----------------------------------------------------------------
 * Called by the processing dialogs' preview commands with a preview record; answer 1 to go
 * on, anything else closes the dialog as if Cancel had been pressed. The bitmap belongs to
 * the dialog and is valid only during the call. */

typedef struct QvdkPreviewBitmap {
    uint32_t size;                         /* sizeof(QvdkPreviewBitmap): 8 on 32-bit builds */
    QvBitmap* bitmap;
} QvdkPreviewBitmap;

typedef struct QvdkPreviewRecord {
    uint32_t size;                         /* sizeof(QvdkPreviewRecord): 12 on 32-bit builds */
    uint32_t reserved;                     /* 0 */
    QvdkPreviewBitmap* bitmap;
} QvdkPreviewRecord;

#if UINTPTR_MAX == 0xFFFFFFFFu
QVDK_STATIC_ASSERT(sizeof(QvdkPreviewBitmap) == 8 && sizeof(QvdkPreviewRecord) == 12 &&
                   offsetof(QvdkPreviewRecord, bitmap) == 8,
                   "preview records are 8 and 12 bytes on 32-bit builds");
#endif

typedef int32_t (*QvdkPreviewCallback)(QvdkPreviewRecord* record, void* user_data);

/* Register the callback and its user data (a null callback clears both). Answers 1. */
int32_t qvdk_set_preview_callback(QvdkPreviewCallback callback, void* user_data);
/* Same as qvdk_set_preview_callback(0, 0). */
void qvdk_clear_preview_callback(void);
/* Preview callback query: the callback, or 0 when none; its user data into *user_data
 * (0 when none) unless user_data is null. */
QvdkPreviewCallback qvdk_get_preview_callback(void** user_data);

/* ---- conversions ------------------------------------------------------------------------
 * Every conversion goes through RGB. Results are rounded to nearest and always inside the
 * limits below; source components outside their range are clamped first (hue is taken
 * modulo 360). Each answers 1, or QV_ERR_INV_PARAMETER (nothing written) when a pointer is
 * null. From RGB every component is the exact value rounded to nearest (halves up; a hue
 * of 359.5 or more is 0; greys have hue 0 and saturation 0). The way back to RGB is what
 * those integers give, measured over every 24-bit colour: within 3 per channel for HSB, 5
 * for HLS, 2 for CMYK, exact for CMY. A view that takes its colour from such value fields
 * (the colour picker switching its view) moves the colour by at most as much per switch.
 * Lab is CIE L*a*b* of sRGB (IEC 61966-2-1 companding, D65 white, CIE 1976 formulas). */

int32_t qvdk_rgb_to_hsb(const QvdkRGB* src, QvdkHSB* dst);
int32_t qvdk_rgb_to_hls(const QvdkRGB* src, QvdkHLS* dst);
int32_t qvdk_rgb_to_cmy(const QvdkRGB* src, QvdkCMY* dst);
int32_t qvdk_rgb_to_cmyk(const QvdkRGB* src, QvdkCMYK* dst);
int32_t qvdk_rgb_to_lab(const QvdkRGB* src, QvdkLab* dst);
int32_t qvdk_hsb_to_rgb(const QvdkHSB* src, QvdkRGB* dst);
int32_t qvdk_hls_to_rgb(const QvdkHLS* src, QvdkRGB* dst);
int32_t qvdk_cmy_to_rgb(const QvdkCMY* src, QvdkRGB* dst);
int32_t qvdk_cmyk_to_rgb(const QvdkCMYK* src, QvdkRGB* dst);
int32_t qvdk_lab_to_rgb(const QvdkLab* src, QvdkRGB* dst);

/* Component limit indexes: even = maximum, odd = minimum of the same component. */
enum {
    QVDK_LIMIT_RED_MAX = 0, QVDK_LIMIT_RED_MIN = 1,            /* 255, 0 */
    QVDK_LIMIT_GREEN_MAX = 2, QVDK_LIMIT_GREEN_MIN = 3,        /* 255, 0 */
    QVDK_LIMIT_BLUE_MAX = 4, QVDK_LIMIT_BLUE_MIN = 5,          /* 255, 0 */
    QVDK_LIMIT_HUE_MAX = 6, QVDK_LIMIT_HUE_MIN = 7,            /* 360 (a full turn), 0 */
    QVDK_LIMIT_SATURATION_MAX = 8, QVDK_LIMIT_SATURATION_MIN = 9, /* 100, 0 */
    QVDK_LIMIT_BRIGHTNESS_MAX = 10, QVDK_LIMIT_BRIGHTNESS_MIN = 11, /* 100, 0 */
    QVDK_LIMIT_LIGHTNESS_MAX = 12, QVDK_LIMIT_LIGHTNESS_MIN = 13,   /* 100, 0 */
    QVDK_LIMIT_CYAN_MAX = 14, QVDK_LIMIT_CYAN_MIN = 15,        /* 100, 0 (CMYK) */
    QVDK_LIMIT_MAGENTA_MAX = 16, QVDK_LIMIT_MAGENTA_MIN = 17,  /* 100, 0 (CMYK) */
    QVDK_LIMIT_YELLOW_MAX = 18, QVDK_LIMIT_YELLOW_MIN = 19,    /* 100, 0 (CMYK) */
    QVDK_LIMIT_BLACK_MAX = 20, QVDK_LIMIT_BLACK_MIN = 21,      /* 100, 0 (CMYK) */
    QVDK_LIMIT_L_MAX = 22, QVDK_LIMIT_L_MIN = 23,              /* 100, 0 */
    QVDK_LIMIT_A_MAX = 24, QVDK_LIMIT_A_MIN = 25,              /* 127, -128 */
    QVDK_LIMIT_B_MAX = 26, QVDK_LIMIT_B_MIN = 27               /* 127, -128 */
};
/* Component limit query: the limit for `index`, 0 for an unknown index. */
int32_t qvdk_component_limit(int32_t index);

/* ---- colour names ------------------------------------------------------------------------
 * Names come from the CSS named colours, written as words ("Alice Blue"). A colour gets the
 * name of the named colour nearest in RGB (Euclidean distance) when that distance is at
 * most QVDK_COLOR_NAME_DISTANCE; an exact match always wins; ties go to the earlier table
 * entry. The top byte of the packed colour is ignored. */
#define QVDK_COLOR_NAME_DISTANCE 10

/* Length in characters of the colour's name; 0 when the colour has no name. */
int32_t qvdk_get_color_name_length(QVCOLORREF color);
/* The name, zero-terminated, into a buffer of at least length + 1 wide characters:
 * answers 1, or 0 when the colour has no name (buffer not written); null buffer:
 * QV_ERR_INV_PARAMETER. */
int32_t qvdk_get_color_name(QVCOLORREF color, wchar_t* buffer);

/* ---- pre-rendered model pictures -----------------------------------------------------
 * The field picture of a colour-model view, rendered once at full brightness and cached;
 * each call loads a fresh copy into *bitmap (24 bits per pixel, colour order BGR) which
 * the caller owns and releases with qvk_free_bitmap(). As with the kernel's allocations,
 * the record is overwritten without being released first. Sizes: the colour picker's views are 135 x 125 dialog units, the palette
 * editor's 127 x 130, converted with the dialog units of "MS Sans Serif" 8 pt. Answers 1;
 * QV_ERR_INV_PARAMETER for a null bitmap or an unknown model (bitmap untouched);
 * another negative code when the picture cannot be made (then the view renders itself). */
enum {
    QVDK_MODEL_CMY = 0,
    QVDK_MODEL_CMYK = 1,
    QVDK_MODEL_HSB_BRIGHTNESS = 2,
    QVDK_MODEL_HSB_WHEEL = 3,
    QVDK_MODEL_RGB = 4
};
int32_t qvdk_load_picker_model_picture(QvBitmap* bitmap, int32_t model);
int32_t qvdk_load_palette_model_picture(QvBitmap* bitmap, int32_t model);

QVP_EXPORT_END
#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* QVDLGKERNEL_QVDLGKERNEL_H */
