/*
 * Builds the two remap dialogs from one layout function, so that their common controls share the
 * same positions and the differences come from RemapMember. ItemsOf runs at compile time for each
 * member and fills an Items buffer; kRemapTemplates then wraps the filled part of each buffer, and
 * RemapTemplate finds a template by its ID. The hue member adds a mask band at the bottom, which
 * makes its dialog 32 units taller.
 */
#include "qvdlg/resources/remap_resources.h"

#include <array>

#include "platform/controls/basic/control_defs.h"
#include "platform/controls/combobox/combobox_defs.h"
#include "platform/controls/commctrl.h"
#include "platform/controls/trackbar/trackbar_defs.h"
#include "platform/core/styles.h"
#include "platform/dialog/dialog_defs.h"
#include "qvdlg/curves/remap_members.h"
#include "qvdlg/framework/processing_dialog.h"

namespace qvdlg {
namespace {

using namespace qvp;

constexpr short kWidth = 304;
constexpr short kPreviewW = 150, kPreviewH = 120, kPreviewTop = 4, kLeftPreviewX = 1, kRightPreviewX = 153;
constexpr short kLabelTop = kPreviewTop + kPreviewH + 2;
constexpr short kLowerTop = 140;
constexpr short kEditorW = 128, kEditorH = 117;
constexpr short kColumnX = 150, kFieldX = 193, kFieldW = 59;  // the controls right of the editor
constexpr short kButtonX = 258, kButtonW = 42, kButtonH = 14;
constexpr short kMaskTop = kLowerTop + 138;
// kMaskTop is 278, 4 below the curve group's end at 274. Without the mask the dialog ends at 286;
// with it, at 318, which is 6 below the mask group's end at 278 + 34 = 312.
constexpr short kHeightIntensity = kMaskTop + 8, kHeightHue = kMaskTop + 40;

constexpr DWORD kVisible = WS_VISIBLE;
constexpr DWORD kTab = WS_TABSTOP | kVisible;
constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
constexpr DWORD kDropList = CBS_DROPDOWNLIST | WS_VSCROLL | kTab;

// Items in tab order; the intensity member has no mask group and slider.
struct Items {
    // Thirty is exactly what the hue member needs: 28 common items and the 2 of the mask. Another
    // common item needs a larger array; as both lists are constexpr, writing past the end fails to
    // compile.
    std::array<DialogItemTemplate, 30> item{};
    size_t count = 0;
    constexpr void Add(const DialogItemTemplate& t) { item[count++] = t; }
};

constexpr Items ItemsOf(const RemapMember& m)
{
    const RemapControls& c = m.ids;
    const short bottom = m.hue ? kHeightHue : kHeightIntensity;
    Items items;
    items.Add({"Button", m.hue ? "Hue:" : "Intensity:", c.curve_group, 4, kLowerTop, 140, 134, BS_GROUPBOX | kVisible});
    items.Add({"Static", "", c.editor, 10, kLowerTop + 11, kEditorW, kEditorH, SS_LEFT | WS_BORDER | kVisible});
    // Labels are added right before their fields, since a static's mnemonic moves the focus to the
    // next control that can take it.
    items.Add({"Static", "&Channel:", c.channel_label, kColumnX, kLowerTop + 6, 42, 8, SS_LEFT | kVisible});
    items.Add({"ComboBox", "", c.channel_list, kFieldX, kLowerTop + 4, kFieldW, 70, kDropList | WS_GROUP});
    items.Add({"Static", "Curve &Mode:", c.mode_label, kColumnX, kLowerTop + 24, 42, 8, SS_LEFT | kVisible});
    // The list is owner-drawn, so its entries have to be painted by the dialog; CBS_HASSTRINGS
    // still keeps their texts in the control.
    items.Add({"ComboBox", "", c.mode_list, kFieldX, kLowerTop + 22, kFieldW, 90,
               kDropList | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS});
    items.Add({"Static", "&Factor:", c.factor_label, kColumnX, kLowerTop + 42, 42, 8, SS_LEFT | kVisible});
    items.Add({"Static", "", c.factor, kFieldX, kLowerTop + 40, kFieldW, 12, SS_LEFT | WS_GROUP});
    items.Add({"Button", "Fl&ip:", c.flip_group, kColumnX - 2, kLowerTop + 56, 100, 32, BS_GROUPBOX | kVisible});
    // The three buttons cover 158 to 178, 188 to 208 and 218 to 238 in a group box from 148 to
    // 248, so they stand 10 units apart and 10 from its sides. WS_GROUP here and on Reset bounds
    // the arrow-key group.
    items.Add({"Button", "", c.flip_both, kColumnX + 8, kLowerTop + 67, 20, 16, BS_PUSHBUTTON | kTab | WS_GROUP});
    items.Add({"Button", "", c.flip_vertical, kColumnX + 38, kLowerTop + 67, 20, 16, BS_PUSHBUTTON | kTab});
    items.Add({"Button", "", c.flip_horizontal, kColumnX + 68, kLowerTop + 67, 20, 16, BS_PUSHBUTTON | kTab});
    items.Add({"Static", "X: 0", c.readout_x, kColumnX, kLowerTop + 94, 46, 8, SS_LEFT | kVisible});
    items.Add({"Static", "Y: 0", c.readout_y, kColumnX + 50, kLowerTop + 94, 46, 8, SS_LEFT | kVisible});
    items.Add({"Button", "&Reset", c.reset, kColumnX, kLowerTop + 106, 48, kButtonH, BS_PUSHBUTTON | kTab | WS_GROUP});
    items.Add({"Button", "Reset &All", c.reset_all, kColumnX + 50, kLowerTop + 106, 48, kButtonH, BS_PUSHBUTTON | kTab});
    items.Add({"Button", "&Load", c.load, kColumnX, kLowerTop + 122, 48, kButtonH, BS_PUSHBUTTON | kTab});
    items.Add({"Button", "&Save", c.save, kColumnX + 50, kLowerTop + 122, 48, kButtonH, BS_PUSHBUTTON | kTab});
    if (m.hue) {
        items.Add({"Button", "Mas&k:", c.mask_group, 4, kMaskTop, 248, 34, BS_GROUPBOX | kVisible});
        // The multi-thumb slider paints over a track bar of the template.
        items.Add({TRACKBAR_CLASS, "", c.mask, 10, kMaskTop + 9, 236, 22,
                   TBS_AUTOTICKS | TBS_TOP | TBS_ENABLESELRANGE | WS_TABSTOP | WS_GROUP | kVisible});
    }
    items.Add({"Button", "OK", IDOK, kButtonX, kLowerTop + 4, kButtonW, kButtonH, BS_DEFPUSHBUTTON | kTab | WS_GROUP});
    items.Add({"Button", "Cancel", IDCANCEL, kButtonX, kLowerTop + 21, kButtonW, kButtonH, BS_PUSHBUTTON | kTab});
    items.Add({"Button", "Help", IDHELP, kButtonX, kLowerTop + 38, kButtonW, kButtonH, BS_PUSHBUTTON | kTab});
    // The preview labels and placeholders lack kVisible, so they are created hidden.
    items.Add({"Static", "Before", c.before_label, kLeftPreviewX, kLabelTop, kPreviewW, 8, SS_CENTER});
    items.Add({"Static", "After", c.after_label, kRightPreviewX, kLabelTop, kPreviewW, 8, SS_CENTER});
    items.Add({"Static", "", CQVProcessingDialog::kBeforePlaceholder, kLeftPreviewX, kPreviewTop, kPreviewW, kPreviewH,
               SS_LEFT});
    items.Add({"Static", "", CQVProcessingDialog::kAfterPlaceholder, kRightPreviewX, kPreviewTop, kPreviewW, kPreviewH,
               SS_LEFT});
    // Etched lines carry ID -1, so the fit-to-content layout passes over them.
    items.Add({"Static", "", -1, 0, 1, kWidth, 2, SS_ETCHEDHORZ | kVisible});
    items.Add({"Static", "", -1, 0, kLowerTop - 4, kWidth, 2, SS_ETCHEDHORZ | kVisible});
    // The line ends 2 units above the dialog's bottom edge: 286 - 140 - 2 = 144 long, or 318 - 140
    // - 2 = 176 with the mask. The cast is needed because the difference is an int that depends on
    // m, and braces accept narrowing only for constants.
    items.Add({"Static", "", -1, kButtonX - 4, kLowerTop, 2, static_cast<short>(bottom - kLowerTop - 2),
               SS_ETCHEDVERT | kVisible});
    return items;
}

constexpr Items kIntensityItems = ItemsOf(kRemapIntensity);
constexpr Items kHueItems = ItemsOf(kRemapHue);

}  // namespace

// Only the first count items are passed on, as the intensity list leaves two slots of its array
// unused. The spans point into the two constexpr lists, which live as long as the program.
const DialogTemplate kRemapTemplates[2] = {
    {kRemapIntensity.template_id, kRemapIntensity.name, kDialogStyle, 0, 0, 0, kWidth, kHeightIntensity,
     "MS Sans Serif", 8, std::span<const DialogItemTemplate>(kIntensityItems.item.data(), kIntensityItems.count)},
    {kRemapHue.template_id, kRemapHue.name, kDialogStyle, 0, 0, 0, kWidth, kHeightHue, "MS Sans Serif", 8,
     std::span<const DialogItemTemplate>(kHueItems.item.data(), kHueItems.count)},
};

// The result points into the static table, so the caller does not own it and it stays valid.
const DialogTemplate* RemapTemplate(UINT template_id)
{
    for (const DialogTemplate& t : kRemapTemplates)
        if (t.id == template_id)
            return &t;
    return nullptr;
}

}  // namespace qvdlg
