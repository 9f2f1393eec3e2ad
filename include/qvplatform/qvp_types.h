/* Handle and scalar types shared by every layer's C interface.
 *
 * Handles are opaque: a value names an object in the windowing layer's handle table and
 * is never dereferenced by a caller. A handle that names nothing (0, a destroyed window,
 * a deleted palette) is answered with the conventional failure value, never a crash.
 * Inside C++ code the same types are reachable as qvp::HWND, qvp::HDC and so on. */
#ifndef QVP_TYPES_H
#define QVP_TYPES_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct QvpWindow_*  QVHWND;     /* window */
typedef struct QvpDC_*      QVHDC;      /* device context */
typedef struct QvpGdiObj_*  QVHGDIOBJ;  /* any drawing object */
typedef struct QvpPen_*     QVHPEN;
typedef struct QvpBrush_*   QVHBRUSH;
typedef struct QvpFont_*    QVHFONT;
typedef struct QvpBitmap_*  QVHBITMAP;  /* device-dependent bitmap (a surface) */
typedef struct QvpPalette_* QVHPALETTE; /* logical palette */
typedef struct QvpRegion_*  QVHRGN;
typedef struct QvpCursor_*  QVHCURSOR;
typedef struct QvpMenu_*    QVHMENU;
typedef struct QvpGlobal_*  QVHGLOBAL;  /* movable/fixed memory block handed to hosts */
typedef struct QvpInst_*    QVHINSTANCE; /* resource module */

typedef uint32_t QVCOLORREF;            /* packed colour 0x00BBGGRR */

typedef struct QVPOINT { int32_t x, y; } QVPOINT;
typedef struct QVSIZE  { int32_t cx, cy; } QVSIZE;
typedef struct QVRECT  { int32_t left, top, right, bottom; } QVRECT;

/* Logical palette entry, in the conventional byte order. */
typedef struct QVPALETTEENTRY { uint8_t peRed, peGreen, peBlue, peFlags; } QVPALETTEENTRY;
/* Colour table entry of a device-independent bitmap. */
typedef struct QVRGBQUAD { uint8_t rgbBlue, rgbGreen, rgbRed, rgbReserved; } QVRGBQUAD;

#define QV_RGB(r, g, b) ((QVCOLORREF)(((uint32_t)(uint8_t)(r)) | ((uint32_t)(uint8_t)(g) << 8) | ((uint32_t)(uint8_t)(b) << 16)))
#define QV_GetRValue(c) ((uint8_t)((c) & 0xFF))
#define QV_GetGValue(c) ((uint8_t)(((c) >> 8) & 0xFF))
#define QV_GetBValue(c) ((uint8_t)(((c) >> 16) & 0xFF))

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* QVP_TYPES_H */
