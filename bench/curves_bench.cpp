// The remapping curves: building a 65536-entry table from a 32-point curve in each mode
// (goal: at most 1 ms on one core; the floor is writing 256 KB, timed beside it as memcpy),
// and dragging a point on the curve editor with L = 65536, from the pointer move until the
// editor has repainted with the new displayed curve (goal: median at most 1 ms; nothing is
// built and nothing is sent while dragging, counted as table_builds / notifications).
// Headless backend; run with --benchmark_repetitions=3 or more on a busy machine.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/backend/headless/headless.h"
#include "platform/core/styles.h"
#include "platform/core/window_api.h"
#include "platform/core/window_class.h"
#include "platform/gdi/gdi_defs.h"
#include "qvdlg/curves/curve_editor.h"
#include "qvdlg/curves/remap_curve.h"
#include "qvdlgkernel/qvdlgkernel.h"
#include "toolkit_bench_support.h"

namespace {

using Clock = std::chrono::steady_clock;
// Serves as the table length, the editor's value range and, times 4 bytes, the size of the memcpy
// peer; 65536 * 4 = 262144 bytes, so changing it alters both sides of the ratio together.
constexpr uint32_t kLength = 65536;

// Function modes are described by a factor alone and return early, mode 2 with -60 and any other
// with 60; the remaining modes share one set of 32 points.
qvdlg::RemapCurve ThirtyTwoPoints(int32_t mode)
{
    qvdlg::RemapCurve c(kLength);
    if (qvdlg::RemapCurve::IsFunctionMode(mode)) {
        c.ChangeMode(mode);
        c.set_factor(mode == 2 ? -60 : 60);
        return c;
    }
    QvCurvePoint pts[32];
    // x climbs in steps of 2114 and the last point is pinned to 65535, since 31 * 2114 would stop
    // at 65534. y wraps at 65536, so the curve zigzags: i = 8 gives 63352, i = 9 gives 5735.
    for (int i = 0; i < 32; ++i)
        pts[i] = {i == 31 ? 65535 : i * 2114, (i * 7919) % 65536};
    c.SetPoints(pts, 32);
    c.set_mode(mode);
    return c;
}

// The curve and the table are made before the loop, so an iteration times only BuildTable writing
// into memory that is already allocated and touched.
void BM_BuildTable(benchmark::State& state, int32_t mode)
{
    const qvdlg::RemapCurve c = ThirtyTwoPoints(mode);
    std::vector<uint32_t> table(kLength);
    for (auto _ : state) {
        if (!c.BuildTable(table.data(), kLength))
            state.SkipWithError("the table was not built");
        // Together with ClobberMemory this makes the compiler treat the table as read, so its
        // writes cannot be dropped.
        benchmark::DoNotOptimize(table.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kLength * 4);
}
// The capture names become part of the benchmark names, such as BM_BuildTable/curve_points, which
// main looks up as strings; rename both together.
BENCHMARK_CAPTURE(BM_BuildTable, curve_points, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BuildTable, line_points, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BuildTable, exponential, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BuildTable, logarithm, 3)->Unit(benchmark::kMicrosecond);

void BM_Memcpy256K(benchmark::State& state)
{
    // Filling both vectors touches their pages before the timing starts.
    std::vector<uint32_t> from(kLength, 7), to(kLength);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kLength * 4);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Memcpy256K)->Unit(benchmark::kMicrosecond);

// Counts the editor's curve-changed notifications.
class Host : public qvp::fw::WindowObject {
public:
    int changes = 0;

protected:
    bool OnNotify(qvp::WPARAM, qvp::LPARAM lp, qvp::LRESULT* result) override
    {
        // The comparison adds 1 for a curve change and 0 for any other code.
        changes += reinterpret_cast<const qvdlg::NMCURVEEDITOR*>(lp)->hdr.code == qvdlg::CQVCurveEditor::kNotifyCurveChanged;
        *result = 0;
        return true;
    }
};

// Milliseconds of each timed move, gathered over all runs of BM_DragPoint, repetitions included,
// for the median main prints.
std::vector<double> g_drag_ms;

void BM_DragPoint(benchmark::State& state)
{
    qvp::WNDCLASS wc{};
    wc.lpszClassName = "QVCurveBenchHost";
    // The library can call this function several times in one process, so the class is registered
    // only when it is not found.
    if (!qvp::GetClassInfo(nullptr, wc.lpszClassName, &wc))
        qvp::RegisterClass(&wc);
    Host host;
    host.CreateEx(0, "QVCurveBenchHost", "bench", qvp::WS_POPUP | qvp::WS_VISIBLE, {20, 20, 260, 260}, nullptr, 0);
    qvdlg::CQVCurveEditor editor(kLength);
    // The dialogs' placeholder: 128 x 117 dialog units, about 194 x 192 pixels with its border.
    editor.Create(host.hwnd(), {10, 10, 204, 202}, 10902);
    editor.SetValueRange(kLength);
    qvdlg::RemapCurve curve = ThirtyTwoPoints(1);
    // The count must match the 32 points set in ThirtyTwoPoints, and mode 1 below the mode asked
    // for above.
    qvdlg::CurvePointList list{curve.points(), 32};
    editor.SetCurve(1, &list);  // columns collapse: the editor keeps what its grid can hold
    qvp::headless::RunUntilIdle();
    const qvdlg::CurveEditorGeometry& g = editor.geometry();
    // Taken from the editor's own count, as fewer than 32 points may be left; with 32 it would be
    // index 16.
    const int inner = editor.point_count() / 2;
    // Maps plot coordinates, with y counted upwards from the bottom edge, to the screen
    // coordinates the injected mouse events take.
    auto at = [&](int x, int y) {
        qvp::POINT p{g.plot.left + x, g.plot.bottom - y};
        qvp::ClientToScreen(editor.hwnd(), &p);
        return p;
    };
    const int x = editor.plot_points()[inner].x;
    qvp::headless::MouseMove(at(x, editor.plot_points()[inner].y));
    qvp::headless::MouseDown(qvp::MouseButton::Left, at(x, editor.plot_points()[inner].y));
    qvp::headless::RunUntilIdle();
    // Cleared after the press, so notifications from setting the curve or grabbing the point are
    // not counted as drag notifications.
    host.changes = 0;
    int step = 0;
    for (auto _ : state) {
        // x stays fixed while y runs from 10 to 159 and then starts again at 10, so successive
        // moves never aim at the same spot. The point is computed before the clock starts.
        const qvp::POINT p = at(x, 10 + (step++ % 150));
        const auto start = Clock::now();
        qvp::headless::MouseMove(p);
        qvp::headless::RunUntilIdle();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        // Manual time is given in seconds and is used because of UseManualTime at the
        // registration.
        state.SetIterationTime(seconds);
        g_drag_ms.push_back(seconds * 1e3);
    }
    // Read before the button is released, so a notification sent on release stays out of the
    // counter.
    state.counters["notifications"] = host.changes;
    qvp::headless::MouseUp(qvp::MouseButton::Left, at(x, 10));
    qvp::headless::RunUntilIdle();
    editor.DestroyWindow();
    host.DestroyWindow();
    qvp::headless::RunUntilIdle();
}
BENCHMARK(BM_DragPoint)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    // Set before qvdk_init so the choice is in place when the toolkit starts; the final 1 replaces
    // a value inherited from the shell.
    setenv("QV_BACKEND", "headless", 1);
    qvdk_init();
    benchmark::Initialize(&argc, argv);
    toolkitbench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nMachine: 15-core AMD EPYC, shared; one thread.\n");
    // Runs parallel to labels, index by index, and must repeat the registered names exactly.
    const char* names[] = {"BM_BuildTable/curve_points", "BM_BuildTable/line_points", "BM_BuildTable/exponential",
                           "BM_BuildTable/logarithm"};
    const char* labels[] = {"Curve Points table (65536, 32 points) / memcpy 256 KB",
                            "Line Points table (65536, 32 points) / memcpy 256 KB",
                            "Exponential table (65536) / memcpy 256 KB", "Logarithm table (65536) / memcpy 256 KB"};
    for (int i = 0; i < 4; ++i)
        reporter.print_ratio(labels[i], names[i], "BM_Memcpy256K", 0);
    std::printf("(goal for each table: at most 1000 us, absolute; see the time column)\n");
    // Empty when a filter left the drag benchmark out; there would then be no middle element to
    // read.
    if (!g_drag_ms.empty()) {
        std::vector<double> v = g_drag_ms;
        // Only the middle element needs its sorted place. For an even count this is the upper of
        // the two middle values: with 4 samples, index 2, the third smallest.
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        const double median = v[v.size() / 2];
        std::printf("%-58s %6.3f ms  goal <= 1.00 ms  %s\n", "Editor drag, pointer move to repaint, median", median,
                    median <= 1.0 ? "met" : "NOT MET");
    }
    benchmark::Shutdown();
    return 0;
}
