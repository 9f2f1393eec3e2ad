/*
 * Pairs an export with the call frame template instantiated for its dialog class, the one place
 * where frames and concrete dialogs meet. Run in exports.cpp asks for the runner once the entry
 * checks have answered 1, then calls it with the same table entry, parent and record. The lookup
 * keeps no state and builds nothing; the dialog is constructed on the returned function's stack.
 */
#include "qvdlg/api/dialog_runners.h"

#include "qvdlg/api/call_frame.h"
#include "qvdlg/api/parent_scope.h"
#include "qvdlg/curves/remap_dialog.h"
#include "qvdlg/dialogs/channel_weights/balance_colors_dialog.h"
#include "qvdlg/dialogs/channel_weights/colored_gray_dialog.h"
#include "qvdlg/dialogs/channel_weights/gray_scale_dialog.h"
#include "qvdlg/dialogs/color_picker/color_picker_dialog.h"
#include "qvdlg/dialogs/color_res/color_res_dialog.h"
#include "qvdlg/dialogs/gamma/gamma_dialog.h"
#include "qvdlg/dialogs/halftone/halftone_dialog.h"
#include "qvdlg/dialogs/intensity_detect/intensity_detect_dialog.h"
#include "qvdlg/dialogs/local_histo/local_histo_dialog.h"
#include "qvdlg/dialogs/single_slider/single_slider_dialog.h"
#include "qvdlg/palette/customize_palette_dialog.h"
#include "qvdlg/windowlevel/window_level_dialog.h"

namespace qvdlg::api {

Runner RunnerFor(Export e)
{
    // The default label also catches Export::Count, so a new enumerator without a line here still
    // compiles and simply has no runner.
    switch (e) {
    case Export::Solarize:
    case Export::Posterize:
    case Export::Brightness:
    case Export::Contrast:
    case Export::Hue:
    case Export::Saturation:
    case Export::HistoContrast:
        // These seven share one function and one class. The frame passes on the template and help
        // IDs from the table, 12200 and 18 for Solarize but 10300 and 24 for Posterize.
        return &RunProcessingFrame<ParentScope, CQVSingleSliderDialog>;
    case Export::BalanceColors:
        return &RunProcessingFrame<ParentScope, CQVBalanceColorsDialog>;
    case Export::ColoredGray:
        return &RunProcessingFrame<ParentScope, CQVColoredGrayDialog>;
    case Export::GrayScale:
        return &RunProcessingFrame<ParentScope, CQVGrayScaleDialog>;
    case Export::GammaAdjustment:
        return &RunProcessingFrame<ParentScope, CQVGammaDialog>;
    case Export::LocalHistoEqualize:
        return &RunProcessingFrame<ParentScope, CQVLocalHistoDialog>;
    case Export::ColorRes:
        return &RunProcessingFrame<ParentScope, CQVColorResDialog>;
    case Export::WindowLevel:
        return &RunProcessingFrame<ParentScope, CQVWindowLevelDialog>;
    case Export::RemapIntensity:
    case Export::RemapHue:
        return &RunProcessingFrame<ParentScope, CQVRemapDialog>;
    case Export::CustomizePalette:
        // This dialog's constructor takes the record flags, so it does not fit the processing
        // frame.
        return &RunCustomizePaletteFrame<ParentScope, CQVCustomizePaletteDlg>;
    case Export::Color:
        return &RunColorFrame<ParentScope, CQVColorPickerDialog>;
    case Export::IntensityDetect:
        return &RunProcessingFrame<ParentScope, CQVIntensityDetectDialog>;
    case Export::Halftone:
        return &RunProcessingFrame<ParentScope, CQVHalftoneDialog>;
    default:
        return nullptr;  // no dialog of this export is built yet
    }
}

}  // namespace qvdlg::api
