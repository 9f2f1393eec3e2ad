/*
 * Holds the constant table that the entry checks and call frames consult for a record's size,
 * flags position, dialog template and help ID. Info indexes it directly by enumerator, so the rows
 * must follow the order of Export.
 */
#include "qvdlg/api/export_table.h"

#include "qvdlg/qvdlg.h"

namespace qvdlg::api {

namespace {

// The record size comes from T while the flags offset is passed in, since offsetof needs the
// concrete struct. Both must name the same struct, or the checks would read the flags from the
// wrong place.
template <typename T>
constexpr ExportInfo Entry(const char* name, EntryKind kind, size_t flags_offset, int32_t tmpl, int32_t help)
{
    return ExportInfo{name, kind, sizeof(T), flags_offset, tmpl, help};
}

// Row position is the key: Solarize is enumerator 8 and therefore the ninth row.
// RunProcessingFrame compares the template ID with 3500 to decide on the palette duplicate, so a
// new ID for Color Resolution has to be changed there too.
constexpr ExportInfo kExports[] = {
    Entry<QvBalanceColorsParams>("Q_DlgBalanceColors", EntryKind::Processing, offsetof(QvBalanceColorsParams, flags), 2700, 80),
    Entry<QvColoredGrayParams>("Q_DlgColoredGray", EntryKind::Processing, offsetof(QvColoredGrayParams, flags), 3400, 75),
    Entry<QvGrayScaleParams>("Q_DlgGrayScale", EntryKind::Processing, offsetof(QvGrayScaleParams, flags), 7000, 74),
    Entry<QvRemapIntensityParams>("Q_DlgRemapIntensity", EntryKind::Processing, offsetof(QvRemapIntensityParams, flags), 10900, 83),
    Entry<QvRemapHueParams>("Q_DlgRemapHue", EntryKind::Processing, offsetof(QvRemapHueParams, flags), 10800, 84),
    Entry<QvCustomizePaletteParams>("Q_DlgCustomizePalette", EntryKind::CustomizePalette, offsetof(QvCustomizePaletteParams, flags), 9600, 64),
    Entry<QvLocalHistoParams>("Q_DlgLocalHistoEqualize", EntryKind::Processing, offsetof(QvLocalHistoParams, flags), 8500, 79),
    Entry<QvIntensityDetectParams>("Q_DlgIntensityDetect", EntryKind::Processing, offsetof(QvIntensityDetectParams, flags), 7800, 5),
    Entry<QvSliderParams>("Q_DlgSolarize", EntryKind::Processing, offsetof(QvSliderParams, flags), 12200, 18),
    Entry<QvSliderParams>("Q_DlgPosterize", EntryKind::Processing, offsetof(QvSliderParams, flags), 10300, 24),
    Entry<QvSliderParams>("Q_DlgBrightness", EntryKind::Processing, offsetof(QvSliderParams, flags), 3100, 19),
    Entry<QvSliderParams>("Q_DlgContrast", EntryKind::Processing, offsetof(QvSliderParams, flags), 3700, 20),
    Entry<QvSliderParams>("Q_DlgHue", EntryKind::Processing, offsetof(QvSliderParams, flags), 7500, 21),
    Entry<QvSliderParams>("Q_DlgSaturation", EntryKind::Processing, offsetof(QvSliderParams, flags), 11500, 22),
    Entry<QvGammaParams>("Q_DlgGammaAdjustment", EntryKind::Processing, offsetof(QvGammaParams, flags), 6200, 6),
    Entry<QvHalftoneParams>("Q_DlgHalftone", EntryKind::Processing, offsetof(QvHalftoneParams, flags), 7100, 15),
    Entry<QvColorResParams>("Q_DlgColorRes", EntryKind::Processing, offsetof(QvColorResParams, flags), 3500, 3),
    Entry<QvSliderParams>("Q_DlgHistoContrast", EntryKind::Processing, offsetof(QvSliderParams, flags), 7200, 25),
    Entry<QvWindowLevelParams>("Q_DlgWindowLevel", EntryKind::WindowLevel, offsetof(QvWindowLevelParams, flags), 13100, 121),
    Entry<QvColorParams>("Q_DlgColor", EntryKind::Color, offsetof(QvColorParams, flags), 3300, 54),
};
// Compares counts only: a missing or extra row stops the build, while two swapped rows still
// compile.
static_assert(sizeof(kExports) / sizeof(kExports[0]) == static_cast<size_t>(Export::Count));

}  // namespace

// The reference points into static storage and stays valid for the whole run. Pass a real export;
// Count is one past the last row.
const ExportInfo& Info(Export e) { return kExports[static_cast<size_t>(e)]; }

}  // namespace qvdlg::api
