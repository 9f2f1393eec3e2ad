// Resources of the numeric value controls: the number entry dialogs 13150 and 21107
// ("Enter a number", 115 x 55 dialog units: "Value:", a value-combo placeholder, OK and
// Cancel) and the spin button's drag cursors 801 (horizontal) and 802 (vertical).
//
// The library's resource module lists these arrays beside its other resources.
#pragma once

#include "platform/resources/resource_types.h"

namespace qvdlg {

inline constexpr qvp::UINT kNumberEntryTemplateId = 13150;
inline constexpr int kNumberEntryValueId = 13151;     // value-combo placeholder of 13150
inline constexpr qvp::UINT kNumberEntryTemplateId2 = 21107;
inline constexpr int kNumberEntryLabelId2 = 21108;    // "Value:" of 21107
inline constexpr int kNumberEntryValueId2 = 21109;    // value-combo placeholder of 21107

inline constexpr qvp::UINT kSpinDragCursorHorzId = 801;
inline constexpr qvp::UINT kSpinDragCursorVertId = 802;

// Arrays of known size, so that a module's lists can be constant-initialised from them.
extern const qvp::DialogTemplate kValueControlDialogs[2];
extern const qvp::CursorResource kValueControlCursors[2];

}  // namespace qvdlg
