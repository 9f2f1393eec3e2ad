// The twenty exported functions. Each runs the entry checks and then its dialog's call
// frame (call_frame.h); a dialog that is not built yet answers QVDLG_ERR_NOT_RUN after the
// checks, so a host always gets a defined answer. No exception leaves a C function.
#include "qvdlg/qvdlg.h"

#include <exception>

#include "qvdlg/api/dialog_runners.h"
#include "qvdlg/api/entry_checks.h"

namespace qvdlg::api {
namespace {

// Common path of the exported functions. The catch-all turns an exception from the checks or the
// dialog into a result code, because unwinding must not reach a C caller.
int32_t Run(Export e, QVHWND parent, void* record) noexcept
{
    try {
        const ExportInfo& info = Info(e);
        // Checking before the runner lookup means a bad record reports its own code even when the
        // export has no dialog.
        const int32_t rc = CheckEntry(record, info);
        if (rc != 1)
            return rc;
        const Runner run = RunnerFor(e);
        return run ? run(info, parent, record) : QVDLG_ERR_NOT_RUN;
    } catch (...) {
        // By now unwinding has destroyed the frame's dialog and parent scope. Nothing here rolls
        // back fields already written to the record.
        return QVDLG_ERR_NOT_RUN;
    }
}

}  // namespace
}  // namespace qvdlg::api

using qvdlg::api::Export;
using qvdlg::api::Run;

extern "C" {
// The record type is lost on the way into Run, which takes a void pointer. From there the
// enumerator alone selects the expected size and the dialog, so it must agree with the parameter
// type and with the table row.
int32_t Q_DlgBalanceColors(QVHWND p, QvBalanceColorsParams* r) { return Run(Export::BalanceColors, p, r); }
int32_t Q_DlgColoredGray(QVHWND p, QvColoredGrayParams* r) { return Run(Export::ColoredGray, p, r); }
int32_t Q_DlgGrayScale(QVHWND p, QvGrayScaleParams* r) { return Run(Export::GrayScale, p, r); }
int32_t Q_DlgRemapIntensity(QVHWND p, QvRemapIntensityParams* r) { return Run(Export::RemapIntensity, p, r); }
int32_t Q_DlgRemapHue(QVHWND p, QvRemapHueParams* r) { return Run(Export::RemapHue, p, r); }
int32_t Q_DlgCustomizePalette(QVHWND p, QvCustomizePaletteParams* r) { return Run(Export::CustomizePalette, p, r); }
int32_t Q_DlgLocalHistoEqualize(QVHWND p, QvLocalHistoParams* r) { return Run(Export::LocalHistoEqualize, p, r); }
int32_t Q_DlgIntensityDetect(QVHWND p, QvIntensityDetectParams* r) { return Run(Export::IntensityDetect, p, r); }
// For the exports that take QvSliderParams, neither the compiler nor the size check would notice a
// wrong enumerator; the call would just open another slider dialog.
int32_t Q_DlgSolarize(QVHWND p, QvSliderParams* r) { return Run(Export::Solarize, p, r); }
int32_t Q_DlgPosterize(QVHWND p, QvSliderParams* r) { return Run(Export::Posterize, p, r); }
int32_t Q_DlgBrightness(QVHWND p, QvSliderParams* r) { return Run(Export::Brightness, p, r); }
int32_t Q_DlgContrast(QVHWND p, QvSliderParams* r) { return Run(Export::Contrast, p, r); }
int32_t Q_DlgHue(QVHWND p, QvSliderParams* r) { return Run(Export::Hue, p, r); }
int32_t Q_DlgSaturation(QVHWND p, QvSliderParams* r) { return Run(Export::Saturation, p, r); }
int32_t Q_DlgGammaAdjustment(QVHWND p, QvGammaParams* r) { return Run(Export::GammaAdjustment, p, r); }
int32_t Q_DlgHalftone(QVHWND p, QvHalftoneParams* r) { return Run(Export::Halftone, p, r); }
int32_t Q_DlgColorRes(QVHWND p, QvColorResParams* r) { return Run(Export::ColorRes, p, r); }
int32_t Q_DlgHistoContrast(QVHWND p, QvSliderParams* r) { return Run(Export::HistoContrast, p, r); }
int32_t Q_DlgWindowLevel(QVHWND p, QvWindowLevelParams* r) { return Run(Export::WindowLevel, p, r); }
int32_t Q_DlgColor(QVHWND p, QvColorParams* r) { return Run(Export::Color, p, r); }
}
