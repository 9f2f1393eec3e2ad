/* libqvdlg: twenty modal colour dialogs for imaging hosts.
 *
 * A host initialises the dialog kernel (qvdlgkernel.h) once, then calls one function per
 * dialog with its parent window (or 0) and a parameter record that it owns. Every record
 * starts with its size in bytes (checked exactly: use sizeof) and ends with the help
 * callback and its data. Processing dialogs share the header size, bitmap, zoom choice.
 *
 * Layout: on 32-bit builds every record's size and field offsets are fixed (checked at
 * compile time in qvdlg_layout.h); on 64-bit builds address fields are native pointers
 * and the expected size is sizeof(record).
 *
 * Result codes: QVDLG_OK (100) the dialog closed with OK and the record was written back;
 * QVDLG_CANCEL (101) closed with Cancel, the record is unchanged; QVDLG_OK_NOT_APPLIED
 * (102, Customize Palette only); negative codes are failures (QVDLG_ERR_*), and codes of
 * the toolkit's operations are passed through unchanged. */
#ifndef QVDLG_QVDLG_H
#define QVDLG_QVDLG_H

#include <stddef.h>
#include <stdint.h>
#include <wchar.h>

#include "qvplatform/qvp_types.h"
#include "qvtoolkit/qvbitmap.h"

