/*
 * Builds the Customize Palette dialog's resources as constants: the control layout, four popup
 * menus, two drag cursors and three button pictures. Positions are chained from left to right and
 * top to bottom, so one changed width or height shifts what follows. The cursors come from shape
 * functions that MakeCursor samples pixel by pixel, while the pictures are character art converted
 * by pixel_art::MakeDib. The exported tables at the end pair each result with its identifier from
 * the header.
 */
#include "qvdlg/resources/customize_palette_resources.h"

#include <array>
#include <cstdint>

#include "platform/controls/basic/control_defs.h"
#include "platform/controls/combobox/combobox_defs.h"
#include "platform/core/styles.h"
#include "platform/dialog/dialog_defs.h"
#include "qvdlg/resources/pixel_art_dib.h"

namespace qvdlg::customize_palette {
namespace {

using namespace qvp;

// ---- Template 9600 -------------------------------------------------------------------------

constexpr short kPaneW = 127, kPaneH = 130, kTop = 22;
// Each column starts where the previous one ends plus a gap: 7 + 127 + 6 = 140 for the middle,
// then 204 for the right pane and 338 for the last column.
constexpr short kLeftX = 7, kMiddleX = kLeftX + kPaneW + 6, kMiddleW = 58;
constexpr short kRightX = kMiddleX + kMiddleW + 6, kColumnX = kRightX + kPaneW + 7, kColumnW = 50;
// 338 + 50 + 7 = 395, which repeats the left margin of 7 at the right.
constexpr short kWidth = kColumnX + kColumnW + 7;
constexpr short kButtonH = 14, kSlot = 18, kArrowW = 12;
// The readouts are 8 units high on a pitch of 9, starting at 155, 164 and 173.
constexpr short kReadoutTop = kTop + kPaneH + 3, kReadoutH = 9;
// 155 + 27 + 4 = 186 for the check box; its height of 10 and a margin of 7 make the dialog 203
// high.
constexpr short kApplyTop = kReadoutTop + 3 * kReadoutH + 4;
constexpr short kHeight = kApplyTop + 10 + 7;
// Slots are 18 apart and buttons 14 high, which leaves 4 between them. Slot(6) = 130 is the last
// one used and ends at 144, above the panes' lower edge at 152.
constexpr short Slot(int i) { return static_cast<short>(kTop + i * kSlot); }

constexpr DWORD kVisible = WS_VISIBLE;
constexpr DWORD kPush = BS_PUSHBUTTON | WS_TABSTOP | kVisible;
// SS_NOPREFIX makes an ampersand in a readout show as itself instead of underlining the next
// character.
constexpr DWORD kReadout = SS_LEFT | SS_NOPREFIX | kVisible;
constexpr const char* kComboItems[] = {"Standard (256 Colors)"};

// The order of the items is also the tab order. The palette caption must stay directly before the
// combo box, because a static control's mnemonic moves the focus to the control after it. The two
// panes lack kVisible and start hidden. The add and remove buttons give up kArrowW = 12 of their
// 58 units to the arrow button that adjoins them: 140 + 46 = 186 is where the arrow starts.
constexpr std::array<DialogItemTemplate, 30> kItems{{
    {"Static", "&Palette:", kPaletteCaption, kLeftX, 7, 30, 8, SS_LEFT | kVisible},
    {"ComboBox", "", kSourceCombo, kLeftX + 32, 5, kPaneW - 32, 120,
     CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP | kVisible, 0, kComboItems},
    {"Static", "", kLeftPane, kLeftX, kTop, kPaneW, kPaneH, SS_LEFT},
    {"Static", "RGB:", kLeftRgb, kLeftX, kReadoutTop, kPaneW, 8, kReadout},
    {"Static", "HTML:", kLeftHtml, kLeftX, kReadoutTop + kReadoutH, kPaneW, 8, kReadout},
    {"Static", "Index:", kLeftIndex, kLeftX, kReadoutTop + 2 * kReadoutH, kPaneW, 8, kReadout},
    {"Button", "&View", kDisplayButton, kMiddleX, Slot(0), kMiddleW, kButtonH, kPush},
    {"Button", "&Replace", kReplaceButton, kMiddleX, Slot(1), kMiddleW, kButtonH, kPush},
    {"Button", "&Add", kAddButton, kMiddleX, Slot(2), kMiddleW - kArrowW, kButtonH, kPush},
    {"Button", "", kAddArrow, kMiddleX + kMiddleW - kArrowW, Slot(2), kArrowW, kButtonH, kPush},
    {"Button", "Re&move", kRemoveButton, kMiddleX, Slot(3), kMiddleW - kArrowW, kButtonH, kPush},
    {"Button", "", kRemoveArrow, kMiddleX + kMiddleW - kArrowW, Slot(3), kArrowW, kButtonH, kPush},
    {"Button", "Find &Closest", kFindClosestButton, kMiddleX, Slot(4), kMiddleW, kButtonH, kPush},
    {"Button", "S&ort", kSortButton, kMiddleX, Slot(5), kMiddleW, kButtonH, kPush},
    {"Static", "", kRightPane, kRightX, kTop, kPaneW, kPaneH, SS_LEFT},
    {"Static", "RGB:", kRightRgb, kRightX, kReadoutTop, kPaneW, 8, kReadout},
    {"Static", "HTML:", kRightHtml, kRightX, kReadoutTop + kReadoutH, kPaneW, 8, kReadout},
    {"Static", "Index:", kRightIndex, kRightX, kReadoutTop + 2 * kReadoutH, kPaneW, 8, kReadout},
    {"Button", "&New", kNewButton, kColumnX, Slot(0), kColumnW, kButtonH, kPush},
    {"Button", "&Open...", kOpenButton, kColumnX, Slot(1), kColumnW, kButtonH, kPush},
    {"Button", "&Save", kSaveButton, kColumnX, Slot(2), kColumnW, kButtonH, kPush},
    {"Button", "Save &As...", kSaveAsButton, kColumnX, Slot(3), kColumnW, kButtonH, kPush},
    {"Button", "OK", IDOK, kColumnX, Slot(4), kColumnW, kButtonH, BS_DEFPUSHBUTTON | WS_TABSTOP | kVisible},
    {"Button", "Cancel", IDCANCEL, kColumnX, Slot(5), kColumnW, kButtonH, kPush},
    {"Button", "Help", IDHELP, kColumnX, Slot(6), kColumnW, kButtonH, kPush},
    {"Button", "Apply Palette &When Exit", kApplyBox, kLeftX, kApplyTop, 150, 10,
     BS_AUTOCHECKBOX | WS_TABSTOP | kVisible},
    // Etched lines carry ID -1: the layout passes over them.
    {"Static", "", -1, kMiddleX - 3, kTop, 2, kPaneH, SS_ETCHEDVERT | kVisible},
    {"Static", "", -1, kRightX - 3, kTop, 2, kPaneH, SS_ETCHEDVERT | kVisible},
    {"Static", "", -1, kColumnX - 4, kTop, 2, kPaneH, SS_ETCHEDVERT | kVisible},
    {"Static", "", -1, 0, 1, kWidth, 2, SS_ETCHEDHORZ | kVisible},
}};

// DS_SETFONT makes the font name and size in the template count; dialog units scale with that
// font, so changing it resizes the whole layout.
constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;

// ---- Menus -----------------------------------------------------------------------------------

constexpr MenuItemTemplate kInsertItems[] = {
    {MF_STRING, kInsertAtEnd, "At the &End"},
    {MF_STRING, kInsertAfter, "&After the Selection"},
    {MF_STRING, kInsertBefore, "&Before the Selection"},
};
// Separators carry command 0 and no text. Here one sets the reversal apart from the sort keys.
constexpr MenuItemTemplate kSortItems[] = {
    {MF_STRING, kSortHsb, "&HSB"},         {MF_STRING, kSortHue, "H&ue"},
    {MF_STRING, kSortSaturation, "&Saturation"}, {MF_STRING, kSortBrightness, "&Brightness"},
    {MF_STRING, kSortRgb, "&RGB"},         {MF_SEPARATOR, 0, ""},
    {MF_STRING, kSortReverse, "Re&verse"},
};
constexpr MenuItemTemplate kConfirmItems[] = {
    {MF_STRING, kConfirmRemove, "&Confirm"},
};
constexpr MenuItemTemplate kPaneItems[] = {
    {MF_STRING, kPanePalette, "&Palette"},   {MF_SEPARATOR, 0, ""},
    {MF_STRING, kPaneHsbHue, "HSB &Hue"},    {MF_STRING, kPaneHsbWheel, "HSB &Wheel"},
    {MF_STRING, kPaneHsbBrightness, "HSB &Brightness"}, {MF_STRING, kPaneRgb, "&RGB"},
    {MF_STRING, kPaneCmy, "C&MY"},           {MF_STRING, kPaneCmyk, "CM&YK"},
    {MF_STRING, kPaneLab, "&Lab"},
};
// Each menu resource is one popup (the dialog takes it with GetSubMenu(menu, 0)).
constexpr MenuItemTemplate kInsertPopup[] = {{MF_POPUP, 0, "Insert", kInsertItems}};
constexpr MenuItemTemplate kSortPopup[] = {{MF_POPUP, 0, "Sort", kSortItems}};
constexpr MenuItemTemplate kConfirmPopup[] = {{MF_POPUP, 0, "Remove", kConfirmItems}};
constexpr MenuItemTemplate kPanePopup[] = {{MF_POPUP, 0, "View", kPaneItems}};

// ---- Cursors (32 x 32, AND and XOR planes, most significant bit leftmost) --------------------

constexpr int kCursor = 32;
// One bit per pixel, 4 bytes per row, 32 rows. AND 1 with XOR 0 leaves the screen as it is, AND 0
// with XOR 0 gives black, and AND 0 with XOR 1 gives white.
struct Planes {
    std::array<uint8_t, 128> andPlane{};
    std::array<uint8_t, 128> xorPlane{};
};
// The shape functions return only none or black; white is assigned by MakeCursor for the rim.
enum class Ink { none, black, white };

// The small arrow of both cursors: tip at (0, 0), black with a white rim.
constexpr bool InArrow(int x, int y)
{
    // The rim search asks for coordinates of -1. Without this test (-1, 0) would pass x <= y and
    // count as part of the arrow.
    if (y < 0 || x < 0) return false;
    // A triangle that widens by one pixel per row, from one in row 0 to twelve in row 11.
    if (y <= 11) return x <= y;
    // The stem below it: columns 3 and 4 in row 12, since y - 8 is 4 there, then columns 3 to 5
    // down to row 16.
    if (y <= 16) return x >= 3 && x <= 5 && x <= y - 8;
    return false;
}

// The shape must accept coordinates from -1 to 32, because the rim search looks one pixel past the
// edges.
template <typename Shape>
constexpr Planes MakeCursor(Shape shape)
{
    Planes p;
    for (int y = 0; y < kCursor; ++y)
        for (int x = 0; x < kCursor; ++x) {
            Ink ink = shape(x, y);
            if (ink == Ink::none) {
                bool rim = false;
                // Neighbours are read from the shape, not from the planes being filled, so the
                // white rim stays one pixel wide and does not spread from rim pixel to rim pixel.
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) rim = rim || shape(x + dx, y + dy) == Ink::black;
                if (rim) ink = Ink::white;
            }
            // For (18, 18) the byte is 18 * 4 + 2 = 74 and the bit 0x80 >> 2 = 0x20.
            const int byte = y * 4 + x / 8;
            const auto bit = static_cast<uint8_t>(0x80 >> (x % 8));
            if (ink == Ink::none) p.andPlane[byte] |= bit;
            if (ink == Ink::white) p.xorPlane[byte] |= bit;
        }
    return p;
}

// "No drop here": the arrow with a circle crossed by a diagonal below and right of it.
constexpr Ink NoDrop(int x, int y)
{
    if (InArrow(x, y)) return Ink::black;
    // Squared distances from the centre (18, 18) avoid a square root: 36 to 64 is a ring with
    // radius 6 to 8. It reaches 26 at most, so its rim still fits into 32 pixels.
    const int dx = x - 18, dy = y - 18, d2 = dx * dx + dy * dy;
    if (d2 >= 36 && d2 <= 64) return Ink::black;
    // The bar runs from lower left to upper right, since y grows downwards. (22, 14) gives dx + dy
    // = 0 and is black; (20, 18) gives 2 and is not.
    if (d2 < 36 && (dx + dy == 0 || dx + dy == 1 || dx + dy == -1)) return Ink::black;
    return Ink::none;
}

// "Remove": the arrow with a cross below and right of it.
constexpr Ink Remove(int x, int y)
{
    if (InArrow(x, y)) return Ink::black;
    const int dx = x - 18, dy = y - 18;
    // Limits the cross to 13 x 13 pixels; without it the diagonals would run on to the cursor's
    // edges.
    if (dx < -6 || dx > 6 || dy < -6 || dy > 6) return Ink::none;
    const int a = dx - dy, b = dx + dy;
    // a is near 0 on the falling diagonal, b on the rising one. (21, 20) gives a = 1 and is black;
    // (22, 18) gives 4 for both and stays clear.
    return (a >= -1 && a <= 1) || (b >= -1 && b <= 1) ? Ink::black : Ink::none;
}

constexpr Planes kNoDropPlanes = MakeCursor(NoDrop);
constexpr Planes kRemovePlanes = MakeCursor(Remove);

// ---- Button pictures ------------------------------------------------------------------------

constexpr const char* kArrow[4] = {
    "#######",
    ".#####.",
    "..###..",
    "...#...",
};
constexpr const char* kDisplay[12] = {
    "....rrrryy....",
    "..rrrrrryyyy..",
    ".rrrrrrryyyyy.",
    ".rrrrrrryyyyy.",
    "rrrrrrrryyyyyy",
    "rrrrrrrryyyyyy",
    "bbbbbbbGGGGGGG",
    "bbbbbbbGGGGGGG",
    ".bbbbbbGGGGGG.",
    ".bbbbbbGGGGGG.",
    "..bbbbbGGGGG..",
    "....bbbGGG....",
};
// Four bars, each two pixels wide and three rows taller than the one to its left, on a common base
// line.
constexpr const char* kSort[12] = {
    "..........##",
    "..........##",
    "..........##",
    ".......##.##",
    ".......##.##",
    ".......##.##",
    "....##.##.##",
    "....##.##.##",
    "....##.##.##",
    ".##.##.##.##",
    ".##.##.##.##",
    "############",
};
// The template arguments are width, then height. They must follow the art when it is redrawn, as
// the arrays themselves fix only the number of rows.
constexpr auto kArrowDib = pixel_art::MakeDib<7, 4>(kArrow);
constexpr auto kDisplayDib = pixel_art::MakeDib<14, 12>(kDisplay);
constexpr auto kSortDib = pixel_art::MakeDib<12, 12>(kSort);

}  // namespace

const DialogTemplate kCustomizePaletteTemplate{kTemplateId, "Customize Palette", kDialogStyle, 0, 0, 0,
                                               kWidth, kHeight, "MS Sans Serif", 8, kItems};

const MenuTemplate kCustomizePaletteMenus[4] = {
    {kInsertMenu, kInsertPopup},
    {kSortMenu, kSortPopup},
    {kConfirmMenu, kConfirmPopup},
    {kPaneMenu, kPanePopup},
};

// The hot spot (0, 0) is the tip of the arrow drawn by InArrow; moving the tip means changing
// both.
const CursorResource kCustomizePaletteCursors[2] = {
    {kNoDropCursor, 0, 0, kNoDropPlanes.andPlane.data(), kNoDropPlanes.xorPlane.data()},
    {kRemoveCursor, 0, 0, kRemovePlanes.andPlane.data(), kRemovePlanes.xorPlane.data()},
};

const BitmapResource kCustomizePaletteBitmaps[3] = {
    {kArrowBitmap, kArrowDib},
    {kDisplayBitmap, kDisplayDib},
    {kSortBitmap, kSortDib},
};

}  // namespace qvdlg::customize_palette
