// The frame that the multi-parameter adjustment templates (Gamma Adjustment, Local Histo
// Equalize, the channel-weight dialogs) share, in dialog units: the Before and After preview
// placeholders side by side at the top with their labels under them, an etched line under
// the labels, the dialog's own controls below it, and OK, Cancel and Help stacked at the
// right behind a vertical etched line. Texts are placeholders; the dialogs load their own.
#pragma once

#include <array>

#include "platform/controls/basic/control_defs.h"
#include "platform/core/styles.h"
#include "platform/dialog/dialog_defs.h"
#include "platform/resources/resource_types.h"
#include "qvdlg/framework/processing_dialog.h"

namespace qvdlg::adjustment_layout {

inline constexpr short kWidth = 304;
inline constexpr short kPreviewW = 150, kPreviewH = 120, kPreviewTop = 4, kLeftPreviewX = 1, kRightPreviewX = 153;
inline constexpr short kLabelTop = kPreviewTop + kPreviewH + 2;
inline constexpr short kLowerTop = 140;  // the dialog's controls and the buttons
inline constexpr short kButtonX = 258, kButtonW = 42, kButtonH = 14;
inline constexpr short kControlsRight = kButtonX - 8;  // right edge of the dialog's own controls

inline constexpr qvp::DWORD kVisible = qvp::WS_VISIBLE;
inline constexpr qvp::DWORD kDialogStyle =
    qvp::WS_POPUP | qvp::WS_CAPTION | qvp::WS_SYSMENU | qvp::DS_MODALFRAME | qvp::DS_SETFONT;

inline constexpr size_t kFrameItemCount = 10;
inline constexpr size_t kPreviewItemCount = 6;

// The previews' hidden labels and placeholders and the two etched lines across the dialog
// (at its top and over the dialog's own controls).
constexpr std::array<qvp::DialogItemTemplate, kPreviewItemCount> PreviewItems(int before_label, int after_label)
{
    using namespace qvp;
    return {{
        {"Static", "Before", before_label, kLeftPreviewX, kLabelTop, kPreviewW, 8, SS_CENTER},
        {"Static", "After", after_label, kRightPreviewX, kLabelTop, kPreviewW, 8, SS_CENTER},
        {"Static", "", CQVProcessingDialog::kBeforePlaceholder, kLeftPreviewX, kPreviewTop, kPreviewW, kPreviewH,
         SS_LEFT},
        {"Static", "", CQVProcessingDialog::kAfterPlaceholder, kRightPreviewX, kPreviewTop, kPreviewW, kPreviewH,
         SS_LEFT},
        // Etched lines carry ID -1, so the fit-to-content layout passes over them.
        {"Static", "", -1, 0, 1, kWidth, 2, SS_ETCHEDHORZ | kVisible},
        {"Static", "", -1, 0, kLowerTop - 4, kWidth, 2, SS_ETCHEDHORZ | kVisible},
    }};
}

// The shared items of a template `height` units high, in tab order after the dialog's own
// controls: OK, Cancel, Help, the hidden labels and placeholders, the etched lines.
constexpr std::array<qvp::DialogItemTemplate, kFrameItemCount> FrameItems(short height, int before_label,
                                                                          int after_label)
{
    using namespace qvp;
    const auto p = PreviewItems(before_label, after_label);
    return {{
        {"Button", "OK", IDOK, kButtonX, kLowerTop + 4, kButtonW, kButtonH, BS_DEFPUSHBUTTON | WS_TABSTOP | kVisible},
        {"Button", "Cancel", IDCANCEL, kButtonX, kLowerTop + 21, kButtonW, kButtonH,
         BS_PUSHBUTTON | WS_TABSTOP | kVisible},
        {"Button", "Help", IDHELP, kButtonX, kLowerTop + 38, kButtonW, kButtonH, BS_PUSHBUTTON | WS_TABSTOP | kVisible},
        p[0], p[1], p[2], p[3], p[4], p[5],
        {"Static", "", -1, kButtonX - 4, kLowerTop, 2, static_cast<short>(height - kLowerTop - 2),
         SS_ETCHEDVERT | kVisible},
    }};
}

// The items of `first` followed by those of `second`.
template <size_t N, size_t M>
constexpr std::array<qvp::DialogItemTemplate, N + M> Concatenated(const std::array<qvp::DialogItemTemplate, N>& first,
                                                                  const std::array<qvp::DialogItemTemplate, M>& second)
{
    std::array<qvp::DialogItemTemplate, N + M> all{};
    for (size_t i = 0; i < N; ++i)
        all[i] = first[i];
    for (size_t i = 0; i < M; ++i)
        all[N + i] = second[i];
    return all;
}

// The dialog's own items followed by the frame's.
template <size_t N>
constexpr std::array<qvp::DialogItemTemplate, N + kFrameItemCount> WithFrame(
    const std::array<qvp::DialogItemTemplate, N>& own, short height, int before_label, int after_label)
{
    return Concatenated(own, FrameItems(height, before_label, after_label));
}

}  // namespace qvdlg::adjustment_layout
