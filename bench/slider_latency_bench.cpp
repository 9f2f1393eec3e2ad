// Preview latency of the seven single-slider dialogs on a 4000 x 3000 24-bit picture, run
// through their exports under the automation driver (headless backend):
//   BM_PreviewLatency/<member>: from the track bar's key press (End: minimum -> maximum) until
//     the dialog is idle again, the After viewer repainted;
//   BM_CopyAndOperation/<member>: its peer, the kernel's full copy and the member's operation
//     on the same picture alone;
//   BM_Drag/<member>: a mouse drag across the track bar's whole range in 50 moves, each queued
//     behind the previous one so that it arrives while a computation runs (the driver hands
//     them over at once; the dialog's status callback takes them in while it pumps, and each
//     asks the running computation to stop). Counters: previews that finished, and whether
//     the dialog ended showing the last value (the After picture handed to the host's live
//     preview equals the operation at the maximum, the edit box shows the maximum).
// After the runs the latency / (copy + operation) ratio of each member is printed. Run with
// --benchmark_repetitions=3 (or more) on a busy machine: the ratios then use each
// benchmark's fastest repetition.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/controls/toolbar/toolbar_defs.h"
#include "platform/controls/trackbar/trackbar_defs.h"
#include "platform/core/message_api.h"
#include "platform/core/virtual_keys.h"
#include "platform/dialog/dialog_defs.h"
#include "qvdlg/dialogs/single_slider/slider_members.h"
#include "qvdlg/qvdlg.h"
#include "qvdlgkernel/qvdlgkernel.h"
#include "qvplatform/qvp_automation.h"
#include "qvtoolkit/qvkernel.h"
#include "live_preview_support.h"

namespace {

namespace qa = qvp::automation;
using Clock = std::chrono::steady_clock;

constexpr int kDragSteps = 50;
constexpr int kToolbarId = 26000, kLivePreviewCmd = 26202;

using SliderExport = int32_t (*)(QVHWND, QvSliderParams*);
const std::map<uint32_t, SliderExport> kExports = {
    {12200, Q_DlgSolarize}, {10300, Q_DlgPosterize},  {3100, Q_DlgBrightness},     {3700, Q_DlgContrast},
    {7500, Q_DlgHue},       {11500, Q_DlgSaturation}, {7200, Q_DlgHistoContrast},
};

// The shared checker of gradients: every operation (histogram contrast included) has work
// everywhere.
const QvBitmap& Host() { return benchsupport::CheckerGradientHost(); }


QvSliderParams Record(const qvdlg::SliderMember& m, uint32_t flags)
{
    QvSliderParams r{};
    r.size = sizeof r;
    r.bitmap = const_cast<QvBitmap*>(&Host());
    r.value = m.minimum;
    r.flags = flags;
    return r;
}

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

void PreviewLatency(benchmark::State& state, const qvdlg::SliderMember& m)
{
    for (auto _ : state) {
        Clock::time_point start;
        double seconds = 0;
        qa::Script s;
        s.key(qvp::VK_TAB)  // the focus from the edit box to the track bar
            .inspect([&] { start = Clock::now(); })
            .key(qvp::VK_END)
            .inspect([&] {
                seconds = Seconds(start);
                if (qa::Text(m.edit_id) != std::to_string(m.maximum))
                    state.SkipWithError("the track bar did not move");
            })
            .click(qvp::IDCANCEL);
        QvSliderParams rec = Record(m, 0x4);
        int32_t rc = 0;
        const qa::RunResult run = qa::Run(s, [&] { rc = kExports.at(m.template_id)(nullptr, &rec); });
        if (!run.ok || rc != QVDLG_CANCEL)
            state.SkipWithError(run.message().c_str());
        state.SetIterationTime(seconds);
    }
}

void CopyAndOperation(benchmark::State& state, const qvdlg::SliderMember& m)
{
    for (auto _ : state) {
        QvBitmap copy{};
        if (qvk_copy_bitmap(&copy, &Host(), 164) != QV_SUCCESS || m.operation(&copy, m.maximum) != QV_SUCCESS)
            state.SkipWithError("copy or operation failed");
        qvk_free_bitmap(&copy);
    }
}


void Drag(benchmark::State& state, const qvdlg::SliderMember& m)
{
    QvBitmap expected_bitmap{};
    qvk_copy_bitmap(&expected_bitmap, &Host(), 164);
    m.operation(&expected_bitmap, m.maximum);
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
            const QVHWND bar = qa::FindById(m.trackbar_id);
            qvp::RECT channel{}, thumb{}, live{};
            qvp::SendMessage(bar, qvp::TBM_GETCHANNELRECT, 0, reinterpret_cast<qvp::LPARAM>(&channel));
            qvp::SendMessage(bar, qvp::TBM_GETTHUMBRECT, 0, reinterpret_cast<qvp::LPARAM>(&thumb));
            qvp::SendMessage(qa::FindById(kToolbarId), qvp::TB_GETRECT, kLivePreviewCmd,
                             reinterpret_cast<qvp::LPARAM>(&live));
            more.click(qa::Target(kToolbarId).at((live.left + live.right) / 2, (live.top + live.bottom) / 2));
            const int y = (thumb.top + thumb.bottom) / 2, x0 = (thumb.left + thumb.right) / 2;
            more.inspect([&] { last.first = 0; start = Clock::now(); });
            more.press(qa::Target(m.trackbar_id).at(x0, y));
            for (int i = 1; i <= kDragSteps; ++i) {
                const int x = x0 + (channel.right + 8 - x0) * i / kDragSteps;  // the last one past the end
                more.atNextPeek().move(qa::Target(m.trackbar_id).at(x, y));
            }
            more.release(qa::Target(m.trackbar_id).at(channel.right + 8, y));
            more.inspect([&] {
                seconds = Seconds(start);
                ends_on_last = qa::Text(m.edit_id) == std::to_string(m.maximum) && last.second == expected;
            });
            more.click(qvp::IDCANCEL);
        });
        QvSliderParams rec = Record(m, 0x4 | 0x10);
        int32_t rc = 0;
        const qa::RunResult run = qa::Run(s, [&] { rc = kExports.at(m.template_id)(nullptr, &rec); });
        qvdk_clear_preview_callback();
        if (!run.ok || rc != QVDLG_CANCEL)
            state.SkipWithError(run.message().c_str());
        state.SetIterationTime(seconds);
        state.counters["previews_finished"] = last.first;
        state.counters["ends_on_last_value"] = ends_on_last ? 1 : 0;
    }
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> ms;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (!run.error_occurred && (run.aggregate_name.empty() || run.aggregate_name == "min")) {
                const std::string name = run.benchmark_name();
                ms[name.substr(0, name.find("/iterations"))] = run.GetAdjustedRealTime();
            }
        ConsoleReporter::ReportRuns(runs);
    }
};

