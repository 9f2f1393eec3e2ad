// The dialogs under stress, one row each. A row says how to build the dialog's record with
// random settings, how to call its export, where its flags are, and (when the record does
// not hold everything OK applies, as with the remap tables) how to apply an OK'd record.
//
// To add a dialog: write its Make function (settings drawn in and out of range), add a row
// with QV_STRESS_ROW (or a full StressDialog when it hands out tables, palettes or lists),
// and list in `avoid` any control that opens something the driver is not told to answer.
// Dialogs that are not plain processing dialogs have rows of their own files with hooks
// (stress_window_level.cpp, stress_customize_palette.cpp, stress_color_picker.cpp).
#include <cstring>

#include "platform/gdi/objects.h"
#include "qvplatform/qvp_globalmem.h"
#include "qvtoolkit/qvkernel.h"
#include "qvtoolkit/qvprocess.h"
#include "stress/dialog_stress.h"
#include "stress/stress_rows.h"

namespace qvdlg::stress {
namespace {

template <class T>
void Head(T& r, QvBitmap* host, uint32_t flags, Rng& rng)
{
    r.size = sizeof r;
    r.bitmap = host;
    r.zoom = In(rng, 0, 1);
    r.flags = flags;
}

void MakeSlider(void* record, QvBitmap* host, uint32_t flags, Rng& rng)
{
    auto& r = As<QvSliderParams>(record);
    Head(r, host, flags, rng);
    r.value = In(rng, -300, 300);
}

void MakeGamma(void* record, QvBitmap* host, uint32_t flags, Rng& rng)
{
    auto& r = As<QvGammaParams>(record);
    Head(r, host, flags | (rng() % 4 == 0 ? QVDLG_GAMMA_LINKED : 0u), rng);
    r.red = In(rng, 0, 600), r.green = In(rng, 0, 600), r.blue = In(rng, 0, 600);
    r.all_channels = In(rng, 0, 1);
}

void MakeLocalHisto(void* record, QvBitmap* host, uint32_t flags, Rng& rng)
{
    auto& r = As<QvLocalHistoParams>(record);
    Head(r, host, flags, rng);
    r.width = In(rng, -5, 120), r.height = In(rng, -5, 120);
    r.x_ext = In(rng, -5, 60), r.y_ext = In(rng, -5, 60);
    static const int32_t kSpaces[] = {1, 2, 4, 1, 2, 4, 0, 3, 7};
    r.color_space = kSpaces[rng() % std::size(kSpaces)];
    r.smooth = In(rng, -2, 12);
}

void MakeColorRes(void* record, QvBitmap* host, uint32_t flags, Rng& rng)
{
    auto& r = As<QvColorResParams>(record);
    Head(r, host, flags, rng);
    static const int32_t kDepths[] = {1, 2, 4, 8, 12, 16, 24, 32, 48, 64, 0, 7, 99};
    r.bits_per_pixel = kDepths[rng() % std::size(kDepths)];
    r.options = rng() % 3 == 0 ? 0xFFFFFFFFu : static_cast<uint32_t>(rng());
}

QvWeights Weights(Rng& rng)
{
    // Whole percentages, fractions below 1 % and out-of-range factors.
    static const double kFactors[] = {0.0, 0.004, 0.33, 0.5, 1.0, 1.5, 2.0, -0.2, 3.7};
    QvWeights w{};
    w.size = sizeof w;
    w.red = kFactors[rng() % std::size(kFactors)];
    w.green = kFactors[rng() % std::size(kFactors)];
    w.blue = kFactors[rng() % std::size(kFactors)];
    return w;
}

void MakeBalanceColors(void* record, QvBitmap* host, uint32_t flags, Rng& rng)
{
    auto& r = As<QvBalanceColorsParams>(record);
    Head(r, host, flags, rng);
    r.red = Weights(rng), r.green = Weights(rng), r.blue = Weights(rng);
}

void MakeGrayScale(void* record, QvBitmap* host, uint32_t flags, Rng& rng)
{
    auto& r = As<QvGrayScaleParams>(record);
    Head(r, host, flags, rng);
    r.red = In(rng, -200, 1200), r.green = In(rng, -200, 1200), r.blue = In(rng, -200, 1200);
}

void MakeColoredGray(void* record, QvBitmap* host, uint32_t flags, Rng& rng)
{
    auto& r = As<QvColoredGrayParams>(record);
    Head(r, host, flags, rng);
    r.red = In(rng, -200, 1200), r.green = In(rng, -200, 1200), r.blue = In(rng, -200, 1200);
    r.gray_red = In(rng, -1200, 2000), r.gray_green = In(rng, -1200, 2000), r.gray_blue = In(rng, -1200, 2000);
}

void MakeIntensityDetect(void* record, QvBitmap* host, uint32_t flags, Rng& rng)
{
    auto& r = As<QvIntensityDetectParams>(record);
    Head(r, host, flags, rng);
    r.low = In(rng, -20, 300), r.high = In(rng, -20, 300);
    static const int32_t kChannels[] = {0x000, 0x001, 0x010, 0x100, 0x111, 0x011, 0x10, 0x1000, -1};
    r.channel = kChannels[rng() % std::size(kChannels)];
    r.in_color = static_cast<QVCOLORREF>(rng() & 0xFFFFFF);
    r.out_color = static_cast<QVCOLORREF>(rng() & 0xFFFFFF);
}

// The record as the dialog applies it. A reading of the same record would not do: intake
// reads a channel word such as 0x011 (red and green, which the check boxes write back) as
// the whole intensity.
int32_t ApplyIntensityDetect(const void* record, QvBitmap* bmp)
{
    const auto& r = *static_cast<const QvIntensityDetectParams*>(record);
    return qvip_intensity_detect(bmp, r.low, r.high, r.in_color, r.out_color, static_cast<uint32_t>(r.channel));
}

// The short form, without an image set.
void MakeHalftone(void* record, QvBitmap* host, uint32_t flags, Rng& rng)
{
    auto& r = As<QvHalftoneParams>(record);
    Head(r, host, flags, rng);
    r.dimension = In(rng, 0, 120);
    r.angle = In(rng, -40000, 40000);
    r.type = In(rng, -1, 9);
}

void ReleasePalette(void* record)
{
    if (QVHPALETTE p = As<QvColorResParams>(record).palette)
        qvp::DeleteObject(p);
}

// The record says what the conversion is given (colour counts come only with palette files,
// whose Load button the sequences leave alone).
int32_t ApplyColorRes(const void* record, QvBitmap* bmp)
{
    const auto& r = *static_cast<const QvColorResParams*>(record);
    return qvk_color_resolution(bmp, bmp, QV_BITMAP_RECORD_SIZE, r.bits_per_pixel, r.conversion_flags, 0, r.palette, 0, 0, 0);
}

void MakeRemapIntensity(void* record, QvBitmap* host, uint32_t flags, Rng& rng)
{
    auto& r = As<QvRemapIntensityParams>(record);
    Head(r, host, flags, rng);
    r.channel = In(rng, -1, 4);
}

void MakeRemapHue(void* record, QvBitmap* host, uint32_t flags, Rng& rng)
{
    auto& r = As<QvRemapHueParams>(record);
    Head(r, host, flags, rng);
}

void FreeTables(std::initializer_list<int32_t*> tables)
{
    for (int32_t* t : tables)
        if (t != nullptr)
            QvpGlobalFree(QvpGlobalHandle(t));
}

void ReleaseRemapIntensity(void* record)
{
    auto& r = As<QvRemapIntensityParams>(record);
    FreeTables({r.master, r.red, r.green, r.blue});
}

void ReleaseRemapHue(void* record)
{
    auto& r = As<QvRemapHueParams>(record);
    FreeTables({r.mask, r.hue, r.saturation, r.value});
}

const uint32_t* Table(const int32_t* t) { return reinterpret_cast<const uint32_t*>(t); }

int32_t ApplyRemapIntensity(const void* record, QvBitmap* bmp)
{
    const auto& r = *static_cast<const QvRemapIntensityParams*>(record);
    const int32_t* tables[] = {r.master, r.red, r.green, r.blue};
    if (r.channel < 0 || r.channel > 3 || tables[r.channel] == nullptr)
        return QV_FAILURE;
    return qvip_remap_intensity(bmp, Table(tables[r.channel]), r.length, r.channel);
}

int32_t ApplyRemapHue(const void* record, QvBitmap* bmp)
{
    const auto& r = *static_cast<const QvRemapHueParams*>(record);
    return qvip_remap_hue(bmp, Table(r.mask), Table(r.hue), Table(r.saturation), Table(r.value), r.length);
}

template <class T>
constexpr std::pair<size_t, size_t> Field(size_t offset)
{
    return {offset, sizeof(T)};
}

#define QV_STRESS_CALL(fn, T) [](void* r) { return fn(nullptr, static_cast<T*>(r)); }
#define QV_STRESS_ROW(name, fn, T, make) StressDialog{name, sizeof(T), make, QV_STRESS_CALL(fn, T), offsetof(T, flags)}

}  // namespace

const std::vector<StressDialog>& StressDialogs()
{
    static const std::vector<StressDialog> rows = {
        QV_STRESS_ROW("Solarize", Q_DlgSolarize, QvSliderParams, MakeSlider),
        QV_STRESS_ROW("Posterize", Q_DlgPosterize, QvSliderParams, MakeSlider),
        QV_STRESS_ROW("Brightness", Q_DlgBrightness, QvSliderParams, MakeSlider),
        QV_STRESS_ROW("Contrast", Q_DlgContrast, QvSliderParams, MakeSlider),
        QV_STRESS_ROW("Hue", Q_DlgHue, QvSliderParams, MakeSlider),
        QV_STRESS_ROW("Saturation", Q_DlgSaturation, QvSliderParams, MakeSlider),
        QV_STRESS_ROW("HistoContrast", Q_DlgHistoContrast, QvSliderParams, MakeSlider),
        QV_STRESS_ROW("Gamma", Q_DlgGammaAdjustment, QvGammaParams, MakeGamma),
        QV_STRESS_ROW("LocalHisto", Q_DlgLocalHistoEqualize, QvLocalHistoParams, MakeLocalHisto),
        QV_STRESS_ROW("BalanceColors", Q_DlgBalanceColors, QvBalanceColorsParams, MakeBalanceColors),
        QV_STRESS_ROW("GrayScale", Q_DlgGrayScale, QvGrayScaleParams, MakeGrayScale),
        QV_STRESS_ROW("ColoredGray", Q_DlgColoredGray, QvColoredGrayParams, MakeColoredGray),
        QV_STRESS_ROW("Halftone", Q_DlgHalftone, QvHalftoneParams, MakeHalftone),
        StressDialog{"IntensityDetect", sizeof(QvIntensityDetectParams), MakeIntensityDetect,
                     QV_STRESS_CALL(Q_DlgIntensityDetect, QvIntensityDetectParams),
                     offsetof(QvIntensityDetectParams, flags), offsetof(QvIntensityDetectParams, bitmap), {}, nullptr,
                     ApplyIntensityDetect, {7817, 7818}},  // the In and Out colour pickers open the colour dialog
        StressDialog{"ColorRes", sizeof(QvColorResParams), MakeColorRes, QV_STRESS_CALL(Q_DlgColorRes, QvColorResParams),
                     offsetof(QvColorResParams, flags), offsetof(QvColorResParams, bitmap),
                     {Field<QVHPALETTE>(offsetof(QvColorResParams, palette))}, ReleasePalette, ApplyColorRes},
        StressDialog{"RemapIntensity", sizeof(QvRemapIntensityParams), MakeRemapIntensity,
                     QV_STRESS_CALL(Q_DlgRemapIntensity, QvRemapIntensityParams), offsetof(QvRemapIntensityParams, flags),
                     offsetof(QvRemapIntensityParams, bitmap),
                     {{offsetof(QvRemapIntensityParams, master), offsetof(QvRemapIntensityParams, length) + sizeof(int32_t) -
                                                                     offsetof(QvRemapIntensityParams, master)}},
                     ReleaseRemapIntensity, ApplyRemapIntensity, {10911, 10912}},  // Load, Save
        StressDialog{"RemapHue", sizeof(QvRemapHueParams), MakeRemapHue, QV_STRESS_CALL(Q_DlgRemapHue, QvRemapHueParams),
                     offsetof(QvRemapHueParams, flags), offsetof(QvRemapHueParams, bitmap),
                     {{offsetof(QvRemapHueParams, mask),
                       offsetof(QvRemapHueParams, length) + sizeof(int32_t) - offsetof(QvRemapHueParams, mask)}},
                     ReleaseRemapHue, ApplyRemapHue, {10812, 10813}},  // Load, Save
        WindowLevelRow(),
        CustomizePaletteRow(),
        ColorPickerRow(),
    };
    return rows;
}

}  // namespace qvdlg::stress
