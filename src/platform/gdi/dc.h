// Device contexts: creation, selected objects and drawing state, coordinate mapping.
#pragma once

#include "platform/gdi/gdi_defs.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

// ---- Creation ----
HDC CreateCompatibleDC(HDC reference);  // reference 0: the screen; starts with a 1x1 monochrome bitmap
BOOL DeleteDC(HDC dc);                  // memory contexts only; surface contexts use DestroySurfaceDC
HDC GetScreenDC();                      // a context over a 1x1 scratch surface with the screen's caps
int GetDeviceCaps(HDC dc, int index);   // 0 for a bad handle or unknown index

// ---- Objects ----
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);  // previous object of that kind; 0 on error
// Regions: answers the clip region's kind (like SelectClipRgn), as the convention has it.
template <GdiObjectHandle H>
HGDIOBJ SelectObject(HDC dc, H object) { return SelectObject(dc, ToGdiObj(object)); }
HGDIOBJ GetCurrentObject(HDC dc, UINT objectType);  // OBJ_PEN, OBJ_BRUSH, OBJ_FONT, OBJ_BITMAP, OBJ_PAL

// ---- State; each setter answers the previous value (CLR_INVALID / 0 on a bad handle) ----
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);   // TRANSPARENT, OPAQUE
int GetBkMode(HDC dc);
int SetROP2(HDC dc, int rop2);     // R2_*
int GetROP2(HDC dc);
UINT SetTextAlign(HDC dc, UINT align);  // GDI_ERROR on a bad handle
UINT GetTextAlign(HDC dc);
int SetTextCharacterExtra(HDC dc, int extra);  // pixels added after every character
int GetTextCharacterExtra(HDC dc);
int SetStretchBltMode(HDC dc, int mode);
int GetStretchBltMode(HDC dc);
BOOL SetBrushOrgEx(HDC dc, int x, int y, POINT* previous);
COLORREF SetDCBrushColor(HDC dc, COLORREF color);
COLORREF SetDCPenColor(HDC dc, COLORREF color);
BOOL MoveToEx(HDC dc, int x, int y, POINT* previous);
BOOL GetCurrentPositionEx(HDC dc, POINT* position);

int SaveDC(HDC dc);                  // level (>= 1) or 0
BOOL RestoreDC(HDC dc, int level);   // level > 0: that level; < 0: relative (-1 = last saved)

// ---- Mapping: device = (logical - window origin) * viewport ext / window ext + viewport origin ----
int SetMapMode(HDC dc, int mode);    // MM_TEXT, MM_ISOTROPIC, MM_ANISOTROPIC; others act as MM_TEXT
int GetMapMode(HDC dc);
BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* previous);
BOOL GetViewportOrgEx(HDC dc, POINT* origin);
BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, POINT* previous);
BOOL SetWindowOrgEx(HDC dc, int x, int y, POINT* previous);
BOOL GetWindowOrgEx(HDC dc, POINT* origin);
BOOL OffsetWindowOrgEx(HDC dc, int dx, int dy, POINT* previous);
BOOL SetViewportExtEx(HDC dc, int cx, int cy, SIZE* previous);  // ignored in MM_TEXT
BOOL GetViewportExtEx(HDC dc, SIZE* extent);
BOOL SetWindowExtEx(HDC dc, int cx, int cy, SIZE* previous);    // ignored in MM_TEXT
BOOL GetWindowExtEx(HDC dc, SIZE* extent);
BOOL LPtoDP(HDC dc, POINT* points, int count);
BOOL DPtoLP(HDC dc, POINT* points, int count);
// Device origin of the context on its surface (window painting: the client area's place).
BOOL GetDCOrgEx(HDC dc, POINT* origin);

}  // namespace qvp
QVP_EXPORT_END