void Configure(benchmark::internal::Benchmark* b)
{
    b->Unit(benchmark::kMillisecond)->ComputeStatistics("min", [](const std::vector<double>& v) {
        return *std::min_element(v.begin(), v.end());
    });
}

}  // namespace

int main(int argc, char** argv)
{
    if (qvdk_init() != 1)
        return 1;
    Host();
    for (const qvdlg::SliderMember& m : qvdlg::kSliderMembers) {
        const std::string name = m.name;
        benchmark::RegisterBenchmark(("BM_PreviewLatency/" + name).c_str(), PreviewLatency, m)
            ->Apply(Configure)->UseManualTime()->Iterations(8);
        benchmark::RegisterBenchmark(("BM_CopyAndOperation/" + name).c_str(), CopyAndOperation, m)
            ->Apply(Configure)->UseRealTime()->Iterations(8);
        benchmark::RegisterBenchmark(("BM_Drag/" + name).c_str(), Drag, m)
            ->Apply(Configure)->UseManualTime()->Iterations(1);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\npreview latency / (copy + operation), same run, one thread:\n");
    for (const qvdlg::SliderMember& m : qvdlg::kSliderMembers) {
        const std::string name = m.name;
        const auto latency = reporter.ms.find("BM_PreviewLatency/" + name);
        const auto peer = reporter.ms.find("BM_CopyAndOperation/" + name);
        if (latency == reporter.ms.end() || peer == reporter.ms.end() || peer->second <= 0)
            continue;
        std::printf("  %-20s %7.1f ms / %7.1f ms = %5.2f\n", m.name, latency->second, peer->second,
                    latency->second / peer->second);
    }
    benchmark::Shutdown();
    return 0;
}
