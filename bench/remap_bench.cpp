// Remap Intensity and Remap Hue on a 4000 x 3000 24-bit picture, one thread, beside OpenCV:
//   BM_RemapIntensity: the master channel through one table (qvip_remap_intensity), beside
//     BM_CvLut: cv::LUT with the same table for all three channels (goal: ratio <= 0.5);
//   BM_RemapHue: hue, saturation and value tables under a full mask (qvip_remap_hue), beside
//     BM_CvHsvRoundTrip: cvtColor to HSV_FULL, LUT on H only, back (goal: ratio <= 1.0);
//   BM_PreviewLatency/<dialog>: a flip (one curve-changed notification) until the dialog is
//     idle again with the After viewer repainted (the second flip of the run: the first
//     warms the kernel's block pool), through the export under the automation
//     driver, beside BM_CopyAndOperation/<dialog>: the kernel's copy and the operation alone
//     (goal: ratio <= 1.3);
//   BM_ManyChanges/<dialog>: 49 flips, each queued behind the previous one so that it arrives
//     while a computation runs; counter ends_on_last_curve: the last After picture handed to
//     the host's live preview is the one of the last curve.
// Run with --benchmark_repetitions=3 or more on a busy machine: the ratios use the fastest run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/controls/toolbar/toolbar_defs.h"
#include "platform/core/message_api.h"
#include "platform/dialog/dialog_defs.h"
#include "qvdlg/qvdlg.h"
#include "qvdlgkernel/qvdlgkernel.h"
#include "qvplatform/qvp_automation.h"
#include "qvtoolkit/qvkernel.h"
#include "qvtoolkit/qvprocess.h"
#include "live_preview_support.h"
#include "toolkit_bench_support.h"

#ifdef QV_HAVE_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace {

namespace qa = qvp::automation;
using Clock = std::chrono::steady_clock;

constexpr int kToolbarId = 26000, kLivePreviewCmd = 26202, kChanges = 49;
constexpr int kIntensityFlipVertical = 10916, kHueFlipVertical = 10817;

// An S-shaped tone curve, and a hue table that turns hues by a sixth of the circle.
std::vector<uint32_t> ToneTable()
{
    std::vector<uint32_t> t(256);
    for (int i = 0; i < 256; ++i)
        t[static_cast<size_t>(i)] = static_cast<uint32_t>(std::clamp(128.0 + 127.0 * std::tanh((i - 128) / 60.0), 0.0, 255.0));
    return t;
}
std::vector<uint32_t> TurnTable()
{
    std::vector<uint32_t> t(256);
    for (uint32_t i = 0; i < 256; ++i)
        t[i] = (i + 42) % 255;
    return t;
}
std::vector<uint32_t> Identity()
{
    std::vector<uint32_t> t(256);
    for (uint32_t i = 0; i < 256; ++i)
        t[i] = i;
    return t;
}

QvBitmap& Working()
{
    static QvBitmap copy = [] {
        QvBitmap b{};
        qvk_copy_bitmap(&b, &toolkitbench::test_image(), 164);
        return b;
    }();
    return copy;
}

void BM_RemapIntensity(benchmark::State& state)
{
    const std::vector<uint32_t> table = ToneTable();
    for (auto _ : state)
        if (qvip_remap_intensity(&Working(), table.data(), 256, 0) != QV_SUCCESS)
            state.SkipWithError("remap failed");
}
BENCHMARK(BM_RemapIntensity)->Unit(benchmark::kMillisecond);

void BM_RemapHue(benchmark::State& state)
{
    const std::vector<uint32_t> hue = TurnTable(), id = Identity(), mask(256, 1);
    for (auto _ : state)
        if (qvip_remap_hue(&Working(), mask.data(), hue.data(), id.data(), id.data(), 256) != QV_SUCCESS)
            state.SkipWithError("remap failed");
}
BENCHMARK(BM_RemapHue)->Unit(benchmark::kMillisecond);

#ifdef QV_HAVE_OPENCV
cv::Mat& Picture()
{
    static cv::Mat m = [] {
        cv::Mat out(toolkitbench::kHeight, toolkitbench::kWidth, CV_8UC3);
        for (int y = 0; y < out.rows; ++y) {
            void* row = nullptr;
            qvk_get_row_address(&toolkitbench::test_image(), y, &row);
            std::memcpy(out.ptr(y), row, size_t(out.cols) * 3);
        }
        return out;
    }();
    return m;
}

