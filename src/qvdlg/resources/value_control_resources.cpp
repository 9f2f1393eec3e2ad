#include "qvdlg/resources/value_control_resources.h"

#include <array>
#include <cstdint>

#include "platform/controls/basic/control_defs.h"
#include "platform/core/styles.h"
#include "platform/dialog/dialog_defs.h"
#include "qvdlg/resources/cursor_art.h"

namespace qvdlg {
namespace {

using namespace qvp;

// ---- Number entry templates ----

constexpr DWORD kDialogStyle = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kPlaceholderStyle = SS_LEFT | WS_GROUP;  // hidden: the value combo shows it

constexpr DialogItemTemplate kNumberEntryItems[] = {
    {"Static", "Value:", IDC_STATIC, 7, 10, 26, 8, SS_LEFT | WS_VISIBLE},
    {"Static", "", kNumberEntryValueId, 36, 7, 72, 13, kPlaceholderStyle},
    {"Button", "OK", IDOK, 7, 34, 48, 14, BS_DEFPUSHBUTTON | WS_VISIBLE | WS_TABSTOP | WS_GROUP},
    {"Button", "Cancel", IDCANCEL, 60, 34, 48, 14, BS_PUSHBUTTON | WS_VISIBLE | WS_TABSTOP},
};

constexpr DialogItemTemplate kNumberEntryItems2[] = {
    {"Static", "Value:", kNumberEntryLabelId2, 7, 10, 26, 8, SS_LEFT | WS_VISIBLE},
    {"Static", "", kNumberEntryValueId2, 36, 7, 72, 13, kPlaceholderStyle},
    {"Button", "OK", IDOK, 7, 34, 48, 14, BS_DEFPUSHBUTTON | WS_VISIBLE | WS_TABSTOP | WS_GROUP},
    {"Button", "Cancel", IDCANCEL, 60, 34, 48, 14, BS_PUSHBUTTON | WS_VISIBLE | WS_TABSTOP},
};

// ---- Drag cursors ----
// A double arrow along the drag axis with a short bar across its middle, black with a white
// outline, hot spot in the centre. Built at compile time from the shape's inside test.

constexpr int kCursorSize = 32;

// Inside test for the vertical shape; the horizontal one is its transpose.
constexpr bool InsideVertical(int x, int y)
{
    constexpr int cx = 15, top = 3, bottom = 28, head = 7;
    const int dx = x > cx ? x - cx : cx - x;
    if (y >= top && y < top + head && dx <= y - top) return true;           // upper arrowhead
    if (y <= bottom && y > bottom - head && dx <= bottom - y) return true;  // lower arrowhead
    if (y >= top + head && y <= bottom - head && dx <= 1) return true;      // shaft
    return (y == 15 || y == 16) && dx <= 6;                                 // bar
}

constexpr bool Inside(bool vertical, int x, int y)
{
    if (x < 0 || y < 0 || x >= kCursorSize || y >= kCursorSize) return false;
    return vertical ? InsideVertical(x, y) : InsideVertical(y, x);
}

constexpr CursorPlanes MakeDragCursor(bool vertical)
{
    CursorPlanes planes;
    for (int y = 0; y < kCursorSize; ++y) {
        for (int x = 0; x < kCursorSize; ++x) {
            const bool inside = Inside(vertical, x, y);
            bool outline = false;
            for (int dy = -1; dy <= 1 && !inside; ++dy)
                for (int dx = -1; dx <= 1; ++dx) outline = outline || Inside(vertical, x + dx, y + dy);
            const int byte = y * 4 + x / 8;
            const auto bit = static_cast<uint8_t>(0x80 >> (x % 8));
            if (!inside && !outline) planes.and_plane[byte] |= bit;  // transparent
            if (outline) planes.xor_plane[byte] |= bit;              // white rim; black inside
        }
    }
    return planes;
}

constexpr CursorPlanes kHorizontalPlanes = MakeDragCursor(false);
constexpr CursorPlanes kVerticalPlanes = MakeDragCursor(true);

}  // namespace

const DialogTemplate kValueControlDialogs[2] = {
    {kNumberEntryTemplateId, "Enter a number", kDialogStyle, 0, 0, 0, 115, 55, "MS Sans Serif", 8, kNumberEntryItems},
    {kNumberEntryTemplateId2, "Enter a number", kDialogStyle, 0, 0, 0, 115, 55, "MS Sans Serif", 8, kNumberEntryItems2},
};

const CursorResource kValueControlCursors[2] = {
    {kSpinDragCursorHorzId, 15, 15, kHorizontalPlanes.and_plane.data(), kHorizontalPlanes.xor_plane.data()},
    {kSpinDragCursorVertId, 15, 15, kVerticalPlanes.and_plane.data(), kVerticalPlanes.xor_plane.data()},
};

}  // namespace qvdlg
