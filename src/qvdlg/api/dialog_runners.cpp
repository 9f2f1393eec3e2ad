#include "qvdlg/api/dialog_runners.h"

#include "qvdlg/api/call_frame.h"
#include "qvdlg/api/parent_scope.h"
#include "qvdlg/dialogs/color_res/color_res_dialog.h"
#include "qvdlg/dialogs/gamma/gamma_dialog.h"
#include "qvdlg/dialogs/halftone/halftone_dialog.h"
#include "qvdlg/dialogs/intensity_detect/intensity_detect_dialog.h"
#include "qvdlg/dialogs/local_histo/local_histo_dialog.h"
#include "qvdlg/dialogs/single_slider/single_slider_dialog.h"

namespace qvdlg::api {

Runner RunnerFor(Export e)
{
    switch (e) {
    case Export::Solarize:
    case Export::Posterize:
    case Export::Brightness:
    case Export::Contrast:
    case Export::Hue:
    case Export::Saturation:
    case Export::HistoContrast:
        return &RunProcessingFrame<ParentScope, CQVSingleSliderDialog>;
    case Export::GammaAdjustment:
        return &RunProcessingFrame<ParentScope, CQVGammaDialog>;
    case Export::LocalHistoEqualize:
        return &RunProcessingFrame<ParentScope, CQVLocalHistoDialog>;
    case Export::ColorRes:
        return &RunProcessingFrame<ParentScope, CQVColorResDialog>;
    case Export::IntensityDetect:
        return &RunProcessingFrame<ParentScope, CQVIntensityDetectDialog>;
    case Export::Halftone:
        return &RunProcessingFrame<ParentScope, CQVHalftoneDialog>;
    default:
        return nullptr;  // no dialog of this export is built yet
    }
}

}  // namespace qvdlg::api
