// System metrics and settings: screen size from the backend, the classic frame and scroll
// bar sizes, the double-click rectangle and the wheel setting.
#pragma once

#include "platform/types.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXVSCROLL = 2;      // width of a vertical scroll bar (16)
constexpr int SM_CYHSCROLL = 3;      // height of a horizontal scroll bar (16)
constexpr int SM_CYCAPTION = 4;      // caption height (19 here: 18 + the 1-pixel line below)
constexpr int SM_CXBORDER = 5;       // thin border (1)
constexpr int SM_CYBORDER = 6;
constexpr int SM_CXDLGFRAME = 7;     // modal/dialog frame (3)
constexpr int SM_CYDLGFRAME = 8;
constexpr int SM_CYVTHUMB = 9;
constexpr int SM_CXHTHUMB = 10;
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;
constexpr int SM_CXCURSOR = 13;      // cursor size (32)
constexpr int SM_CYCURSOR = 14;
constexpr int SM_CYMENU = 15;
constexpr int SM_CXFULLSCREEN = 16;
constexpr int SM_CYFULLSCREEN = 17;
constexpr int SM_CYVSCROLL = 20;     // height of a vertical scroll bar's arrow
constexpr int SM_CXHSCROLL = 21;
constexpr int SM_MOUSEPRESENT = 19;
constexpr int SM_SWAPBUTTON = 23;
constexpr int SM_CXMIN = 28;
constexpr int SM_CYMIN = 29;
constexpr int SM_CXSIZE = 30;        // caption button width (18)
constexpr int SM_CYSIZE = 31;
constexpr int SM_CXFRAME = 32;       // sizing frame (4)
constexpr int SM_CYFRAME = 33;
constexpr int SM_CXDOUBLECLK = 36;   // double-click rectangle (4 × 4)
constexpr int SM_CYDOUBLECLK = 37;
constexpr int SM_CXEDGE = 45;        // 3-D edge (2)
constexpr int SM_CYEDGE = 46;
constexpr int SM_CXSMICON = 49;
constexpr int SM_CYSMICON = 50;
constexpr int SM_CYSMCAPTION = 51;
constexpr int SM_CXDRAG = 68;
constexpr int SM_CYDRAG = 69;
constexpr int SM_CXFIXEDFRAME = SM_CXDLGFRAME;
constexpr int SM_CYFIXEDFRAME = SM_CYDLGFRAME;
constexpr int SM_MOUSEWHEELPRESENT = 75;
constexpr int SM_CMOUSEBUTTONS = 43;

// Answers the metric, 0 for an unknown index.
int GetSystemMetrics(int index);

// SystemParametersInfo actions used here.
constexpr UINT SPI_GETWHEELSCROLLLINES = 0x0068;  // pvParam: UINT*; default 3
constexpr UINT SPI_SETWHEELSCROLLLINES = 0x0069;  // uiParam: lines (WHEEL_PAGESCROLL: a page)
constexpr UINT SPI_GETWORKAREA = 0x0030;          // pvParam: RECT*
constexpr UINT SPI_GETDRAGFULLWINDOWS = 0x0026;
BOOL SystemParametersInfo(UINT action, UINT uiParam, void* pvParam, UINT winIni);

}  // namespace qvp
QVP_EXPORT_END
