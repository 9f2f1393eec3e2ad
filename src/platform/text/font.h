// Logical fonts over FreeType faces, their metrics and text extents.
#pragma once

#include <string_view>

#include "platform/gdi/gdi_defs.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

// Face names "MS Sans Serif", "MS Shell Dlg", "MS Shell Dlg 2", "Arial", "Tahoma", "System",
// "Helv" and "" resolve to Liberation Sans (bold, italic: its own files), or to DejaVu Sans
// where Liberation Sans is not installed, by our own table; other names go through
// fontconfig. 0 when no font file can be found (a message names it on stderr).
HFONT CreateFontIndirect(const LOGFONT* font);
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                 DWORD underline, DWORD strikeout, DWORD charset, DWORD out_precision, DWORD clip_precision,
                 DWORD quality, DWORD pitch_and_family, const char* face);

BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics);          // of the selected font
BOOL GetFontMetrics(HFONT font, TEXTMETRIC* metrics);      // without a context
// Width of the text's advances plus the character extra, height = tmHeight (logical units).
BOOL GetTextExtentPoint32(HDC dc, const char* text, int length, SIZE* size);   // UTF-8; length in bytes, -1: up to NUL
BOOL GetTextExtentPoint32W(HDC dc, const wchar_t* text, int length, SIZE* size);
BOOL GetTextExtentPoint(HFONT font, std::string_view text, SIZE* size);
// Extents of every prefix: dx[i] = width of characters 0..i (code points, not bytes), fit =
// how many characters fit in max_extent (max_extent < 0: no limit). dx and fit may be null.
BOOL GetTextExtentExPoint(HDC dc, const char* text, int length, int max_extent, int* fit, int* dx, SIZE* size);
int GetTextFaceName(HDC dc, int size, char* name);

// Dialog base units of a font: cx = (extent of "A".."Z""a".."z" / 26 + 1) / 2, cy = tmHeight.
BOOL DialogBaseUnitsForFont(HFONT font, int* cx, int* cy);
// Base units of the system font, packed as LOWORD cx, HIWORD cy.
long GetDialogBaseUnits();

// Releases every FreeType face and the fontconfig cache (also run at exit).
void ShutdownText();

}  // namespace qvp
QVP_EXPORT_END
