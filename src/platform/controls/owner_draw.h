// What the list controls add to the owner-draw records of the basic controls
// (DRAWITEMSTRUCT, MEASUREITEMSTRUCT, ODT_*, ODA_*, ODS_* live in controls/basic):
// item deletion and comparison, and the state bits of list and combo items.
#pragma once

#include "platform/controls/basic/control_defs.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

constexpr UINT WM_DELETEITEM = 0x002D;
constexpr UINT WM_COMPAREITEM = 0x0039;

constexpr UINT ODS_HOTLIGHT = 0x0040;
constexpr UINT ODS_INACTIVE = 0x0080;
constexpr UINT ODS_NOACCEL = 0x0100;
constexpr UINT ODS_NOFOCUSRECT = 0x0200;
constexpr UINT ODS_COMBOBOXEDIT = 0x1000;  // the selection field of a combo box

// WM_DELETEITEM (lParam), sent when an item of an owner-drawn list goes away.
struct DELETEITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    HWND hwndItem;
    uintptr_t itemData;
};

}  // namespace qvp
QVP_EXPORT_END
