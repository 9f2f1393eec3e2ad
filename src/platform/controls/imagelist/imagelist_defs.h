// Image list flags and the opaque image list handle, with their conventional values.
#pragma once

#include "platform/controls/commctrl.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

using HIMAGELIST = struct QvpImageList_*;

// ImageList_Create flags.
constexpr UINT ILC_MASK = 0x0001;     // keep a mask: transparent drawing is possible
constexpr UINT ILC_COLOR = 0x0000;
constexpr UINT ILC_COLORDDB = 0x00FE;
constexpr UINT ILC_COLOR4 = 0x0004;
constexpr UINT ILC_COLOR8 = 0x0008;
constexpr UINT ILC_COLOR16 = 0x0010;
constexpr UINT ILC_COLOR24 = 0x0018;
constexpr UINT ILC_COLOR32 = 0x0020;

// ImageList_Draw styles.
constexpr UINT ILD_NORMAL = 0x0000;       // with a mask: drawn over the list's background colour (CLR_NONE: transparent)
constexpr UINT ILD_TRANSPARENT = 0x0001;  // masked pixels leave the destination as it is
constexpr UINT ILD_BLEND25 = 0x0002;
constexpr UINT ILD_FOCUS = 0x0002;
constexpr UINT ILD_BLEND50 = 0x0004;
constexpr UINT ILD_SELECTED = 0x0004;
constexpr UINT ILD_BLEND = 0x0004;
constexpr UINT ILD_MASK = 0x0010;         // draws the mask: black where opaque, white where masked
constexpr UINT ILD_IMAGE = 0x0020;

struct IMAGEINFO {
    HBITMAP hbmImage;
    HBITMAP hbmMask;
    int Unused1;
    int Unused2;
    RECT rcImage;   // the image's place in the bitmaps
};

}  // namespace qvp
QVP_EXPORT_END
