// A small dialog used by the dialog, framework and automation tests: two labelled edits,
// a group with a check box and two radio buttons, OK (default), Cancel and Help.
#pragma once

#include <array>

#include "platform/dialog/dialog_defs.h"
#include "platform/resources/resource_types.h"

namespace qvp::testing {

// The first value names the template, the others its controls. OK, Cancel and Help use the
// standard IDs instead.
enum SampleIds : int {
    kSampleTemplate = 4100,
    kNameEdit = 4101,
    kValueEdit = 4102,
    kGroup = 4103,
    kCheck = 4104,
    kRadioA = 4105,
    kRadioB = 4106,
    kNameLabel = 4107,
    kValueLabel = 4108,
    kPlaceholder = 4109,
};

// The labels, the group box and the second radio button don't use this, which is why Tab passes
// them by.
inline constexpr DWORD kChildTab = WS_CHILD | WS_VISIBLE | WS_TABSTOP;

// Order matters: it is the Tab order, each label must stand right before its edit for the mnemonic
// to work, and a WS_GROUP item starts a group that lasts until the next one. Tests also count on
// Help being last and on the name edit's rectangle. Positions and sizes are in dialog units.
inline const std::array<DialogItemTemplate, 12> kSampleItems{{
    {"Static", "&Name:", kNameLabel, 7, 9, 40, 8, WS_CHILD | WS_VISIBLE | SS_LEFT},
    {"Edit", "", kNameEdit, 50, 7, 90, 12, kChildTab | WS_GROUP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE},
    {"Static", "&Value:", kValueLabel, 7, 25, 40, 8, WS_CHILD | WS_VISIBLE | SS_LEFT},
    {"Edit", "10", kValueEdit, 50, 23, 40, 12, kChildTab | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE},
    {"Button", "Options", kGroup, 7, 40, 133, 50, WS_CHILD | WS_VISIBLE | BS_GROUPBOX},
    {"Button", "&Sharpen", kCheck, 14, 52, 60, 10, kChildTab | WS_GROUP | BS_AUTOCHECKBOX},
    {"Button", "Mode &A", kRadioA, 14, 64, 60, 10, kChildTab | WS_GROUP | BS_AUTORADIOBUTTON},
    {"Button", "Mode &B", kRadioB, 14, 76, 60, 10, WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON},
    {"Static", "", kPlaceholder, 90, 54, 40, 30, WS_CHILD | SS_BLACKFRAME},
    {"Button", "OK", IDOK, 150, 7, 50, 14, kChildTab | WS_GROUP | BS_DEFPUSHBUTTON},
    {"Button", "Cancel", IDCANCEL, 150, 24, 50, 14, kChildTab | BS_PUSHBUTTON},
    {"Button", "&Help", IDHELP, 150, 41, 50, 14, kChildTab | BS_PUSHBUTTON},
}};

// DS_CENTER places the dialog, so the zero position doesn't count. WS_EX_CONTEXTHELP adds the "?"
// button that the context help test clicks. The tests repeat the size 207 × 97.
inline const DialogTemplate kSampleDialog{
    kSampleTemplate, "Sample Settings",
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER | WS_VISIBLE, WS_EX_CONTEXTHELP,
    0, 0, 207, 97, "MS Sans Serif", 8, kSampleItems};

}  // namespace qvp::testing
