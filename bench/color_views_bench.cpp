// The colour model views and the colour list at the colour picker's size (216 x 250 pixels,
// 50 dialog units = 80 x 100 pixels), headless, one thread:
//   BM_DragStep/<view>/<part>: one pointer move of a drag, from the injected move until the
//     view is idle with field, strip and markers repainted (re-rendering the picture that
//     depends on the moved component: the hue view's field on a strip drag, the Lab view's
//     field on an L drag, every strip that follows a field drag). Goal: median <= 3 ms.
//   BM_FieldRender/<view>: the view's full field (and strip) rendered from nothing, without a
//     pre-rendered picture, beside BM_MemsetField: memset of the same number of pixels.
//   BM_ColorListRepaint: the colour list with 256 colours repainted whole. Goal: <= 0.5 ms.
// Run with --benchmark_repetitions=5 --benchmark_report_aggregates_only=true on a busy
// machine and read the medians.
#include <benchmark/benchmark.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "platform/backend/headless/headless.h"
#include "platform/core/paint.h"
#include "platform/core/styles.h"
#include "platform/core/window_api.h"
#include "platform/core/window_class.h"
#include "platform/gdi/gdi_defs.h"
#include "qvdlg/color/cube_views.h"
#include "qvdlg/color/hsb_views.h"
#include "qvdlg/color/lab_view.h"
#include "qvdlg/palette/color_list_ctrl.h"
#include "qvdlgkernel/qvdlgkernel.h"

namespace {

using namespace qvdlg;

qvp::HWND Host()
{
    static qvp::fw::WindowObject host;
    if (!host.hwnd()) {
        qvdk_init();
        color::OverrideDialogUnitScale(qvp::SIZE{80, 100});
        qvp::WNDCLASS wc{};
        wc.lpszClassName = "QVBenchViewHost";
        wc.hbrBackground = reinterpret_cast<qvp::HBRUSH>(static_cast<uintptr_t>(qvp::COLOR_BTNFACE + 1));
        qvp::RegisterClass(&wc);
        host.CreateEx(0, "QVBenchViewHost", "bench", qvp::WS_POPUP | qvp::WS_VISIBLE, {0, 0, 300, 300}, nullptr, 0);
    }
    return host.hwnd();
}

using Factory = std::function<std::unique_ptr<CQVColorModelView>()>;

struct ViewCase {
    const char* name;
    Factory make;
};

const ViewCase kViews[] = {
    {"HsbHue", [] { return std::make_unique<CQVHsbHueView>(135, 125); }},
    {"HsbBrightness", [] { return std::make_unique<CQVHsbBrightnessView>(135, 125); }},
    {"HsbWheel", [] { return std::make_unique<CQVHsbWheelView>(135, 125); }},
    {"RGB", [] { return std::make_unique<CQVRGBView>(135, 125); }},
    {"CMY", [] { return std::make_unique<CQVCMYView>(135, 125); }},
    {"CMYK", [] { return std::make_unique<CQVCMYKView>(135, 125); }},
    {"Lab", [] { return std::make_unique<CQVLabView>(135, 125); }},
};

qvp::POINT ToScreen(qvp::HWND w, qvp::POINT p)
{
    qvp::ClientToScreen(w, &p);
    return p;
}

// Drags back and forth between two points of the field (part 0) or the strip (part 1).
void BM_DragStep(benchmark::State& state, const ViewCase* view_case, int part)
{
    std::unique_ptr<CQVColorModelView> view = view_case->make();
    view->Create({10, 10}, Host(), 5000, QV_RGB(200, 120, 40));
    qvp::headless::RunUntilIdle();
    const color::ViewLayout& l = view->layout();
    qvp::POINT a, b;
    if (part == 1) {
        const int x = (l.strip.left + l.strip.right) / 2;
        a = {x, l.strip.top + 40};
        b = {x, l.strip.bottom - 40};
    } else if (view->kind() == color::kViewRgb || view->kind() == color::kViewCmy || view->kind() == color::kViewCmyk) {
        auto* cube = static_cast<CQVCubeView*>(view.get());
        a = cube->AxisMarkerCentre(1);  // drag the second axis' marker
        b = {a.x - 30, a.y};
    } else if (view->kind() == color::kViewHsbWheel) {
        const auto* wheel = static_cast<CQVHsbWheelView*>(view.get());
        a = {wheel->centre().x + 30, wheel->centre().y - 20};
        b = {wheel->centre().x - 25, wheel->centre().y + 35};
    } else {
        a = {l.field.left + 40, l.field.top + 50};
        b = {l.field.right - 40, l.field.bottom - 60};
    }
    const qvp::HWND w = view->hwnd();
    qvp::headless::MouseDown(qvp::MouseButton::Left, ToScreen(w, a));
    qvp::headless::RunUntilIdle();
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        const qvp::POINT p = flip ? b : a;
        qvp::headless::MouseMove(ToScreen(w, {p.x + (flip ? 0 : 1), p.y}));
        qvp::headless::RunUntilIdle();
    }
    qvp::headless::MouseUp(qvp::MouseButton::Left, ToScreen(w, a));
    qvp::headless::RunUntilIdle();
}

void BM_FieldRender(benchmark::State& state, const ViewCase* view_case)
{
    Host();
    for (auto _ : state) {
        std::unique_ptr<CQVColorModelView> view = view_case->make();
        view->Create({10, 10}, Host(), 5000, QV_RGB(200, 120, 40));
        benchmark::DoNotOptimize(view->field_picture().Pixel(5, 5));
        state.PauseTiming();
        view.reset();
        qvp::headless::RunUntilIdle();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 180 * 236);
}

void BM_MemsetField(benchmark::State& state)
{
    std::vector<uint8_t> pixels(180 * 236 * 3);
    int value = 0;
    for (auto _ : state) {
        std::memset(pixels.data(), ++value & 0xFF, pixels.size());
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 180 * 236);
}
BENCHMARK(BM_MemsetField);

void BM_ColorListRepaint(benchmark::State& state)
{
    CQVColorListCtrl list;
    list.Create({10, 10, 226, 260}, Host(), 3333, "Image Colors");
    std::vector<QVCOLORREF> colors;
    for (int i = 0; i < 256; ++i) colors.push_back(QV_RGB(i, 255 - i, (i * 7) & 0xFF));
    list.SetColors(colors.data(), 0, 255);
    list.SetSelection({3, 4, 5, 100});
    qvp::headless::RunUntilIdle();
    for (auto _ : state) {
        qvp::InvalidateRect(list.hwnd(), nullptr, qvp::TRUE);
        qvp::UpdateWindow(list.hwnd());
    }
    list.DestroyWindow();
    qvp::headless::RunUntilIdle();
}
BENCHMARK(BM_ColorListRepaint)->Unit(benchmark::kMicrosecond);

const int kRegistered = [] {
    for (const ViewCase& v : kViews) {
        benchmark::RegisterBenchmark((std::string("BM_DragStep/") + v.name + "/field").c_str(), BM_DragStep, &v, 0)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("BM_DragStep/") + v.name + "/strip").c_str(), BM_DragStep, &v, 1)
            ->Unit(benchmark::kMicrosecond);
    }
    for (const ViewCase& v : kViews)
        benchmark::RegisterBenchmark((std::string("BM_FieldRender/") + v.name).c_str(), BM_FieldRender, &v)
            ->Unit(benchmark::kMicrosecond);
    return 0;
}();

}  // namespace

BENCHMARK_MAIN();
