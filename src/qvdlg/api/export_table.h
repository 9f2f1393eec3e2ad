// The twenty exports: what each one expects of its record and which dialog it runs.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qvdlg::api {

enum class EntryKind {
    Processing,       // bitmap at offset 4, checked when flag bit 0 or 2 is set
    WindowLevel,      // processing record with the 12/16-bit rule and the kernel's check
    CustomizePalette, // no bitmap checks
    Color,            // no bitmap checks
};

struct ExportInfo {
    const char* name;
    EntryKind kind;
    size_t record_size;   // the size field must equal this (sizeof the record)
    size_t flags_offset;  // where the record flags are
    int32_t template_id;
    int32_t help_id;
};

// One entry per export, in the order the header declares them.
enum class Export {
    BalanceColors, ColoredGray, GrayScale, RemapIntensity, RemapHue, CustomizePalette,
    LocalHistoEqualize, IntensityDetect, Solarize, Posterize, Brightness, Contrast, Hue,
    Saturation, GammaAdjustment, Halftone, ColorRes, HistoContrast, WindowLevel, Color,
    Count
};

const ExportInfo& Info(Export e);

}  // namespace qvdlg::api
