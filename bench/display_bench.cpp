// Display benchmarks: a 4000 x 3000 24-bit image fitted into a 600 x 450 viewer, beside
// OpenCV's nearest-neighbour resize of the same image to 600 x 450 (one thread), and the
// same painting with a display gamma and for 16-bit grey through a window-level table. Prints the ratio and the
// painting's peak memory at the end.
#include <vector>

#include "platform/gdi/dc.h"
#include "platform/gdi/objects.h"
#include "qvtoolkit/qvdisplay.h"
#include "toolkit_bench_support.h"

#ifdef QV_HAVE_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

using toolkitbench::test_image;

namespace {

// The memory bitmap, the painted rectangle and OpenCV's target all take these two sizes, so
// painting and peer fill the same 270,000 pixels. 600 x 450 keeps the 4:3 shape of the 4000 x 3000
// source, a reduction of about 6.67 in both directions.
constexpr int kViewWidth = 600, kViewHeight = 450;
constexpr uint32_t kSrcCopy = 0x00CC0020;

// A viewer-sized memory context, as the image viewer paints into (double buffering).
struct Viewer {
    QVHDC dc = qvp::CreateCompatibleDC(nullptr);
    // Made compatible with the screen: in GDI a new memory context holds a 1 x 1 monochrome
    // bitmap, and a bitmap made to match that would be monochrome too.
    QVHBITMAP bitmap = qvp::CreateCompatibleBitmap(qvp::GetScreenDC(), kViewWidth, kViewHeight);
    // Members are initialised in declaration order, so `dc` and `bitmap` must stay declared above
    // this one.
    QVHGDIOBJ old = qvp::SelectObject(dc, bitmap);
    ~Viewer()
    {
        // The former bitmap goes back first, because GDI does not delete a bitmap that is still
        // selected into a context.
        qvp::SelectObject(dc, old);
        qvp::DeleteDC(dc);
        qvp::DeleteObject(bitmap);
    }
};

const QVRECT kView{0, 0, kViewWidth, kViewHeight};

// Paints the shared test image as it is. The viewer is built before the loop, so its creation is
// not timed.
void BM_DisplayPaintFitted(benchmark::State& state)
{
    Viewer viewer;
    for (auto _ : state)
        benchmark::DoNotOptimize(qvdsp_paint(viewer.dc, &test_image(), nullptr, nullptr, &kView, nullptr, kSrcCopy));
}

// The general path: the display gamma makes every sampled pixel go through our colour work.
void BM_DisplayPaintFittedGamma(benchmark::State& state)
{
    QvBitmap copy{};
    // The gamma is set on a copy because `test_image()` is shared: set on the original, it would
    // change what the other benchmarks paint.
    qvk_copy_bitmap(&copy, &test_image(), 164);
    qvdsp_set_display_gamma(&copy, 150);
    Viewer viewer;
    for (auto _ : state)
        benchmark::DoNotOptimize(qvdsp_paint(viewer.dc, &copy, nullptr, nullptr, &kView, nullptr, kSrcCopy));
    qvk_free_bitmap(&copy);
}

// Converts to 16-bit grey, fills the table and applies it to the bitmap before the loop, so the
// timed part is only the painting.
void BM_DisplayPaintFittedWindowLevel(benchmark::State& state)
{
    QvBitmap gray{};
    qvk_color_resolution(&gray, &test_image(), 164, 16, QV_BYTEORDER_GRAY, 0, nullptr, 0, 0, 0);
    // One entry for each 16-bit value, 0 to 65535, matching the bit range 0 to 15 given below. The
    // vector stays in scope until after the last painting and the freeing of `gray`.
    std::vector<uint32_t> table(65536);
    qvdsp_fill_wl_table(table.data(), 65536, QV_RGB(0, 0, 0), QV_RGB(255, 255, 255), 10000, 50000, 0, 15, 0, 65535, 300,
                        QV_WL_EXPONENTIAL | QV_WL_RANGE_CLAMP);
    qvdsp_apply_wl_table(&gray, 0, 15, table.data(), 65536, QV_WL_ATTACH);
    Viewer viewer;
    for (auto _ : state)
        benchmark::DoNotOptimize(qvdsp_paint(viewer.dc, &gray, nullptr, nullptr, &kView, nullptr, kSrcCopy));
    qvk_free_bitmap(&gray);
}

#ifdef QV_HAVE_OPENCV
void BM_OpenCvResizeNearest(benchmark::State& state)
{
    const QvBitmap& b = test_image();
    // A header over the toolkit's own pixels, without a copy. `pixels` holds the address as an
    // integer, hence the casts, and the stride is passed so that padded rows are still found
    // correctly.
    const cv::Mat source(b.height, b.width, CV_8UC3, reinterpret_cast<void*>(static_cast<uintptr_t>(b.pixels)),
                         static_cast<size_t>(b.stride));
    // Allocated in the final size and type, so `cv::resize` writes into it and the loop times no
    // allocation.
    cv::Mat target(kViewHeight, kViewWidth, CV_8UC3);
    for (auto _ : state) {
        cv::resize(source, target, target.size(), 0, 0, cv::INTER_NEAREST);
        benchmark::DoNotOptimize(target.data);
    }
}
#endif

}  // namespace

BENCHMARK(BM_DisplayPaintFitted)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_DisplayPaintFittedGamma)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_DisplayPaintFittedWindowLevel)->Unit(benchmark::kMicrosecond)->Repetitions(5);
#ifdef QV_HAVE_OPENCV
BENCHMARK(BM_OpenCvResizeNearest)->Unit(benchmark::kMicrosecond)->Repetitions(5);
#endif

int main(int argc, char** argv)
{
#ifdef QV_HAVE_OPENCV
    cv::setNumThreads(1);
#endif
    benchmark::Initialize(&argc, argv);
    // Called once up front, so that the cost of a first call falls outside the timed loops.
    test_image();
    toolkitbench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nRatios (same run, 4000 x 3000 24-bit image into a 600 x 450 viewer):\n");
    reporter.print_ratio("paint fitted / OpenCV nearest resize", "BM_DisplayPaintFitted", "BM_OpenCvResizeNearest", 2.0);
    reporter.print_ratio("paint fitted, display gamma / OpenCV nearest resize", "BM_DisplayPaintFittedGamma",
                         "BM_OpenCvResizeNearest", 0);
    reporter.print_ratio("paint fitted, 16-bit window level / OpenCV nearest resize", "BM_DisplayPaintFittedWindowLevel",
                         "BM_OpenCvResizeNearest", 0);
    // Created outside the measured call, so its picture is not part of the peak. Its 600 * 450 * 4
    // bytes, about 1.03 MiB, are printed separately for comparison.
    Viewer viewer;
    const double peak = toolkitbench::peak_extra_mib(
        [&] { qvdsp_paint(viewer.dc, &test_image(), nullptr, nullptr, &kView, nullptr, kSrcCopy); });
    std::printf("\nPeak memory of one fitted painting beyond the input: %.2f MiB (viewer image %.2f MiB)\n", peak,
                kViewWidth * kViewHeight * 4 / 1048576.0);
    benchmark::Shutdown();
    return 0;
}
