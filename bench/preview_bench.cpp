// Preview latency of the processing dialog base on a 4000 x 3000 24-bit image, through the
// framework's test dialog (solarize) under the automation driver, headless.
//   BM_PeerCopyAndSolarize   the peer: a full kernel copy plus the operation, alone.
//   BM_PreviewLatency        a setting change until the After viewer has repainted (the
//                            copy, the operation with the status callback pumping, the
//                            hand-over and the repaint). Goal: within 1.3 x the peer.
//   BM_Burst20               20 setting changes, each arriving while the previous
//                            computation runs; counters say how many computations ran for
//                            the last setting after the burst and whether it is shown.
#include <benchmark/benchmark.h>

#include <cstring>

#include "platform/core/virtual_keys.h"
#include "platform/dialog/dialog_defs.h"
#include "platform/dialog/dialog_manager.h"
#include "qvdlgkernel/qvdlgkernel.h"
#include "qvplatform/qvp_automation.h"
#include "qvtoolkit/qvkernel.h"
#include "qvtoolkit/qvprocess.h"
#include "support/test_solarize_dialog.h"

namespace {

namespace qa = qvp::automation;
using qvdlg::testing::TestSolarizeDialog;

constexpr int kWidth = 4000, kHeight = 3000;

// The host image: a gradient, made once.
QvBitmap& Host()
{
    static QvBitmap host = [] {
        QvBitmap b{};
        qvk_alloc_bitmap(&b, 164, 1, kWidth, kHeight, 24, QV_ORDER_BGR, nullptr, 1, 0, 0);
        for (int y = 0; y < kHeight; ++y) {
            void* row = nullptr;
            qvk_get_row_address(&b, y, &row);
            auto* p = static_cast<uint8_t*>(row);
            for (int x = 0; x < kWidth; ++x) {
                p[3 * x] = static_cast<uint8_t>(x);
                p[3 * x + 1] = static_cast<uint8_t>(y);
                p[3 * x + 2] = static_cast<uint8_t>(x + y);
            }
        }
        return b;
    }();
    return host;
}

QvSliderParams Record()
{
    QvSliderParams r{};
    r.size = sizeof r;
    r.bitmap = &Host();
    r.flags = 0x4 | 0x8;
    return r;
}

void BM_PeerCopyAndSolarize(benchmark::State& state)
{
    int t = 0;
    for (auto _ : state) {
        QvBitmap copy{};
        qvk_copy_bitmap(&copy, &Host(), 164);
        qvip_solarize(&copy, t = (t + 37) % 256);
        benchmark::DoNotOptimize(copy.flags);
        qvk_free_bitmap(&copy);
    }
}
BENCHMARK(BM_PeerCopyAndSolarize)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PreviewLatency(benchmark::State& state)
{
    qvdk_init();
    qa::Script script;
    script.wait(20).inspect([&] {
        TestSolarizeDialog* d = TestSolarizeDialog::current();
        int t = 0;
        for (auto _ : state) {
            // A typed setting: EN_CHANGE asks for the refresh, which repaints the After viewer.
            qvp::SetDlgItemInt(d->hwnd(), qvdlg::testing::kThresholdEdit, static_cast<qvp::UINT>(t = (t + 37) % 256), qvp::FALSE);
        }
        state.counters["refreshes"] = d->refreshes_done();
    });
    script.click(qvp::IDCANCEL);
    QvSliderParams rec = Record();
    const qa::RunResult run = qa::Run(script, [&] { qvdlg::testing::RunTestSolarize(nullptr, &rec); });
    if (!run.ok)
        state.SkipWithError(run.message().c_str());
}
BENCHMARK(BM_PreviewLatency)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Burst20(benchmark::State& state)
{
    qvdk_init();
    for (auto _ : state) {
        qa::Script script;
        script.wait(20).click(qvdlg::testing::kThresholdEdit).key(qvp::VK_END);
        int last = 0;
        for (int i = 0; i < 20; ++i) {
            last = 1 + i % 9;
            script.afterPeeks(3).key(qvp::VK_BACK);
            script.atNextPeek().typeText(std::string(1, static_cast<char>('0' + last)));
        }
        double final_runs = 0, shown = 0, computations = 0;
        script.wait(200).inspect([&] {
            TestSolarizeDialog* d = TestSolarizeDialog::current();
            const std::vector<int>& started = d->thresholds_started();
            computations = static_cast<double>(started.size());
            for (auto it = started.rbegin(); it != started.rend() && *it == last; ++it)
                ++final_runs;
            QVCOLORREF c = 0, h = 0;
            qvk_get_pixel(d->after_bitmap().Record(), 10, 200, &c, nullptr);
            qvk_get_pixel(&Host(), 10, 200, &h, nullptr);
            auto sol = [last](int v) { return v > last ? 255 - v : v; };
            shown = c == QV_RGB(sol(h & 0xFF), sol((h >> 8) & 0xFF), sol((h >> 16) & 0xFF)) ? 1 : 0;
        });
        script.click(qvp::IDCANCEL);
        QvSliderParams rec = Record();
        const qa::RunResult run = qa::Run(script, [&] { qvdlg::testing::RunTestSolarize(nullptr, &rec); });
        if (!run.ok) {
            state.SkipWithError(run.message().c_str());
            break;
        }
        state.counters["computations"] = computations;
        state.counters["runs_for_last_setting"] = final_runs;
        state.counters["last_setting_shown"] = shown;
    }
}
BENCHMARK(BM_Burst20)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
