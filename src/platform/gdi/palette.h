// Logical palettes and their realisation on an 8-bit screen.
#pragma once

#include "platform/gdi/gdi_defs.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

HPALETTE CreatePalette(const LOGPALETTE* palette);   // palVersion 0x300, 1..1024 entries; 0 otherwise
HPALETTE CreateHalftonePalette(HDC dc);
UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries);  // entries null: the count
UINT SetPaletteEntries(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries);
BOOL ResizePalette(HPALETTE palette, UINT count);    // new entries are black
UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF color);  // CLR_INVALID on error
BOOL AnimatePalette(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries);
// background: realise as a background palette. Answers the previous palette.
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL background);
// Number of entries mapped into the system palette (its size when in the foreground); GDI_ERROR on error.
UINT RealizePalette(HDC dc);
COLORREF GetNearestColor(HDC dc, COLORREF color);    // what drawing `color` actually produces
// The palette is mapped afresh by its next RealizePalette (after a palette change elsewhere).
BOOL UnrealizeObject(HGDIOBJ object);
template <GdiObjectHandle H>
BOOL UnrealizeObject(H object) { return UnrealizeObject(ToGdiObj(object)); }
BOOL UpdateColors(HDC dc);   // our surfaces keep true colours: nothing to remap
UINT GetSystemPaletteEntries(HDC dc, UINT start, UINT count, PALETTEENTRY* entries);

}  // namespace qvp
QVP_EXPORT_END
