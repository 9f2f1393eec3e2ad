// Drawing text: TextOut, ExtTextOut and DrawText in the selected font and colours.
#pragma once

#include "platform/gdi/gdi_defs.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

// UTF-8 text (length in bytes, -1: up to NUL), placed by the text alignment; the background
// is filled with the background colour in OPAQUE mode.
BOOL TextOut(HDC dc, int x, int y, const char* text, int length);
BOOL TextOutW(HDC dc, int x, int y, const wchar_t* text, int length);
// ETO_OPAQUE fills rect with the background colour first, ETO_CLIPPED clips the text to rect.
// dx, when given, holds one advance per character.
BOOL ExtTextOut(HDC dc, int x, int y, UINT options, const RECT* rect, const char* text, int length, const int* dx);
BOOL ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, const wchar_t* text, int length, const int* dx);
// Answers the height of the drawn text (0 on error); with DT_CALCRECT only measures and
// sets rect's right/bottom. "&x" underlines x unless DT_NOPREFIX; "&&" draws one "&".
int DrawText(HDC dc, const char* text, int length, RECT* rect, UINT format);
int DrawTextW(HDC dc, const wchar_t* text, int length, RECT* rect, UINT format);

}  // namespace qvp
QVP_EXPORT_END
