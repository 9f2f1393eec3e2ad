// Scalar, handle and geometry types of the windowing layer, with the conventional names.
// Every other platform header includes this one.
#pragma once

#include <cstdint>
#include "qvplatform/qvp_types.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

using HWND = QVHWND;
using HDC = QVHDC;
using HGDIOBJ = QVHGDIOBJ;
using HPEN = QVHPEN;
using HBRUSH = QVHBRUSH;
using HFONT = QVHFONT;
using HBITMAP = QVHBITMAP;
using HPALETTE = QVHPALETTE;
using HRGN = QVHRGN;
using HCURSOR = QVHCURSOR;
using HMENU = QVHMENU;
using HGLOBAL = QVHGLOBAL;
using HINSTANCE = QVHINSTANCE;

using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using UINT = uint32_t;
using LONG = int32_t;
using BOOL = int;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using COLORREF = QVCOLORREF;

using POINT = QVPOINT;
using SIZE = QVSIZE;
using RECT = QVRECT;
using PALETTEENTRY = QVPALETTEENTRY;
using RGBQUAD = QVRGBQUAD;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

constexpr COLORREF RGB(int r, int g, int b) { return QV_RGB(r, g, b); }
constexpr BYTE GetRValue(COLORREF c) { return QV_GetRValue(c); }
constexpr BYTE GetGValue(COLORREF c) { return QV_GetGValue(c); }
constexpr BYTE GetBValue(COLORREF c) { return QV_GetBValue(c); }

constexpr WORD LOWORD(uintptr_t v) { return static_cast<WORD>(v & 0xFFFF); }
constexpr WORD HIWORD(uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
constexpr DWORD MAKELONG(WORD lo, WORD hi) { return static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16); }
constexpr LPARAM MAKELPARAM(int lo, int hi) { return static_cast<LPARAM>(MAKELONG(static_cast<WORD>(lo), static_cast<WORD>(hi))); }
constexpr WPARAM MAKEWPARAM(int lo, int hi) { return static_cast<WPARAM>(MAKELONG(static_cast<WORD>(lo), static_cast<WORD>(hi))); }
// Signed coordinates packed in an LPARAM, as mouse messages carry them.
constexpr int GET_X_LPARAM(LPARAM lp) { return static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(lp))); }
constexpr int GET_Y_LPARAM(LPARAM lp) { return static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(lp))); }

// Rectangle helpers with the conventional semantics (right and bottom are exclusive).
inline int RectWidth(const RECT& r) { return r.right - r.left; }
inline int RectHeight(const RECT& r) { return r.bottom - r.top; }
BOOL SetRect(RECT* r, int left, int top, int right, int bottom);
BOOL SetRectEmpty(RECT* r);
BOOL IsRectEmpty(const RECT* r);
BOOL EqualRect(const RECT* a, const RECT* b);
BOOL OffsetRect(RECT* r, int dx, int dy);
BOOL InflateRect(RECT* r, int dx, int dy);
BOOL IntersectRect(RECT* out, const RECT* a, const RECT* b);  // FALSE and empty when disjoint
BOOL UnionRect(RECT* out, const RECT* a, const RECT* b);      // empty inputs are ignored
BOOL SubtractRect(RECT* out, const RECT* a, const RECT* b);
BOOL PtInRect(const RECT* r, POINT p);
BOOL CopyRect(RECT* out, const RECT* in);

}  // namespace qvp
QVP_EXPORT_END
