// The pictures follow the views' own rendering rules, so a view that takes one shows
// exactly what it would have drawn itself:
//   rectangular field: column j, row i -> hue j * 360 / width, saturation
//     (height - i) * 100 / height, brightness 100 (quotients truncated);
//   wheel: for every hue 0..360 and saturation 0..100 the 2 x 2 block ending at the polar
//     point (radius * s / 100, angle h) from the field's centre, on black;
//   cubes: the three faces at the centre corner, seen along the grey diagonal (first axis
//     up, second down-left, third down-right), every pair of component values as the 2 x 2
//     block ending at its parallel projection, on white (RGB) or black (CMY, CMYK).
#include "dialogkernel/pictures/model_picture_renderer.h"

#include <algorithm>
#include <cmath>

#include "dialogkernel/color/color_values.h"
#include "dialogkernel/color/component_limits.h"
#include "qvdlgkernel/qvdlgkernel.h"

namespace qvdk {

namespace {

constexpr uint32_t kWhite = 0x00FFFFFF;
constexpr uint32_t kBlack = 0x00000000;
constexpr double kPi = 3.14159265358;  // the views' own constant, so picking matches

uint32_t Pack(Rgb c) { return qvdk_pack_rgb(c.red, c.green, c.blue); }

void RenderHueSaturationField(PictureCanvas& canvas) {
    const int32_t w = canvas.width(), h = canvas.height();
    const int32_t hue_max = ComponentLimit(QVDK_LIMIT_HUE_MAX);
    const int32_t sat_max = ComponentLimit(QVDK_LIMIT_SATURATION_MAX);
    const int32_t bri_max = ComponentLimit(QVDK_LIMIT_BRIGHTNESS_MAX);
    for (int32_t i = 0; i < h; ++i) {
        const auto saturation = static_cast<int32_t>(static_cast<double>(h - i) * sat_max / h);
        for (int32_t j = 0; j < w; ++j) {
            const auto hue = static_cast<int32_t>(static_cast<double>(j) * hue_max / w);
            canvas.Set(j, i, Pack(HsbToRgb({hue, saturation, bri_max})));
        }
    }
}

void RenderWheel(PictureCanvas& canvas) {
    canvas.Fill(kBlack);
    const int32_t hue_max = ComponentLimit(QVDK_LIMIT_HUE_MAX);
    const int32_t sat_max = ComponentLimit(QVDK_LIMIT_SATURATION_MAX);
    const int32_t bri_max = ComponentLimit(QVDK_LIMIT_BRIGHTNESS_MAX);
    const int32_t radius = std::min(canvas.width(), canvas.height()) / 2;
    const int32_t cx = canvas.width() / 2, cy = canvas.height() / 2;
    for (int32_t hue = 0; hue <= hue_max; ++hue) {
        const double angle = hue * (1.0 / 180.0) * kPi;
        const double cosine = std::cos(angle), sine = std::sin(angle);
        for (int32_t s = 0; s <= sat_max; ++s) {
            const auto r = static_cast<int32_t>(static_cast<double>(radius) * s / sat_max);
            const int32_t x = cx + static_cast<int32_t>(cosine * r);
            const int32_t y = cy - static_cast<int32_t>(r * sine);
            canvas.SetBlockEndingAt(x, y, Pack(HsbToRgb({hue, s, bri_max})));
        }
    }
}

// first, second, third: the component values on the top, left and right axes.
template <typename ColorOf>
void RenderCube(PictureCanvas& canvas, int32_t maximum, uint32_t background, ColorOf color_of) {
    canvas.Fill(background);
    const int32_t fw = canvas.width(), fh = canvas.height();
    const double cx = fw / 2, cy = fh / 2;
    const auto low = static_cast<double>(static_cast<int32_t>(fh * 0.75));
    struct Axis { double dx, dy; };
    const Axis axes[3] = {{fw / 2 - cx, 0.0 - cy}, {0.0 - cx, low - cy}, {fw - cx, low - cy}};
    struct Face { int a, b; };
    constexpr Face faces[3] = {{0, 1}, {1, 2}, {0, 2}};
    for (const Face& face : faces) {
        const Axis& ua = axes[face.a];
        const Axis& ub = axes[face.b];
        for (int32_t u = 0; u <= maximum; ++u) {
            const double fu = static_cast<double>(u) / maximum;
            for (int32_t v = 0; v <= maximum; ++v) {
                const double fv = static_cast<double>(v) / maximum;
                int32_t c[3] = {0, 0, 0};
                c[face.a] = u;
                c[face.b] = v;
                const auto x = static_cast<int32_t>(cx + fu * ua.dx + fv * ub.dx);
                const auto y = static_cast<int32_t>(cy + fu * ua.dy + fv * ub.dy);
                canvas.SetBlockEndingAt(x, y, color_of(c[0], c[1], c[2]));
            }
        }
    }
}

}  // namespace

bool IsCubeModel(int32_t model) {
    return model == QVDK_MODEL_CMY || model == QVDK_MODEL_CMYK || model == QVDK_MODEL_RGB;
}

std::optional<PictureCanvas> RenderModelPicture(int32_t model, PixelSize field) {
    if (model < 0 || model >= kModelPictureCount || field.width <= 0 || field.height <= 0) {
        return std::nullopt;
    }
    PictureCanvas canvas(field.width, field.height);
    switch (model) {
        case QVDK_MODEL_CMY:
            RenderCube(canvas, 255, kBlack, [](int32_t c, int32_t m, int32_t y) {
                return Pack(CmyToRgb({c, m, y}));
            });
            break;
        case QVDK_MODEL_CMYK: {
            // the inks share one maximum (percent); black stays 0
            const int32_t maximum = ComponentLimit(QVDK_LIMIT_CYAN_MAX);
            RenderCube(canvas, maximum, kBlack, [](int32_t c, int32_t m, int32_t y) {
                return Pack(CmykToRgb({c, m, y, 0}));
            });
            break;
        }
        case QVDK_MODEL_HSB_BRIGHTNESS:
            RenderHueSaturationField(canvas);
            break;
        case QVDK_MODEL_HSB_WHEEL:
            RenderWheel(canvas);
            break;
        case QVDK_MODEL_RGB:
            RenderCube(canvas, 255, kWhite, [](int32_t r, int32_t g, int32_t b) {
                return qvdk_pack_rgb(r, g, b);
            });
            break;
    }
    return canvas;
}

}  // namespace qvdk
