// Resources as C++ data: dialog templates, toolbar descriptions, string tables, cursors and
// bitmaps, each under a fixed ID. A module (resource_module.h) lists them; menus use the
// menu layer's own MenuTemplate form. Everything here is constant data owned by the module.
#pragma once

#include <cstdint>
#include <span>

#include "platform/menu/menu_defs.h"
#include "platform/types.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

// One control of a dialog template. Rectangles are in dialog units (x, y, width, height),
// relative to the dialog's client area. The window is created with WS_CHILD added to `style`.
struct DialogItemTemplate {
    const char* className = "";          // registered window class ("Button", "Edit", "Static", …)
    const char* text = "";               // UTF-8; "&" marks the mnemonic
    int id = 0;                          // control ID; -1 (0xFFFF) for labels and separator lines
    short x = 0, y = 0, cx = 0, cy = 0;  // dialog units
    DWORD style = 0;                     // WS_* | class styles; WS_CHILD is implied
    DWORD exStyle = 0;
    // The items a list box or combo box starts with (the template's initialisation data):
    // sent as LB_ADDSTRING / CB_ADDSTRING after the control is created, in order.
    std::span<const char* const> initItems = {};
};

// A dialog template. With DS_SETFONT (implied when `face` is not empty) the dialog's font is
// `face` at `pointSize`; dialog units come from that font.
struct DialogTemplate {
    UINT id = 0;
    const char* caption = "";
    DWORD style = 0;                     // WS_* | DS_*
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;  // dialog units; x, y ignored with DS_CENTER
    const char* face = "";               // "" = the system font
    int pointSize = 0;
    std::span<const DialogItemTemplate> items = {};
};

// A toolbar description: button size and the commands of its buttons, 0 for a separator.
// Button images come from the bitmap resource with the same ID (one image per non-zero command).
struct ToolbarTemplate {
    UINT id = 0;
    int buttonWidth = 16, buttonHeight = 15;
    std::span<const UINT> commands = {};
};

// One entry of a string table. A command's string may hold "status text\ntool tip".
struct StringEntry {
    UINT id = 0;
    const char* text = "";
};

// A 32 × 32 monochrome cursor: AND and XOR planes of 4 bytes per row, MSB leftmost.
struct CursorResource {
    UINT id = 0;
    int hotX = 0, hotY = 0;
    const uint8_t* andPlane = nullptr;   // 128 bytes
    const uint8_t* xorPlane = nullptr;   // 128 bytes
};

// A device-independent bitmap as it would be stored in a resource file: a 40-byte info
// header (or a 12-byte core header), the colour table, then the bottom-up rows, in one block.
struct BitmapResource {
    UINT id = 0;
    std::span<const uint8_t> dib = {};
};

}  // namespace qvp
QVP_EXPORT_END
