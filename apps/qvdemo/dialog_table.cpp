/*
 * Holds the table of dialogs and the lookups on it. Each row pairs an export with a probe, a
 * session factory and the gallery's setting; templates turn the typed export into plain function
 * pointers, so that dialogs with different record types fit one row type. FindDialog searches the
 * table by any of a row's three names, and AvailableDialogs runs the probes to drop the dialogs
 * that answer that they cannot run. Both hand out pointers into the one static table.
 */
#include "dialog_table.h"

#include <cctype>

#include "balance_colors_session.h"
#include "channel_weight_sessions.h"
#include "color_res_session.h"
#include "color_session.h"
#include "gamma_session.h"
#include "halftone_session.h"
#include "intensity_detect_session.h"
#include "local_histo_session.h"
#include "palette_session.h"
#include "remap_session.h"
#include "slider_session.h"
#include "window_level_session.h"
#include "qvdlg/qvdlg.h"
#include "qvplatform/qvp_automation.h"

namespace qvdemo {

namespace {

// The smallest valid record of a dialog: its size and nothing else.
template <typename Record, int32_t (*Call)(QVHWND, Record*)>
int32_t Probe()
{
    // The braces zero every field, so the size is the only thing the export finds set.
    Record record{};
    record.size = sizeof record;
    return Call(nullptr, &record);
}

template <typename Record, int32_t (*Call)(QVHWND, Record*)>
DialogRow Pending(const char* name, const char* slug, const char* export_name)
{
    return DialogRow{name, slug, export_name, Probe<Record, Call>, nullptr, 0};
}

// Builds the row of a dialog that uses the common slider record. The export and the edit box's ID
// are template arguments and not parameters, because make_session is a bare function pointer and
// can carry no data of its own. `samples` keeps its default, kClassicSamples.
template <int32_t (*Call)(QVHWND, QvSliderParams*), int EditId>
DialogRow Slider(const char* name, const char* slug, const char* export_name, int gallery_value)
{
    return DialogRow{name, slug, export_name, Probe<QvSliderParams, Call>, MakeSliderSession<Call, EditId>,
                     gallery_value};
}

// Compares whole names without regard to case. The cast to unsigned char is needed because
// std::tolower is undefined for negative values other than EOF, which a plain char can hold.
bool SameNoCase(const std::string& a, const char* b)
{
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    // Both strings must end together: "gam" against "gamma" leaves the loop at i = 3 with b[3] =
    // 'm', and so does not match.
    return i == a.size() && !b[i];
}

}  // namespace

// The table is built on the first call and not changed afterwards, so row addresses stay valid and
// may be kept and compared. The order of the rows matters: the gallery counts Down keys through
// the launcher's list by it and takes the front row as the launcher's first. Rows that name no
// samples run on kClassicSamples; the `|` adds one more kind to that mask.
const std::vector<DialogRow>& DialogTable()
{
    // Edit-box IDs are those of the dialogs' templates; the gallery values are settings
    // that show each operation plainly.
    static const std::vector<DialogRow> table = {
        Slider<Q_DlgBrightness, 3102>("Brightness", "brightness", "Q_DlgBrightness", 300),
        Slider<Q_DlgContrast, 3702>("Contrast", "contrast", "Q_DlgContrast", 500),
        Slider<Q_DlgHue, 7502>("Hue", "hue", "Q_DlgHue", 120),
        Slider<Q_DlgSaturation, 11502>("Saturation", "saturation", "Q_DlgSaturation", -700),
        Slider<Q_DlgSolarize, 12202>("Solarize", "solarize", "Q_DlgSolarize", 128),
        Slider<Q_DlgPosterize, 10302>("Posterize", "posterize", "Q_DlgPosterize", 4),
        Slider<Q_DlgHistoContrast, 7202>("Histogram Contrast", "histocontrast", "Q_DlgHistoContrast", 600),
        DialogRow{"Balance Colors", "balancecolors", "Q_DlgBalanceColors", Probe<QvBalanceColorsParams, Q_DlgBalanceColors>,
                  MakeBalanceColorsSession, 30, kClassicSamples | SampleBit(SampleKind::Rgb16)},
        DialogRow{"Colored Gray", "coloredgray", "Q_DlgColoredGray", Probe<QvColoredGrayParams, Q_DlgColoredGray>,
                  MakeColoredGraySession, 1000, kClassicSamples | SampleBit(SampleKind::Rgb16)},
        DialogRow{"Gray Scale", "grayscale", "Q_DlgGrayScale", Probe<QvGrayScaleParams, Q_DlgGrayScale>,
                  MakeGrayScaleSession, 100, kClassicSamples | SampleBit(SampleKind::Rgb16)},
        DialogRow{"Remap Intensity", "remapintensity", "Q_DlgRemapIntensity",
                  Probe<QvRemapIntensityParams, Q_DlgRemapIntensity>, MakeRemapSession<false>, 80},
        DialogRow{"Remap Hue", "remaphue", "Q_DlgRemapHue", Probe<QvRemapHueParams, Q_DlgRemapHue>,
                  MakeRemapSession<true>, 80},
        DialogRow{"Customize Palette", "customizepalette", "Q_DlgCustomizePalette",
                  Probe<QvCustomizePaletteParams, Q_DlgCustomizePalette>, MakePaletteSession, 6},
        DialogRow{"Local Histo Equalize", "localhistoequalize", "Q_DlgLocalHistoEqualize",
                  Probe<QvLocalHistoParams, Q_DlgLocalHistoEqualize>, MakeLocalHistoSession, 20, kClassicSamples | SampleBit(SampleKind::Rgb16)},
        DialogRow{"Intensity Detect", "intensitydetect", "Q_DlgIntensityDetect",
                  Probe<QvIntensityDetectParams, Q_DlgIntensityDetect>, MakeIntensityDetectSession, 96},
        DialogRow{"Gamma Adjustment", "gamma", "Q_DlgGammaAdjustment", Probe<QvGammaParams, Q_DlgGammaAdjustment>,
                  MakeGammaSession, 250, kClassicSamples | SampleBit(SampleKind::Rgb16)},
        DialogRow{"Halftone", "halftone", "Q_DlgHalftone", Probe<QvHalftoneParams, Q_DlgHalftone>,
                  MakeHalftoneSession, 7},
        DialogRow{"Color Resolution", "colorres", "Q_DlgColorRes", Probe<QvColorResParams, Q_DlgColorRes>,
                  MakeColorResSession, ColorResSession::kGalleryValue},
        DialogRow{"Window Level", "windowlevel", "Q_DlgWindowLevel", Probe<QvWindowLevelParams, Q_DlgWindowLevel>,
                  MakeWindowLevelSession, WindowLevelSession::kGalleryValue, kDeepGreySamples},
        DialogRow{"Color Picker", "color", "Q_DlgColor", Probe<QvColorParams, Q_DlgColor>, MakeColorSession, 3},
    };
    return table;
}

// The first matching row wins, so names must stay distinct across rows. "gamma", "GAMMA
// ADJUSTMENT" and "q_dlggammaadjustment" all find the same one.
const DialogRow* FindDialog(const std::string& name)
{
    for (const DialogRow& row : DialogTable())
        if (SameNoCase(name, row.slug) || SameNoCase(name, row.name) || SameNoCase(name, row.export_name))
            return &row;
    return nullptr;
}

std::vector<const DialogRow*> AvailableDialogs()
{
    namespace qa = qvp::automation;
    std::vector<const DialogRow*> out;
    for (const DialogRow& row : DialogTable()) {
        // Without a factory there is nothing to drive the dialog with, so it is not even probed.
        if (!row.make_session)
            continue;
        int32_t rc = 0;
        // A new script for each probe, so that every dialog gets its own Cancel click.
        qa::Script nobody;  // a built dialog is closed at once with Cancel
        nobody.click(2);    // IDCANCEL
        // The run's own result is dropped on purpose: only the export's code counts.
        qa::Run(nobody, [&] { rc = row.probe(); });
        // Any other code keeps the row, be it Cancel or an error. A dialog that fails thus still
        // gets its gallery runs, where the failure is reported.
        if (rc != QVDLG_ERR_NOT_RUN)
            out.push_back(&row);
    }
    return out;
}

}  // namespace qvdemo
