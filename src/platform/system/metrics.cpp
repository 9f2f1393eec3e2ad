// System metrics of the classic look at 96 dpi, and the wheel setting.
#include "platform/system/metrics.h"

#include "platform/backend/backend.h"
#include "platform/core/input.h"
#include "platform/core/messages.h"
#include "platform/system/system_state.h"

namespace qvp {

namespace {

// A reference, so that SPI_SETWHEELSCROLLLINES can assign through it and the next get reads the
// same stored value.
UINT& WheelLines() { return detail::SystemServices().wheelLines; }

}  // namespace

int GetSystemMetrics(int index)
{
    switch (index) {
    case SM_CXSCREEN: case SM_CXFULLSCREEN: return CurrentBackend().ScreenSize().cx;
    case SM_CYSCREEN: return CurrentBackend().ScreenSize().cy;
    // Only the height loses the caption: a 768-pixel screen gives 768 - 19 = 749, while
    // SM_CXFULLSCREEN stays the full screen width.
    case SM_CYFULLSCREEN: return CurrentBackend().ScreenSize().cy - GetSystemMetrics(SM_CYCAPTION);
    case SM_CXVSCROLL: case SM_CYHSCROLL: case SM_CYVSCROLL: case SM_CXHSCROLL: return 16;
    case SM_CYVTHUMB: case SM_CXHTHUMB: return 16;
    case SM_CYCAPTION: return 19;
    case SM_CYSMCAPTION: return 15;
    case SM_CXBORDER: case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME: case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME: case SM_CYFRAME: return 4;
    case SM_CXEDGE: case SM_CYEDGE: return 2;
    case SM_CXICON: case SM_CYICON: case SM_CXCURSOR: case SM_CYCURSOR: return 32;
    case SM_CXSMICON: case SM_CYSMICON: return 16;
    case SM_CYMENU: return 19;
    case SM_CXSIZE: case SM_CYSIZE: return 18;
    case SM_CXMIN: return 112;
    case SM_CYMIN: return 27;
    case SM_CXDOUBLECLK: case SM_CYDOUBLECLK: return 4;
    case SM_CXDRAG: case SM_CYDRAG: return 4;
    case SM_MOUSEPRESENT: case SM_MOUSEWHEELPRESENT: return 1;
    case SM_CMOUSEBUTTONS: return 3;
    case SM_SWAPBUTTON: return 0;
    // The same 0 is a genuine answer for SM_SWAPBUTTON, so a caller can't tell an unknown index by
    // the value.
    default: return 0;
    }
}

BOOL SystemParametersInfo(UINT action, UINT uiParam, void* pvParam, UINT)
{
    switch (action) {
    case SPI_GETWHEELSCROLLLINES:
        if (!pvParam) return FALSE;
        *static_cast<UINT*>(pvParam) = WheelLines();
        return TRUE;
    case SPI_SETWHEELSCROLLLINES:
        // Stored as given, with no range check: 0 and the page-scroll value reach the readers of
        // the setting unchanged.
        WheelLines() = uiParam;
        return TRUE;
    case SPI_GETWORKAREA: {
        if (!pvParam) return FALSE;
        // The work area is the whole screen from 0,0, with no caption taken off as in
        // SM_CYFULLSCREEN.
        const SIZE s = CurrentBackend().ScreenSize();
        *static_cast<RECT*>(pvParam) = RECT{0, 0, s.cx, s.cy};
        return TRUE;
    }
    case SPI_GETDRAGFULLWINDOWS:
        if (!pvParam) return FALSE;
        *static_cast<BOOL*>(pvParam) = TRUE;
        return TRUE;
    // Other actions fail without touching pvParam, so a caller's buffer keeps its earlier
    // contents.
    default: return FALSE;
    }
}

}  // namespace qvp
