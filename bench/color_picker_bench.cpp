// The colour picker dialog through its export, headless, one thread:
//   BM_PickerDragStep/<view>: one pointer move of a drag in the view while the value fields,
//     the new-colour swatch and the name follow, from the injected move until the dialog is
//     idle and repainted. Goal: median <= 4 ms.
//   BM_PickerSwitchView: switching the view in place (menu command) with the fields' colour.
//   BM_OpenPicker / BM_OpenBrightness: from the export call until the dialog is idle after
//     its first painting (the single-slider dialog on a 640 x 480 24-bit picture as the peer).
// Run with --benchmark_repetitions=5 --benchmark_report_aggregates_only=true.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>

#include "platform/backend/headless/headless.h"
#include "platform/core/message_api.h"
#include "platform/core/window_api.h"
#include "qvdlg/qvdlg.h"
#include "qvdlgkernel/qvdlgkernel.h"
#include "qvplatform/qvp_automation.h"
#include "qvtoolkit/qvkernel.h"

namespace {

namespace qa = qvp::automation;
using Clock = std::chrono::steady_clock;

QvColorParams Record(int32_t view)
{
    QvColorParams r{};
    r.size = sizeof r;
    r.color = QV_RGB(200, 90, 40);
    r.view = view;
    r.display_model = 0x1000;
    r.flags = 0x1FFFE;
    return r;
}

// Runs `body` inside the picker's modal loop, then cancels.
void InPicker(int32_t view, const std::function<void()>& body)
{
    qvdk_init();
    QvColorParams record = Record(view);
    qa::Script s;
    s.wait(50).inspect(body).click(2);
    qa::Run(s, [&] { Q_DlgColor(nullptr, &record); });
}

// A point of view `id` given as fractions of its size, on the screen.
qvp::POINT ScreenOf(int id, double fx, double fy)
{
    const auto view = reinterpret_cast<qvp::HWND>(qa::FindById(id));
    qvp::RECT r{};
    qvp::GetWindowRect(view, &r);
    return {r.left + static_cast<int>((r.right - r.left) * fx), r.top + static_cast<int>((r.bottom - r.top) * fy)};
}

constexpr double kStripX = 0.9375;  // the strip's middle: half the width plus 5.25 twelfths

struct ViewCase {
    const char* name;
    int32_t flag;
    int id;
    double ax, ay, bx, by;  // two points of the field the drag moves between
    bool cube;              // a press on a cube face picks (no drag): each step is a click
};
const ViewCase kViews[] = {
    {"HsbHue", 0x10, 5000, 0.2, 0.25, 0.7, 0.8, false},   {"HsbBrightness", 0x20, 5001, 0.2, 0.25, 0.7, 0.8, false},
    {"HsbWheel", 0x40, 5002, 0.35, 0.3, 0.5, 0.7, false}, {"RGB", 0x80, 5003, 0.25, 0.3, 0.3, 0.35, true},
    {"CMYK", 0x200, 5004, 0.25, 0.3, 0.3, 0.35, true},    {"CMY", 0x100, 5005, 0.25, 0.3, 0.3, 0.35, true},
    {"Lab", 0x400, 5006, 0.2, 0.25, 0.7, 0.8, false},
};

void BM_PickerDragStep(benchmark::State& state, const ViewCase* v)
{
    InPicker(v->flag, [&] {
        const qvp::POINT a = ScreenOf(v->id, v->ax, v->ay), b = ScreenOf(v->id, v->bx, v->by);
        if (v->cube) {
            bool flip = false;
            for (auto _ : state) {
                flip = !flip;
                qvp::headless::AdvanceClock(1000);  // never a double click
                qvp::headless::Click(qvp::MouseButton::Left, flip ? b : a);
                qvp::headless::RunUntilIdle();
            }
            return;
        }
        qvp::headless::MouseDown(qvp::MouseButton::Left, a);
        qvp::headless::RunUntilIdle();
        bool flip = false;
        for (auto _ : state) {
            flip = !flip;
            qvp::headless::MouseMove(flip ? b : qvp::POINT{a.x + 1, a.y});
            qvp::headless::RunUntilIdle();
        }
        qvp::headless::MouseUp(qvp::MouseButton::Left, a);
        qvp::headless::RunUntilIdle();
    });
}

// A drag on the strip: the value changes on every move, and the hue and Lab views re-render
// their field.
void BM_PickerStripDragStep(benchmark::State& state, const ViewCase* v)
{
    InPicker(v->flag, [&] {
        const qvp::POINT top = ScreenOf(v->id, kStripX, 0.2), bottom = ScreenOf(v->id, kStripX, 0.8);
        qvp::headless::MouseDown(qvp::MouseButton::Left, top);
        qvp::headless::RunUntilIdle();
        bool flip = false;
        for (auto _ : state) {
            flip = !flip;
            qvp::headless::MouseMove(flip ? bottom : top);
            qvp::headless::RunUntilIdle();
        }
        qvp::headless::MouseUp(qvp::MouseButton::Left, top);
        qvp::headless::RunUntilIdle();
        char text[16] = {};
        qvp::GetWindowText(qvp::GetDlgItem(reinterpret_cast<qvp::HWND>(qa::FindById(3312)), 1000), text, sizeof text);
        state.counters["first_field"] = std::atoi(text);  // moved off the initial colour's 19 or 39
    });
}

void BM_PickerSwitchView(benchmark::State& state)
{
    InPicker(0x10, [&] {
        const qvp::HWND dialog = reinterpret_cast<qvp::HWND>(qa::Target::ActiveDialog().find());
        int i = 0;
        for (auto _ : state) {
            qvp::PostMessage(dialog, qvp::WM_COMMAND, static_cast<qvp::WPARAM>(3340 + (i++ % 7)), 0);
            qvp::headless::RunUntilIdle();
        }
    });
}
BENCHMARK(BM_PickerSwitchView)->Unit(benchmark::kMicrosecond);

void BM_OpenPicker(benchmark::State& state)
{
    qvdk_init();
    for (auto _ : state) {
        QvColorParams record = Record(0x10);
        Clock::time_point start, shown;
        qa::Script s;
        s.inspect([&] { shown = Clock::now(); }).click(2);
        start = Clock::now();
        qa::Run(s, [&] { Q_DlgColor(nullptr, &record); });
        state.SetIterationTime(std::chrono::duration<double>(shown - start).count());
    }
}
BENCHMARK(BM_OpenPicker)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_OpenBrightness(benchmark::State& state)
{
    qvdk_init();
    QvBitmap image{};
    qvk_alloc_bitmap(&image, 164, 1, 640, 480, 24, QV_ORDER_BGR, nullptr, 1, 0, 0);
    qvk_fill_bitmap(&image, QV_RGB(90, 120, 150));
    for (auto _ : state) {
        QvSliderParams record{};
        record.size = sizeof record;
        record.bitmap = &image;
        record.flags = QVDLG_FLAG_PREVIEWS;
        Clock::time_point start, shown;
        qa::Script s;
        s.inspect([&] { shown = Clock::now(); }).click(2);
        start = Clock::now();
        qa::Run(s, [&] { Q_DlgBrightness(nullptr, &record); });
        state.SetIterationTime(std::chrono::duration<double>(shown - start).count());
    }
    qvk_free_bitmap(&image);
}
BENCHMARK(BM_OpenBrightness)->UseManualTime()->Unit(benchmark::kMillisecond);

const int kRegistered = [] {
    for (const ViewCase& v : kViews) {
        benchmark::RegisterBenchmark((std::string("BM_PickerDragStep/") + v.name + "/field").c_str(), BM_PickerDragStep,
                                     &v)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("BM_PickerDragStep/") + v.name + "/strip").c_str(),
                                     BM_PickerStripDragStep, &v)
            ->Unit(benchmark::kMicrosecond);
    }
    return 0;
}();

}  // namespace

BENCHMARK_MAIN();
