/*
 * Holds the colour picker's dialog template and its two menus as constant tables, with no code
 * that runs. The tables are built from the inside out: menu items first, then the popups that
 * refer to them, then the roots, and last the two exported objects. Control and command IDs come
 * from the picker namespace, so this layout and the code that handles the dialog have to use the
 * same names.
 */
#include "qvdlg/resources/color_picker_resources.h"

#include "platform/controls/basic/control_defs.h"
#include "platform/controls/combobox/combobox_defs.h"
#include "platform/core/styles.h"
#include "platform/dialog/dialog_defs.h"

namespace qvdlg {
namespace {

using namespace qvp;
using namespace picker;

constexpr DWORD kStyle = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kLabel = SS_LEFT | WS_VISIBLE;
// Without WS_VISIBLE the static itself is created hidden, and WS_GROUP makes each field begin a
// group of its own.
constexpr DWORD kPlaceholder = SS_LEFT | WS_GROUP;  // the value combo shows it
// An owner-drawn static paints nothing by itself; the dialog has to fill the swatch when it gets
// WM_DRAWITEM.
constexpr DWORD kSwatch = SS_OWNERDRAW | WS_VISIBLE;

// The view area (135 x 125, the views' size) on the left; swatches, the display model with
// its four fields and the name on the right; the buttons below.
constexpr DialogItemTemplate kItems[] = {
    {"Static", "", kViewArea, 7, 7, 135, 125, SS_LEFT},
    {"Button", ">", kViewButton, 144, 7, 12, 12, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE},
    {"Static", "", kOldSwatch, 162, 7, 41, 22, kSwatch},
    {"Static", "", kNewSwatch, 205, 7, 41, 22, kSwatch},
    {"ComboBox", "", kDisplayCombo, 162, 35, 84, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE},
    {"Static", "&R:", kCaptions[0], 162, 55, 16, 8, kLabel},
    {"Static", "", kFields[0], 182, 53, 64, 13, kPlaceholder | WS_TABSTOP},
    {"Static", "&G:", kCaptions[1], 162, 71, 16, 8, kLabel},
    {"Static", "", kFields[1], 182, 69, 64, 13, kPlaceholder | WS_TABSTOP},
    {"Static", "&B:", kCaptions[2], 162, 87, 16, 8, kLabel},
    {"Static", "", kFields[2], 182, 85, 64, 13, kPlaceholder | WS_TABSTOP},
    {"Static", "", kCaptions[3], 162, 103, 16, 8, kLabel},
    {"Static", "", kFields[3], 182, 101, 64, 13, kPlaceholder | WS_TABSTOP},
    {"Static", "Name:", kNameCaption, 162, 120, 30, 8, kLabel},
    {"Edit", "", kNameBox, 162, 129, 84, 12, ES_READONLY | ES_AUTOHSCROLL | WS_BORDER | WS_VISIBLE},
    {"Button", "OK", IDOK, 7, 147, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE | WS_GROUP},
    {"Button", "Cancel", IDCANCEL, 62, 147, 50, 14, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE},
    {"Button", "Help", kHelp, 117, 147, 50, 14, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE},
};

// The letters after & differ within each list, which is why CMY uses M and CMYK uses C. A new
// entry needs a letter still free in its own list.
constexpr MenuItemTemplate kDisplayItems[] = {
    {MF_STRING, kDisplayRgb, "&RGB"}, {MF_STRING, kDisplayHsb, "&HSB"}, {MF_STRING, kDisplayHls, "H&LS"},
    {MF_STRING, kDisplayCmy, "C&MY"}, {MF_STRING, kDisplayCmyk, "&CMYK"}, {MF_STRING, kDisplayLab, "L&ab"},
};
constexpr MenuItemTemplate kModelItems[] = {
    {MF_STRING, kModelHue, "HSB, &Hue Based"}, {MF_STRING, kModelBrightness, "HSB, &Brightness Based"},
    {MF_STRING, kModelWheel, "HSB, &Wheel Based"}, {MF_STRING, kModelRgb, "&RGB"},
    {MF_STRING, kModelCmyk, "&CMYK"}, {MF_STRING, kModelCmy, "C&MY"}, {MF_STRING, kModelLab, "&Lab"},
};
// Entries that open a submenu send no command, so their ID is 0.
constexpr MenuItemTemplate kContextPopup[] = {
    {MF_POPUP, 0, "Color &Display", kDisplayItems},
    {MF_POPUP, 0, "Color &Model", kModelItems},
};
// A loaded menu is a bar, and a shortcut menu is shown from one of its submenus. The root
// therefore has a single popup, whose title stays empty.
constexpr MenuItemTemplate kContextRoot[] = {{MF_POPUP, 0, "", kContextPopup}};

// The texts of 3302 come from the dialog kernel when the menu opens.
constexpr MenuItemTemplate kViewPopup[] = {
    {MF_STRING, kViewHue, "HSB, &Hue Based"}, {MF_SEPARATOR, 0, ""},
    {MF_STRING, kViewBrightness, "HSB, &Brightness Based"}, {MF_STRING, kViewWheel, "HSB, &Wheel Based"},
    {MF_STRING, kViewRgb, "&RGB"}, {MF_STRING, kViewCmy, "C&MY"}, {MF_STRING, kViewCmyk, "&CMYK"},
    {MF_STRING, kViewLab, "&Lab"},
};
// The same wrapping as for the context menu, so the popup to show is submenu 0 in both.
constexpr MenuItemTemplate kViewRoot[] = {{MF_POPUP, 0, "", kViewPopup}};

}  // namespace

// The size leaves a margin of 7 units: the right column ends at 246 and the buttons end at 161.
const DialogTemplate kColorPickerTemplate{kTemplateId, "Color Picker Dialog", kStyle, 0, 0, 0, 253, 168,
                                          "MS Sans Serif", 8, kItems};

const MenuTemplate kColorPickerMenus[2] = {{kContextMenuId, kContextRoot}, {kViewMenuId, kViewRoot}};

}  // namespace qvdlg
