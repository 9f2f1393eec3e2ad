// Image lists: a row of equally sized images with an optional mask, drawn normally,
// transparently, blended or as their mask. The functions have the conventional names;
// an unknown or destroyed handle is refused (null, -1 or FALSE), never dereferenced.
//
// Images are kept as 0x00RRGGBB pixels with one transparency flag per pixel, whatever
// colour depth ILC_COLORx asks for (a 32-bit surface shows them all exactly).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/controls/imagelist/imagelist_defs.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
BOOL ImageList_Destroy(HIMAGELIST list);
int ImageList_GetImageCount(HIMAGELIST list);
BOOL ImageList_SetImageCount(HIMAGELIST list, UINT count);  // new images are black and opaque
BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy);
BOOL ImageList_SetIconSize(HIMAGELIST list, int cx, int cy);  // removes every image
// Adds the images of a strip `image` (its width / cx of them); `mask` (monochrome, white =
// transparent) may be null. Answers the index of the first new image, -1 on failure.
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
// As Add, with every pixel of colour `mask_color` transparent.
int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF mask_color);
BOOL ImageList_Replace(HIMAGELIST list, int index, HBITMAP image, HBITMAP mask);
BOOL ImageList_Remove(HIMAGELIST list, int index);  // -1 removes all
COLORREF ImageList_SetBkColor(HIMAGELIST list, COLORREF color);  // CLR_NONE: masked pixels stay transparent
COLORREF ImageList_GetBkColor(HIMAGELIST list);
// ILD_NORMAL, ILD_TRANSPARENT, ILD_BLEND25/50 (towards the highlight colour), ILD_MASK.
BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style);
// dx, dy: the part drawn (0: all); bk: the colour under masked pixels for ILD_NORMAL
// (CLR_DEFAULT: the list's, CLR_NONE: transparent); fg: the blend colour (CLR_DEFAULT: highlight).
BOOL ImageList_DrawEx(HIMAGELIST list, int index, HDC dc, int x, int y, int dx, int dy, COLORREF bk, COLORREF fg,
                      UINT style);
BOOL ImageList_GetImageInfo(HIMAGELIST list, int index, IMAGEINFO* info);  // rcImage only; no bitmaps
HIMAGELIST ImageList_Duplicate(HIMAGELIST list);

// Our own additions, for toolbars and bitmap buttons.
// Appends a disabled (greyed, embossed) form of src's image: dark pixels become the button
// shadow colour with a highlight copy one pixel down and right; the rest is transparent.
int ImageList_AddDisabled(HIMAGELIST list, HIMAGELIST src, int index);
// Appends a highlighted form: every opaque pixel a quarter of the way towards white.
int ImageList_AddHighlighted(HIMAGELIST list, HIMAGELIST src, int index);
// A new list with the disabled form of every image.
HIMAGELIST ImageList_DuplicateDisabled(HIMAGELIST list);
// The pixels (0x00RRGGBB, row by row) and transparency flags of one image.
BOOL ImageList_GetImagePixels(HIMAGELIST list, int index, std::vector<uint32_t>* pixels, std::vector<uint8_t>* transparent);

}  // namespace qvp
QVP_EXPORT_END