void BM_CvLut(benchmark::State& state)
{
    cv::setNumThreads(1);
    const std::vector<uint32_t> table = ToneTable();
    cv::Mat lut(1, 256, CV_8UC1);
    for (int i = 0; i < 256; ++i)
        lut.at<uint8_t>(i) = static_cast<uint8_t>(table[static_cast<size_t>(i)]);
    cv::Mat out;
    for (auto _ : state) {
        cv::LUT(Picture(), lut, out);
        benchmark::DoNotOptimize(out.data);
    }
}
BENCHMARK(BM_CvLut)->Unit(benchmark::kMillisecond);

void BM_CvHsvRoundTrip(benchmark::State& state)
{
    cv::setNumThreads(1);
    const std::vector<uint32_t> turn = TurnTable();
    cv::Mat lut(1, 256, CV_8UC3);
    for (int i = 0; i < 256; ++i)
        lut.at<cv::Vec3b>(i) = cv::Vec3b(static_cast<uint8_t>(turn[static_cast<size_t>(i)]), uint8_t(i), uint8_t(i));
    cv::Mat hsv, mapped, out;
    for (auto _ : state) {
        cv::cvtColor(Picture(), hsv, cv::COLOR_BGR2HSV_FULL);
        cv::LUT(hsv, lut, mapped);
        cv::cvtColor(mapped, out, cv::COLOR_HSV2BGR_FULL);
        benchmark::DoNotOptimize(out.data);
    }
}
BENCHMARK(BM_CvHsvRoundTrip)->Unit(benchmark::kMillisecond);
#endif

// ---- The dialogs ---------------------------------------------------------------------------

struct DialogCase {
    const char* name;
    bool hue;
    int flip_id;
};
const DialogCase kCases[] = {{"intensity", false, kIntensityFlipVertical}, {"hue", true, kHueFlipVertical}};

int32_t RunDialog(const DialogCase& c, qa::Script& s, uint32_t flags, qa::RunResult* run)
{
    int32_t rc = 0;
    QvRemapIntensityParams ri{};
    ri.size = sizeof ri;
    ri.bitmap = &toolkitbench::test_image();
    ri.flags = flags;
    QvRemapHueParams rh{};
    rh.size = sizeof rh;
    rh.bitmap = &toolkitbench::test_image();
    rh.flags = flags;
    *run = qa::Run(s, [&] { rc = c.hue ? Q_DlgRemapHue(nullptr, &rh) : Q_DlgRemapIntensity(nullptr, &ri); });
    return rc;
}

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

void PreviewLatency(benchmark::State& state, const DialogCase& c)
{
    for (auto _ : state) {
        Clock::time_point start;
        double seconds = 0;
        qa::Script s;
        // A first flip warms the kernel's block pool (the After picture holds one copy while
        // the next is made); the second is timed, as every later change behaves.
        s.wait(50).click(c.flip_id).wait(50);
        s.inspect([&] { start = Clock::now(); }).click(c.flip_id).inspect([&] { seconds = Seconds(start); });
        s.click(qvp::IDCANCEL);
        qa::RunResult run;
        if (RunDialog(c, s, QVDLG_FLAG_PREVIEWS, &run) != QVDLG_CANCEL || !run.ok)
            state.SkipWithError(run.message().c_str());
        state.SetIterationTime(seconds);
    }
}

// The operation the dialog runs after a vertical flip of the identity: every level inverted.
int32_t InvertedOperation(QvBitmap* b, bool hue)
{
    std::vector<uint32_t> inverted(256);
    for (uint32_t i = 0; i < 256; ++i)
        inverted[i] = 255 - i;
    std::vector<uint32_t> mask(256, 1), id = Identity();
    mask[255] = 0;
    return hue ? qvip_remap_hue(b, mask.data(), inverted.data(), id.data(), id.data(), 256)
               : qvip_remap_intensity(b, inverted.data(), 256, 0);
}

void CopyAndOperation(benchmark::State& state, const DialogCase& c)
{
    for (auto _ : state) {
        QvBitmap copy{};
        if (qvk_copy_bitmap(&copy, &toolkitbench::test_image(), 164) != QV_SUCCESS || InvertedOperation(&copy, c.hue) != 1)
            state.SkipWithError("copy or operation failed");
        qvk_free_bitmap(&copy);
    }
}



