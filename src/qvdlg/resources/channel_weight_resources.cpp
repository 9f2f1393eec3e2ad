/*
 * Lays out three dialog templates at compile time. Each dialog has a function or a shared helper
 * that fills an array with its own controls, WithFrame appends the common previews and buttons,
 * and the DialogTemplate at the end ties that array to a title and a size. Positions are derived
 * from kLowerTop and kControlsRight, so the controls move with the shared frame.
 */
#include "qvdlg/resources/channel_weight_resources.h"

#include "platform/controls/basic/control_defs.h"
#include "platform/controls/commctrl.h"
#include "platform/controls/trackbar/trackbar_defs.h"
#include "qvdlg/dialogs/channel_weights/channel_weight_ids.h"
#include "qvdlg/resources/adjustment_layout.h"

namespace qvdlg {
namespace {

using namespace qvp;
using namespace adjustment_layout;
using namespace channel_weight_ids;

constexpr DWORD kGroupStyle = BS_GROUPBOX | kVisible;
constexpr DWORD kLabelStyle = SS_LEFT | kVisible;
// The weight sliders are track bars (horizontal, thumbs up, ticks) that the slider subclasses.
constexpr DWORD kSliderStyle = TBS_HORZ | TBS_TOP | TBS_AUTOTICKS | TBS_ENABLESELRANGE | WS_TABSTOP | kVisible;

// ---- Balance Colors ----------------------------------------------------------------------

constexpr short kBalanceHeight = 210;
// Three frames and two gaps, starting at 4, end at 4 + 3 × 80 + 2 × 2 = 248, just inside
// kControlsRight (250). Widening a frame by one unit already passes that edge.
constexpr short kGroupW = 80, kGroupH = 62, kGroupGap = 2;

constexpr short GroupX(int g) { return static_cast<short>(4 + g * (kGroupW + kGroupGap)); }
// Rows start at 152, 168 and 184; the last one, 12 units high, ends at 196, inside the frame's
// bottom edge at 202.
constexpr short RowY(int r) { return static_cast<short>(kLowerTop + 12 + r * 16); }

// The size 21 is 3 groups × (1 frame + 3 rows × 2 items) and has to follow any change to the
// loops. An index past the end stops the compilation, but too large a size leaves blank items
// behind.
constexpr std::array<DialogItemTemplate, 21> BalanceItems()
{
    constexpr const char* kGroupTexts[3] = {"&Red Weights:", "&Green Weights:", "&Blue Weights:"};
    constexpr const char* kLabelTexts[3] = {"Red:", "Green:", "Blue:"};
    std::array<DialogItemTemplate, 21> items{};
    size_t n = 0;
    for (int g = 0; g < 3; ++g) {
        items[n++] = {"Button", kGroupTexts[g], balance::kGroupIds[g], GroupX(g), kLowerTop, kGroupW, kGroupH,
                      kGroupStyle | WS_GROUP};
        for (int c = 0; c < 3; ++c) {
            items[n++] = {"Static", kLabelTexts[c], balance::kLabelIds[g][c], static_cast<short>(GroupX(g) + 6),
                          static_cast<short>(RowY(c) + 2), 26, 8, kLabelStyle};
            // Unlike the label beside it, the combo's placeholder carries no kVisible, so the
            // template creates it hidden.
            items[n++] = {"Static", "", balance::kComboIds[g][c], static_cast<short>(GroupX(g) + 34), RowY(c), 40, 12,
                          SS_LEFT};
        }
    }
    return items;
}
constexpr auto kBalanceItems =
    WithFrame(BalanceItems(), kBalanceHeight, balance::kBeforeLabelId, balance::kAfterLabelId);

// ---- The colour-weight group (GrayScale and Colored Gray) --------------------------------

constexpr short kWeightGroupW = kControlsRight - 4, kWeightGroupH = 56;
// The slider covers 150 to 176, so the value row at 180 clears it by 4 units and ends at 188,
// within the group's bottom at 196.
constexpr short kValueRowY = kLowerTop + 40;

// Group, slider, then per channel its label and its value static.
constexpr std::array<DialogItemTemplate, 8> ColorWeightItems(int group_id, int slider_id, const int (&labels)[3],
                                                             const int (&values)[3])
{
    constexpr const char* kLabelTexts[3] = {"Red:", "Green:", "Blue:"};
    std::array<DialogItemTemplate, 8> items{};
    items[0] = {"Button", "&Colors Weight:", group_id, 4, kLowerTop, kWeightGroupW, kWeightGroupH,
                kGroupStyle | WS_GROUP};
    // Taking 12 off the group's width leaves 6 units free on either side: the slider runs from 10
    // to 244 in a frame from 4 to 250.
    items[1] = {TRACKBAR_CLASS, "", slider_id, 10, kLowerTop + 10, static_cast<short>(kWeightGroupW - 12), 26,
                kSliderStyle};
    for (int c = 0; c < 3; ++c) {
        // Columns start at 14, 92 and 170, so the last value ends at 226. Items 2 and 3 belong to
        // red, 4 and 5 to green, 6 and 7 to blue.
        const short x = static_cast<short>(14 + c * 78);
        items[2 + 2 * c] = {"Static", kLabelTexts[c], labels[c], x, kValueRowY, 24, 8, kLabelStyle};
        items[3 + 2 * c] = {"Static", "0", values[c], static_cast<short>(x + 26), kValueRowY, 30, 8, kLabelStyle};
    }
    return items;
}

// ---- GrayScale ------------------------------------------------------------------------------

constexpr short kGrayScaleHeight = 200;
// The height is passed on as well because it sets the length of the vertical etched line: 200 -
// 140 - 2 = 58 units.
constexpr auto kGrayScaleItems = WithFrame(
    ColorWeightItems(gray_scale::kGroupId, gray_scale::kSliderId, gray_scale::kLabelIds, gray_scale::kValueIds),
    kGrayScaleHeight, gray_scale::kBeforeLabelId, gray_scale::kAfterLabelId);

// ---- Colored Gray ---------------------------------------------------------------------------

constexpr short kGreyTop = kLowerTop + kWeightGroupH + 4, kGreyRowH = 20;
constexpr short kColoredGrayHeight = kGreyTop + 12 + 3 * kGreyRowH + 8;

// The 18 items are the 8 of the colour-weight group, 1 grey frame and 3 rows of 3.
constexpr std::array<DialogItemTemplate, 18> ColoredGrayItems()
{
    using namespace colored_gray;
    // These captions have mnemonics, whereas the channel labels of the colour-weight group have
    // none, so each letter leads to one row only.
    constexpr const char* kLabelTexts[3] = {"&Red:", "&Green:", "&Blue:"};
    std::array<DialogItemTemplate, 18> items{};
    const auto color = ColorWeightItems(kColorGroupId, kColorSliderId, kColorLabelIds, kColorValueIds);
    size_t n = 0;
    // Copied first so that the colour slider comes before the grey rows in the tab order.
    for (const DialogItemTemplate& item : color)
        items[n++] = item;
    items[n++] = {"Button", "Gra&y Weight:", kGreyGroupId, 4, kGreyTop, kWeightGroupW,
                  static_cast<short>(12 + 3 * kGreyRowH), kGroupStyle | WS_GROUP};
    for (int c = 0; c < 3; ++c) {
        // Rows begin at 210, 230 and 250. Within a row the slider ends at 202 and the edit box
        // spans 208 to 242; the offsets 8 and 6 centre the lower label and box on the 20-unit
        // slider, to within a unit or two.
        const short y = static_cast<short>(kGreyTop + 10 + c * kGreyRowH);
        items[n++] = {"Static", kLabelTexts[c], kGreyLabelIds[c], 10, static_cast<short>(y + 8), 26, 8, kLabelStyle};
        items[n++] = {TRACKBAR_CLASS, "", kGreySliderIds[c], 38, y, static_cast<short>(kWeightGroupW - 82), 20,
                      kSliderStyle};
        items[n++] = {"Edit", "500", kGreyEditIds[c], static_cast<short>(kWeightGroupW - 38), static_cast<short>(y + 6),
                      34, 12, ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | kVisible};
    }
    return items;
}
constexpr auto kColoredGrayItems =
    WithFrame(ColoredGrayItems(), kColoredGrayHeight, colored_gray::kBeforeLabelId, colored_gray::kAfterLabelId);

}  // namespace

// A constexpr object at namespace scope would have internal linkage by default; the extern
// declarations in the included header are what make these three templates visible to other
// sources.
constexpr DialogTemplate kBalanceColorsTemplate{balance::kTemplateId, "Balance Colors", kDialogStyle, 0, 0, 0,
                                                kWidth, kBalanceHeight, "MS Sans Serif", 8, kBalanceItems};
constexpr DialogTemplate kGrayScaleTemplate{gray_scale::kTemplateId, "GrayScale Effect", kDialogStyle, 0, 0, 0,
                                            kWidth, kGrayScaleHeight, "MS Sans Serif", 8, kGrayScaleItems};
constexpr DialogTemplate kColoredGrayTemplate{colored_gray::kTemplateId, "Convert to Colored Gray", kDialogStyle, 0,
                                              0, 0, kWidth, kColoredGrayHeight, "MS Sans Serif", 8,
                                              kColoredGrayItems};

}  // namespace qvdlg
