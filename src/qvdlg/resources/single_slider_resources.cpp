/*
 * Builds the dialog templates of the single-slider dialogs at compile time and finds one by ID.
 * They share one layout: ItemsOf places the controls for one member, AllItems does so for each
 * entry of kSliderMembers, and AllTemplates joins each item list with that member's template ID
 * and name. SingleSliderTemplate then searches the finished array, so nothing is built at run
 * time.
 */
#include "qvdlg/resources/single_slider_resources.h"

#include <array>

#include "platform/controls/basic/control_defs.h"
#include "platform/controls/commctrl.h"
#include "platform/controls/trackbar/trackbar_defs.h"
#include "platform/core/styles.h"
#include "platform/dialog/dialog_defs.h"
#include "qvdlg/dialogs/single_slider/slider_members.h"
#include "qvdlg/framework/processing_dialog.h"

namespace qvdlg {
namespace {

using namespace qvp;

// In dialog units. The right preview ends at 153 + 150 = 303 of 304, and the buttons end at 258 +
// 42 = 300.
constexpr short kWidth = 304, kHeight = 194;
constexpr short kPreviewW = 150, kPreviewH = 120, kPreviewTop = 4, kLeftPreviewX = 1, kRightPreviewX = 153;
// 4 + 120 + 2 = 126, so the 8-unit labels end at 134, clear of the etched line at kLowerTop - 4 =
// 136.
constexpr short kLabelTop = kPreviewTop + kPreviewH + 2;
constexpr short kLowerTop = 140;  // group box and buttons
constexpr short kButtonX = 258, kButtonW = 42, kButtonH = 14;

constexpr DWORD kVisible = WS_VISIBLE;
constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;

using Items = std::array<DialogItemTemplate, 13>;

// Tab order: edit box, track bar, OK, Cancel, Help; the placeholders and the labels stay
// hidden until the flag set-up shows the previews.
constexpr Items ItemsOf(const SliderMember& m)
{
    return Items{{
        {"Button", "Value", m.group_id, 4, kLowerTop, 248, 50, BS_GROUPBOX | WS_GROUP | kVisible},
        {"Edit", "0", m.edit_id, 12, kLowerTop + 22, 32, 12, ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | kVisible},
        {TRACKBAR_CLASS, "", m.trackbar_id, 50, kLowerTop + 12, 196, 30,
         TBS_HORZ | TBS_TOP | TBS_AUTOTICKS | WS_TABSTOP | kVisible},
        {"Button", "OK", IDOK, kButtonX, kLowerTop + 4, kButtonW, kButtonH, BS_DEFPUSHBUTTON | WS_TABSTOP | kVisible},
        {"Button", "Cancel", IDCANCEL, kButtonX, kLowerTop + 21, kButtonW, kButtonH, BS_PUSHBUTTON | WS_TABSTOP | kVisible},
        {"Button", "Help", IDHELP, kButtonX, kLowerTop + 38, kButtonW, kButtonH, BS_PUSHBUTTON | WS_TABSTOP | kVisible},
        {"Static", "Before", m.before_label_id, kLeftPreviewX, kLabelTop, kPreviewW, 8, SS_CENTER},
        {"Static", "After", m.after_label_id, kRightPreviewX, kLabelTop, kPreviewW, 8, SS_CENTER},
        {"Static", "", CQVProcessingDialog::kBeforePlaceholder, kLeftPreviewX, kPreviewTop, kPreviewW, kPreviewH, SS_LEFT},
        {"Static", "", CQVProcessingDialog::kAfterPlaceholder, kRightPreviewX, kPreviewTop, kPreviewW, kPreviewH, SS_LEFT},
        // Etched lines carry ID -1, so the fit-to-content layout passes over them.
        {"Static", "", -1, 0, 1, kWidth, 2, SS_ETCHEDHORZ | kVisible},
        {"Static", "", -1, 0, kLowerTop - 4, kWidth, 2, SS_ETCHEDHORZ | kVisible},
        {"Static", "", -1, kButtonX - 4, kLowerTop, 2, kHeight - kLowerTop - 2, SS_ETCHEDVERT | kVisible},
    }};
}

template <size_t... I>
constexpr auto AllItems(std::index_sequence<I...>)
{
    return std::array<Items, sizeof...(I)>{ItemsOf(kSliderMembers[I])...};
}
// Indexed like kSliderMembers: entry 2 of kTemplates pairs member 2's ID and name with kItems[2],
// so the items must be complete before the templates.
constexpr auto kItems = AllItems(std::make_index_sequence<kSliderMemberCount>{});

template <size_t... I>
constexpr auto AllTemplates(std::index_sequence<I...>)
{
    return std::array<DialogTemplate, sizeof...(I)>{DialogTemplate{kSliderMembers[I].template_id,
                                                                   kSliderMembers[I].name, kDialogStyle, 0, 0, 0,
                                                                   kWidth, kHeight, "MS Sans Serif", 8, kItems[I]}...};
}
constexpr auto kTemplates = AllTemplates(std::make_index_sequence<kSliderMemberCount>{});

}  // namespace

// A member added to or removed from kSliderMembers stops the build here until the size in the
// header and the list below agree with it.
static_assert(kTemplates.size() == std::size(kSingleSliderTemplates));
// The header's extern declaration gives this constexpr array external linkage; without it the name
// would be local to this file.
constexpr DialogTemplate kSingleSliderTemplates[7]{kTemplates[0], kTemplates[1], kTemplates[2], kTemplates[3],
                                                   kTemplates[4], kTemplates[5], kTemplates[6]};

// Walks the array in order; the pointer returned refers to static storage and stays valid for the
// life of the program.
const DialogTemplate* SingleSliderTemplate(UINT template_id)
{
    for (const DialogTemplate& t : kSingleSliderTemplates)
        if (t.id == template_id)
            return &t;
    return nullptr;
}

}  // namespace qvdlg
