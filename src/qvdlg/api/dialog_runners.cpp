#include "qvdlg/api/dialog_runners.h"

#include "qvdlg/api/call_frame.h"
#include "qvdlg/api/parent_scope.h"
#include "qvdlg/dialogs/color_picker/color_picker_dialog.h"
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
    case Export::Color:
        return &RunColorFrame<ParentScope, CQVColorPickerDialog>;
    default:
        return nullptr;  // no dialog of this export is built yet
    }
}

}  // namespace qvdlg::api