#ifdef __cplusplus
extern "C" {
#endif

#if defined(QVDLG_BUILDING)
#define QVDLG_API __attribute__((visibility("default")))
#else
#define QVDLG_API
#endif

/* ---- result codes ------------------------------------------------------------------ */
#define QVDLG_OK                 100
#define QVDLG_CANCEL             101
#define QVDLG_OK_NOT_APPLIED     102  /* Customize Palette: OK while flags lack 0x10000 */
#define QVDLG_ERR_NO_BITMAP       -2  /* flag bit 0 or 2 set, bitmap missing or not allocated */
#define QVDLG_ERR_BAD_RECORD     -13  /* record is 0 or not readable and writable over its size */
#define QVDLG_ERR_BITS_PER_PIXEL -27  /* Window Level: neither 12 nor 16 bits per pixel */
#define QVDLG_ERR_NOT_RUN       -150  /* the modal dialog could not be run */
#define QVDLG_ERR_NOT_READY     -152  /* the dialog kernel was not initialised */
#define QVDLG_ERR_RECORD_SIZE   -789  /* the record's size field is not the expected size */
#define QVDLG_ERR_SIGNED       -1360  /* flag bit 0 or 2 set and the bitmap is signed */

/* ---- record flags shared by the processing dialogs ---------------------------------- */
#define QVDLG_FLAG_APPLY         0x01u /* on OK, apply the operation to the host's bitmap */
#define QVDLG_FLAG_CONTEXT_HELP  0x02u /* "?" button in the title bar */
#define QVDLG_FLAG_PREVIEWS      0x04u /* Before/After previews, toolbar and status bar */
#define QVDLG_FLAG_ZOOM          0x08u /* zoom buttons on the toolbar */
#define QVDLG_FLAG_LIVE_PREVIEW  0x10u /* preview-callback buttons (some dialogs move these up) */
#define QVDLG_FLAG_SEND_PREVIEW  0x20u
#define QVDLG_FLAG_SEND_ORIGINAL 0x40u

/* zoom choice */
#define QVDLG_ZOOM_ACTUAL 0
#define QVDLG_ZOOM_FIT    1

/* Help callback: (help identifier of the dialog, control identifier or -1 for the Help
 * button, the record's help data). The Help button appears only when one is given. */
typedef int32_t (*QvHelpCallback)(int32_t help_id, int32_t control_id, void* data);

/* ---- single-slider dialogs: Solarize, Posterize, Brightness, Contrast, Hue,
 *      Saturation, HistoContrast (28 bytes on 32-bit) ------------------------------- */
typedef struct QvSliderParams {
    uint32_t size;            /* sizeof(QvSliderParams) */
    QvBitmap* bitmap;         /* host bitmap; 0 allowed when neither flag bit 0 nor 2 */
    int32_t zoom;             /* in/out: QVDLG_ZOOM_* */
    int32_t value;            /* in/out: the setting; out of range reads as the minimum */
    uint32_t flags;           /* QVDLG_FLAG_* */
    QvHelpCallback help;
    void* help_data;
} QvSliderParams;

/* ---- channel-weight dialogs --------------------------------------------------------- */
#pragma pack(push, 4)
/* Balance Colors weight record: 28 bytes, packed; factors are fractions (0.5 = 50 %). */
typedef struct QvWeights {
    uint32_t size;            /* 28 */
    double red;
    double green;
    double blue;
} QvWeights;
#pragma pack(pop)

typedef struct QvBalanceColorsParams {   /* 108 bytes on 32-bit */
    uint32_t size;
    QvBitmap* bitmap;
    int32_t zoom;
    QvWeights red;            /* in/out: "Red Weights" */
    QvWeights green;          /* in/out: "Green Weights" */
    QvWeights blue;           /* in/out: "Blue Weights" */
    uint32_t flags;
    QvHelpCallback help;
    void* help_data;
} QvBalanceColorsParams;

typedef struct QvGrayScaleParams {       /* 36 bytes on 32-bit */
    uint32_t size;
    QvBitmap* bitmap;
    int32_t zoom;
    int32_t red;              /* in/out: thousandths */
    int32_t green;
    int32_t blue;
    uint32_t flags;
    QvHelpCallback help;
    void* help_data;
} QvGrayScaleParams;

typedef struct QvColoredGrayParams {     /* 48 bytes on 32-bit */
    uint32_t size;
    QvBitmap* bitmap;
    int32_t zoom;
    int32_t red;              /* in/out: colour weights, thousandths, 0 ... 1000 */
    int32_t green;
    int32_t blue;
    int32_t gray_red;         /* in/out: grey weights, -1000 ... 1000 */
    int32_t gray_green;
    int32_t gray_blue;
    uint32_t flags;
    QvHelpCallback help;
    void* help_data;
} QvColoredGrayParams;

/* ---- Gamma Adjustment (40 bytes on 32-bit) ------------------------------------------ */
#define QVDLG_GAMMA_LINKED 0x10u  /* channels always linked, check box hidden */
typedef struct QvGammaParams {
    uint32_t size;
    QvBitmap* bitmap;
    int32_t zoom;
    int32_t red;              /* in/out: gamma x 100, 10 ... 500; outside reads as 100 */
    int32_t green;
    int32_t blue;
    int32_t all_channels;     /* in/out: "All Channels" check box, 0 or 1 */
    uint32_t flags;           /* bits 0 and 2 as usual; 0x10 linked; toolbar bits 0x20/0x40/0x80 */
    QvHelpCallback help;
    void* help_data;
} QvGammaParams;

/* ---- Intensity Detect (44 bytes on 32-bit) ------------------------------------------ */
#define QVDLG_CHANNEL_INTENSITY 0x000
#define QVDLG_CHANNEL_RED       0x001
#define QVDLG_CHANNEL_GREEN     0x010
#define QVDLG_CHANNEL_BLUE      0x100
typedef struct QvIntensityDetectParams {
    uint32_t size;
    QvBitmap* bitmap;
    int32_t zoom;
    int32_t low;              /* in/out: 0 ... 255 */
    int32_t high;             /* in/out: 0 ... 255 */
    int32_t channel;          /* in/out: QVDLG_CHANNEL_* */
    QVCOLORREF in_color;      /* in/out */
    QVCOLORREF out_color;     /* in/out */
    uint32_t flags;
    QvHelpCallback help;
    void* help_data;
} QvIntensityDetectParams;

/* ---- Local Histo Equalize (48 bytes on 32-bit) -------------------------------------- */
typedef struct QvLocalHistoParams {
    uint32_t size;
    QvBitmap* bitmap;
    int32_t zoom;
    int32_t width;            /* in/out: window width */
    int32_t height;           /* in/out: window height */
    int32_t x_ext;            /* in/out: x extension */
    int32_t y_ext;            /* in/out: y extension */
    int32_t color_space;      /* in/out: 1, 2 or 4 */
    int32_t smooth;           /* in/out */
    uint32_t flags;
    QvHelpCallback help;
    void* help_data;
} QvLocalHistoParams;

/* ---- Halftone (52 bytes on 32-bit) -------------------------------------------------- */
typedef struct QvHalftoneImage {  /* 16 bytes on 32-bit */
    uint32_t reserved0;
    QvBitmap* bitmap;
    uint32_t reserved8;
    const wchar_t* name;
} QvHalftoneImage;

typedef struct QvHalftoneImageSet {
    uint32_t reserved0;
    QvHalftoneImage* images;
    uint32_t count;
} QvHalftoneImageSet;

typedef struct QvHalftoneParams {
    uint32_t size;
    QvBitmap* bitmap;
    int32_t zoom;
    int32_t dimension;        /* in/out: 2 ... 100 */
    int32_t angle;            /* in/out: hundredths of a degree, -36000 ... 36000 */
    int32_t type;             /* in/out: 0 ... 7 */
    QvHalftoneImageSet* image_set; /* in: or 0 */
    int32_t* selected;        /* in: indices into the image set selected at the start */
    uint32_t selected_count;  /* in */
    void* output_list;        /* in: the kernel's bitmap list handle, filled on OK */
    uint32_t flags;
    QvHelpCallback help;
    void* help_data;
} QvHalftoneParams;

/* ---- Color Resolution (40 bytes on 32-bit) ------------------------------------------ */
typedef struct QvColorResParams {
    uint32_t size;
    QvBitmap* bitmap;
    int32_t zoom;
    int32_t bits_per_pixel;   /* in/out: 1 ... 8, 12, 16, 24, 32, 48 or 64 */
    uint32_t conversion_flags;/* out: the flags the conversion is given */
    QVHPALETTE palette;       /* out: a palette the host owns when a user palette was chosen */
    uint32_t flags;           /* in */
    uint32_t options;         /* in: which items the lists offer */
    QvHelpCallback help;
    void* help_data;
} QvColorResParams;

/* ---- Remap Intensity (48 bytes on 32-bit) and Remap Hue (44 bytes on 32-bit) ----------
 * Tables handed out are fixed global memory blocks of length x 4 bytes (qvp_globalmem.h);
 * the host owns and frees them: QvpGlobalFree(QvpGlobalHandle(table)) for each. They are
 * handed out only after OK with flag bit 0 clear (result 100); with bit 0 set the host's
 * bitmap is remapped instead and the table fields stay as they were. When a block cannot be
 * had, none is handed out and the call answers -1. Cancel (101) and every failure leave the
 * record unchanged. The tables start as identities: the host's tables are never read. */
typedef struct QvRemapIntensityParams {
    uint32_t size;
    QvBitmap* bitmap;
    int32_t zoom;
    int32_t channel;          /* in/out: 0 master, 1 red, 2 green, 3 blue */
    int32_t* master;          /* out */
    int32_t* red;             /* out */
    int32_t* green;           /* out */
    int32_t* blue;            /* out */
    int32_t length;           /* out */
    uint32_t flags;
    QvHelpCallback help;
    void* help_data;
} QvRemapIntensityParams;

typedef struct QvRemapHueParams {
    uint32_t size;
    QvBitmap* bitmap;
    int32_t zoom;
    int32_t* mask;            /* out: entries of 0 or 1 */
    int32_t* hue;             /* out */
    int32_t* saturation;      /* out */
    int32_t* value;           /* out */
    int32_t length;           /* out */
    uint32_t flags;
    QvHelpCallback help;
    void* help_data;
} QvRemapHueParams;

/* ---- Window Level (64 bytes on 32-bit) ---------------------------------------------- */
typedef struct QvWindowLevelParams {
    uint32_t size;
    QvBitmap* bitmap;         /* 12 or 16 bits per pixel grey; signed accepted */
    int32_t zoom;
    QVCOLORREF* table;        /* in: the host's lookup table, filled in place; not 0 */
    uint32_t table_length;    /* in: entries; not 0 */
    int32_t low_bit;          /* in */
    int32_t high_bit;         /* in/out: -1 = bits per pixel - 1 */
    int32_t low_level;        /* in/out */
    int32_t high_level;       /* in/out */
    QVCOLORREF start_color;   /* in/out */
    QVCOLORREF end_color;     /* in/out */
    int32_t factor;           /* in/out */
    uint32_t mode;            /* in/out: bits 4-7 carve mode, bits 0-3 range choice */
    uint32_t flags;           /* in */
    QvHelpCallback help;
    void* help_data;
} QvWindowLevelParams;

/* ---- Customize Palette (28 bytes on 32-bit) ----------------------------------------- */
typedef struct QvCustomizePaletteParams {
    uint32_t size;
    QVHPALETTE source;        /* in: the caller's palette, or 0 */
    QVHPALETTE result;        /* out: a new palette with the edited colours, when returned */
    int32_t apply;            /* in/out: "Apply Palette When Exit" box */
    uint32_t flags;           /* in */
    QvHelpCallback help;
    void* help_data;
} QvCustomizePaletteParams;

/* ---- Color Picker (32 bytes on 32-bit) ---------------------------------------------- */
typedef struct QvColorParams {
    uint32_t size;
    QVCOLORREF color;         /* in/out */
    int32_t view;             /* in/out: view flag; out -1 when the image colour list was used */
    int32_t display_model;    /* in/out: display flag */
    QVHPALETTE palette;       /* in: colours offered as "Image Colors", or 0 */
    uint32_t flags;           /* in */
    QvHelpCallback help;
    void* help_data;
} QvColorParams;

/* ---- the twenty exports ------------------------------------------------------------- */
QVDLG_API int32_t Q_DlgBalanceColors(QVHWND parent, QvBalanceColorsParams* params);
QVDLG_API int32_t Q_DlgColoredGray(QVHWND parent, QvColoredGrayParams* params);
QVDLG_API int32_t Q_DlgGrayScale(QVHWND parent, QvGrayScaleParams* params);
QVDLG_API int32_t Q_DlgRemapIntensity(QVHWND parent, QvRemapIntensityParams* params);
QVDLG_API int32_t Q_DlgRemapHue(QVHWND parent, QvRemapHueParams* params);
QVDLG_API int32_t Q_DlgCustomizePalette(QVHWND parent, QvCustomizePaletteParams* params);
QVDLG_API int32_t Q_DlgLocalHistoEqualize(QVHWND parent, QvLocalHistoParams* params);
QVDLG_API int32_t Q_DlgIntensityDetect(QVHWND parent, QvIntensityDetectParams* params);
QVDLG_API int32_t Q_DlgSolarize(QVHWND parent, QvSliderParams* params);
QVDLG_API int32_t Q_DlgPosterize(QVHWND parent, QvSliderParams* params);
QVDLG_API int32_t Q_DlgBrightness(QVHWND parent, QvSliderParams* params);
QVDLG_API int32_t Q_DlgContrast(QVHWND parent, QvSliderParams* params);
QVDLG_API int32_t Q_DlgHue(QVHWND parent, QvSliderParams* params);
QVDLG_API int32_t Q_DlgSaturation(QVHWND parent, QvSliderParams* params);
QVDLG_API int32_t Q_DlgGammaAdjustment(QVHWND parent, QvGammaParams* params);
QVDLG_API int32_t Q_DlgHalftone(QVHWND parent, QvHalftoneParams* params);
QVDLG_API int32_t Q_DlgColorRes(QVHWND parent, QvColorResParams* params);
QVDLG_API int32_t Q_DlgHistoContrast(QVHWND parent, QvSliderParams* params);
QVDLG_API int32_t Q_DlgWindowLevel(QVHWND parent, QvWindowLevelParams* params);
QVDLG_API int32_t Q_DlgColor(QVHWND parent, QvColorParams* params);

#ifdef __cplusplus
} /* extern "C" */
#endif

#include "qvdlg/qvdlg_layout.h"

#endif /* QVDLG_QVDLG_H */