void ManyChanges(benchmark::State& state, const DialogCase& c)
{
    QvBitmap expected_bitmap{};
    qvk_copy_bitmap(&expected_bitmap, &toolkitbench::test_image(), 164);
    InvertedOperation(&expected_bitmap, c.hue);
    const std::vector<uint8_t> expected = benchsupport::SampleRows(expected_bitmap);
    qvk_free_bitmap(&expected_bitmap);
    for (auto _ : state) {
        benchsupport::LastPreview last;
        qvdk_set_preview_callback(benchsupport::KeepPreview, &last);
        Clock::time_point start;
        double seconds = 0;
        bool ends_on_last = false;
        qa::Script s;
        s.inspect([&](qa::Script& more) {
            qvp::RECT live{};
            qvp::SendMessage(qa::FindById(kToolbarId), qvp::TB_GETRECT, kLivePreviewCmd,
                             reinterpret_cast<qvp::LPARAM>(&live));
            more.click(qa::Target(kToolbarId).at((live.left + live.right) / 2, (live.top + live.bottom) / 2));
            more.wait(50).inspect([&] { last.first = 0; start = Clock::now(); });
            more.click(c.flip_id);
            for (int i = 1; i < kChanges; ++i)
                more.atNextPeek().click(c.flip_id);
            more.wait(10).inspect([&] {
                seconds = Seconds(start);
                ends_on_last = last.second == expected;
            });
            more.click(qvp::IDCANCEL);
        });
        qa::RunResult run;
        const int32_t rc = RunDialog(c, s, QVDLG_FLAG_PREVIEWS | QVDLG_FLAG_LIVE_PREVIEW, &run);
        qvdk_clear_preview_callback();
        if (!run.ok || rc != QVDLG_CANCEL)
            state.SkipWithError(run.message().c_str());
        state.SetIterationTime(seconds);
        state.counters["previews_finished"] = last.first;
        state.counters["ends_on_last_curve"] = ends_on_last ? 1 : 0;
    }
}

// Fastest repetition of every benchmark, by name.
class FastestReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> ms;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (!run.error_occurred && run.run_type == Run::RT_Iteration) {
                std::string name = run.benchmark_name();
                name = name.substr(0, name.find("/iterations"));
                name = name.substr(0, name.find("/manual_time"));
                name = name.substr(0, name.find("/real_time"));
                const double t = run.GetAdjustedRealTime();
                if (!ms.count(name) || t < ms[name])
                    ms[name] = t;
            }
        ConsoleReporter::ReportRuns(runs);
    }
    void Ratio(const char* label, const std::string& a, const std::string& b, double goal) const
    {
        const auto ia = ms.find(a), ib = ms.find(b);
        if (ia == ms.end() || ib == ms.end() || ib->second <= 0) {
            std::printf("%-56s (not measured)\n", label);
            return;
        }
        const double r = ia->second / ib->second;
        std::printf("%-56s %6.2f   goal <= %.2f  %s\n", label, r, goal, r <= goal ? "met" : "NOT MET");
    }
};

}  // namespace

int main(int argc, char** argv)
{
    if (qvdk_init() != 1)
        return 1;
    toolkitbench::test_image();
    for (const DialogCase& c : kCases) {
        const std::string name = c.name;
        benchmark::RegisterBenchmark(("BM_PreviewLatency/" + name).c_str(), PreviewLatency, c)
            ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(6);
        benchmark::RegisterBenchmark(("BM_CopyAndOperation/" + name).c_str(), CopyAndOperation, c)
            ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(6);
        benchmark::RegisterBenchmark(("BM_ManyChanges/" + name).c_str(), ManyChanges, c)
            ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
    }
    benchmark::Initialize(&argc, argv);
    FastestReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nMachine: 15-core AMD EPYC, shared; one thread; fastest repetition of each.\n");
    reporter.Ratio("remap intensity (master) / cv::LUT (3 channels)", "BM_RemapIntensity", "BM_CvLut", 0.5);
    reporter.Ratio("remap hue / OpenCV HSV_FULL round trip with LUT on H", "BM_RemapHue", "BM_CvHsvRoundTrip", 1.0);
    reporter.Ratio("intensity: preview latency / (copy + operation)", "BM_PreviewLatency/intensity",
                   "BM_CopyAndOperation/intensity", 1.3);
    reporter.Ratio("hue: preview latency / (copy + operation)", "BM_PreviewLatency/hue", "BM_CopyAndOperation/hue",
                   1.3);
    benchmark::Shutdown();
    return 0;
}
