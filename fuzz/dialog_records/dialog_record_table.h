// Every export with its record: the record's size and where its pointer fields are, from
// the public header. A dialog that lands later needs nothing here unless its record grows
// a pointer field of a new kind. Fields the library only writes (tables and palettes it
// hands out) are not listed: they stay fuzzed, so a read of them shows as a finding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "qvdlg/qvdlg.h"

namespace qvfuzz {

enum class Pointee {
    Bitmap,       // QvBitmap*
    HalftoneSet,  // QvHalftoneImageSet*
    IndexList,    // int32_t[count]
    BitmapList,   // the kernel's bitmap list handle
    ColourTable,  // QVCOLORREF[count], written by the library
    Palette,      // QVHPALETTE read by the library
    Help,         // help callback
};

constexpr size_t kNoCount = SIZE_MAX;

struct PointerField {
    size_t offset;
    Pointee kind;
    size_t count_offset = kNoCount;  // the uint32_t field that gives its element count
};

struct ExportEntry {
    const char* name;
    size_t size;
    int32_t (*run)(void* record);
    std::vector<PointerField> pointers;
    bool changes_record_on_cancel = false;  // Window Level normalises at intake, fills the table
};

#define QVFUZZ_RECORD(fn, T, changes_on_cancel, ...) \
    ExportEntry { #fn, sizeof(T), [](void* r) { return fn(nullptr, static_cast<T*>(r)); }, __VA_ARGS__, changes_on_cancel }
#define QVFUZZ_EXPORT(fn, T, ...) QVFUZZ_RECORD(fn, T, false, __VA_ARGS__)
#define QVFUZZ_PTR(T, field, kind) PointerField{offsetof(T, field), Pointee::kind}
#define QVFUZZ_COUNTED(T, field, kind, count) PointerField{offsetof(T, field), Pointee::kind, offsetof(T, count)}
#define QVFUZZ_PROCESSING(T) QVFUZZ_PTR(T, bitmap, Bitmap), QVFUZZ_PTR(T, help, Help)

inline const std::vector<ExportEntry>& Exports()
{
    static const std::vector<ExportEntry> table = {
        QVFUZZ_EXPORT(Q_DlgBalanceColors, QvBalanceColorsParams, {QVFUZZ_PROCESSING(QvBalanceColorsParams)}),
        QVFUZZ_EXPORT(Q_DlgColoredGray, QvColoredGrayParams, {QVFUZZ_PROCESSING(QvColoredGrayParams)}),
        QVFUZZ_EXPORT(Q_DlgGrayScale, QvGrayScaleParams, {QVFUZZ_PROCESSING(QvGrayScaleParams)}),
        QVFUZZ_EXPORT(Q_DlgRemapIntensity, QvRemapIntensityParams, {QVFUZZ_PROCESSING(QvRemapIntensityParams)}),
        QVFUZZ_EXPORT(Q_DlgRemapHue, QvRemapHueParams, {QVFUZZ_PROCESSING(QvRemapHueParams)}),
        QVFUZZ_EXPORT(Q_DlgCustomizePalette, QvCustomizePaletteParams,
                      {QVFUZZ_PTR(QvCustomizePaletteParams, source, Palette), QVFUZZ_PTR(QvCustomizePaletteParams, help, Help)}),
        QVFUZZ_EXPORT(Q_DlgLocalHistoEqualize, QvLocalHistoParams, {QVFUZZ_PROCESSING(QvLocalHistoParams)}),
        QVFUZZ_EXPORT(Q_DlgIntensityDetect, QvIntensityDetectParams, {QVFUZZ_PROCESSING(QvIntensityDetectParams)}),
        QVFUZZ_EXPORT(Q_DlgSolarize, QvSliderParams, {QVFUZZ_PROCESSING(QvSliderParams)}),
        QVFUZZ_EXPORT(Q_DlgPosterize, QvSliderParams, {QVFUZZ_PROCESSING(QvSliderParams)}),
        QVFUZZ_EXPORT(Q_DlgBrightness, QvSliderParams, {QVFUZZ_PROCESSING(QvSliderParams)}),
        QVFUZZ_EXPORT(Q_DlgContrast, QvSliderParams, {QVFUZZ_PROCESSING(QvSliderParams)}),
        QVFUZZ_EXPORT(Q_DlgHue, QvSliderParams, {QVFUZZ_PROCESSING(QvSliderParams)}),
        QVFUZZ_EXPORT(Q_DlgSaturation, QvSliderParams, {QVFUZZ_PROCESSING(QvSliderParams)}),
        QVFUZZ_EXPORT(Q_DlgGammaAdjustment, QvGammaParams, {QVFUZZ_PROCESSING(QvGammaParams)}),
        QVFUZZ_EXPORT(Q_DlgHalftone, QvHalftoneParams,
                      {QVFUZZ_PROCESSING(QvHalftoneParams), QVFUZZ_PTR(QvHalftoneParams, image_set, HalftoneSet),
                       QVFUZZ_COUNTED(QvHalftoneParams, selected, IndexList, selected_count),
                       QVFUZZ_PTR(QvHalftoneParams, output_list, BitmapList)}),
        QVFUZZ_EXPORT(Q_DlgColorRes, QvColorResParams, {QVFUZZ_PROCESSING(QvColorResParams)}),
        QVFUZZ_EXPORT(Q_DlgHistoContrast, QvSliderParams, {QVFUZZ_PROCESSING(QvSliderParams)}),
        QVFUZZ_RECORD(Q_DlgWindowLevel, QvWindowLevelParams, true,
                      {QVFUZZ_PROCESSING(QvWindowLevelParams),
                       QVFUZZ_COUNTED(QvWindowLevelParams, table, ColourTable, table_length)}),
        QVFUZZ_EXPORT(Q_DlgColor, QvColorParams,
                      {QVFUZZ_PTR(QvColorParams, palette, Palette), QVFUZZ_PTR(QvColorParams, help, Help)}),
    };
    return table;
}

}  // namespace qvfuzz
