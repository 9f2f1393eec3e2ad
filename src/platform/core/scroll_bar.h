// The scroll bars a window gets from WS_HSCROLL/WS_VSCROLL (not the scroll bar control).
// They take room from the client area, are drawn in the non-client area, and a press on
// them sends WM_HSCROLL/WM_VSCROLL (line, page, thumb track/position, end scroll); a held
// arrow or page area repeats its code.
#pragma once

#include "platform/core/styles.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

constexpr UINT SIF_RANGE = 0x0001;
constexpr UINT SIF_PAGE = 0x0002;
constexpr UINT SIF_POS = 0x0004;
constexpr UINT SIF_DISABLENOSCROLL = 0x0008;
constexpr UINT SIF_TRACKPOS = 0x0010;
constexpr UINT SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;

// How a held arrow or page area repeats, on window bars and the scroll bar control alike.
constexpr UINT kScrollRepeatDelayMs = 200;    // from the press to the first repeat
constexpr UINT kScrollRepeatIntervalMs = 50;  // between repeats

struct SCROLLINFO {
    UINT cbSize;  // sizeof(SCROLLINFO)
    UINT fMask;   // SIF_*
    int nMin;
    int nMax;
    UINT nPage;
    int nPos;
    int nTrackPos;
};

// `bar` is SB_HORZ or SB_VERT. The position is kept within nMin … nMax - max(nPage - 1, 0).
// Answers the new position (SetScrollInfo), FALSE for a bad handle or bar.
int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw);
BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info);
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw);  // answers the previous position
int GetScrollPos(HWND hwnd, int bar);
BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw);
BOOL GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos);
// Adds or removes the style bit and lays the window out again.
BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show);

}  // namespace qvp
QVP_EXPORT_END
