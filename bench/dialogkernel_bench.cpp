// Dialog kernel: the first load of each pre-rendered model picture, and one colour
// conversion per model. Peer (when OpenCV is installed): cv::cvtColor converting the same
// number of pixels in the same run, so the figures read as ratios on any machine.
#include <benchmark/benchmark.h>

#include <vector>

#include "dialogkernel/pictures/model_picture_renderer.h"
#include "dialogkernel/pictures/view_layout.h"
#include "qvdlgkernel/qvdlgkernel.h"
#include "qvtoolkit/qvkernel.h"

#ifdef QV_HAVE_OPENCV
#include <opencv2/imgproc.hpp>
#endif

namespace {

// The colour picker's field with the base units the text layer gives "MS Sans Serif" 8 pt.
qvdk::PixelSize PickerField(int32_t model) {
    return qvdk::FieldSize(qvdk::ViewPixelSize(135, 125, 7, 13), qvdk::IsCubeModel(model));
}

// First load of a picture through the C interface: rendering at the colour picker's view
// size plus the copy handed out (the kernel is reset between loads so nothing is cached).
void BM_FirstLoad(benchmark::State& state) {
    const auto model = static_cast<int32_t>(state.range(0));
    QvBitmap bitmap{};
    for (auto _ : state) {
        state.PauseTiming();
        qvdk_shutdown();
        qvdk_init();
        state.ResumeTiming();
        if (qvdk_load_picker_model_picture(&bitmap, model) != QV_SUCCESS) {
            state.SkipWithError("no picture (dialog font missing?)");
            break;
        }
        state.PauseTiming();
        qvk_free_bitmap(&bitmap);
        state.ResumeTiming();
    }
    qvdk_shutdown();
}
BENCHMARK(BM_FirstLoad)->DenseRange(0, 4)->ArgName("model")->Unit(benchmark::kMillisecond);

#ifdef QV_HAVE_OPENCV
// Peer: HSV -> BGR of a picture of the same size (one conversion per pixel).
void BM_PeerPictureSizedCvtColor(benchmark::State& state) {
    const qvdk::PixelSize field = PickerField(QVDK_MODEL_HSB_BRIGHTNESS);
    cv::Mat hsv(field.height, field.width, CV_8UC3, cv::Scalar(30, 200, 255)), bgr;
    for (auto _ : state) {
        cv::cvtColor(hsv, bgr, cv::COLOR_HSV2BGR_FULL);
        benchmark::DoNotOptimize(bgr.data);
    }
}
BENCHMARK(BM_PeerPictureSizedCvtColor)->Unit(benchmark::kMillisecond);
#endif

std::vector<QvdkRGB> SampleColors() {
    std::vector<QvdkRGB> colors;
    for (int32_t i = 0; i < 4096; ++i) colors.push_back({0, (i * 37) & 255, (i * 91) & 255, (i * 13) & 255});
    return colors;
}

template <typename Record, int32_t (*To)(const QvdkRGB*, Record*), int32_t (*Back)(const Record*, QvdkRGB*)>
void BM_RoundTrip(benchmark::State& state) {
    const std::vector<QvdkRGB> colors = SampleColors();
    Record record{};
    QvdkRGB back{};
    for (auto _ : state) {
        for (const QvdkRGB& c : colors) {
            To(&c, &record);
            Back(&record, &back);
            benchmark::DoNotOptimize(back);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(colors.size()) * 2);
}
BENCHMARK(BM_RoundTrip<QvdkHSB, qvdk_rgb_to_hsb, qvdk_hsb_to_rgb>)->Name("BM_Conversion/HSB");
BENCHMARK(BM_RoundTrip<QvdkHLS, qvdk_rgb_to_hls, qvdk_hls_to_rgb>)->Name("BM_Conversion/HLS");
BENCHMARK(BM_RoundTrip<QvdkCMY, qvdk_rgb_to_cmy, qvdk_cmy_to_rgb>)->Name("BM_Conversion/CMY");
BENCHMARK(BM_RoundTrip<QvdkCMYK, qvdk_rgb_to_cmyk, qvdk_cmyk_to_rgb>)->Name("BM_Conversion/CMYK");
BENCHMARK(BM_RoundTrip<QvdkLab, qvdk_rgb_to_lab, qvdk_lab_to_rgb>)->Name("BM_Conversion/Lab");

#ifdef QV_HAVE_OPENCV
// Peer: the same 4096 colours there and back through cv::cvtColor (items = conversions).
void BM_PeerConversion(benchmark::State& state) {
    const int forward = static_cast<int>(state.range(0));
    const int backward = forward == cv::COLOR_BGR2HSV_FULL  ? cv::COLOR_HSV2BGR_FULL
                         : forward == cv::COLOR_BGR2HLS_FULL ? cv::COLOR_HLS2BGR_FULL
                                                             : cv::COLOR_Lab2BGR;
    cv::Mat bgr(1, 4096, CV_8UC3), model, back;
    const std::vector<QvdkRGB> colors = SampleColors();
    for (int i = 0; i < 4096; ++i) {
        bgr.at<cv::Vec3b>(0, i) = cv::Vec3b(static_cast<uchar>(colors[static_cast<size_t>(i)].blue),
                                            static_cast<uchar>(colors[static_cast<size_t>(i)].green),
                                            static_cast<uchar>(colors[static_cast<size_t>(i)].red));
    }
    for (auto _ : state) {
        cv::cvtColor(bgr, model, forward);
        cv::cvtColor(model, back, backward);
        benchmark::DoNotOptimize(back.data);
    }
    state.SetItemsProcessed(state.iterations() * 4096 * 2);
}
BENCHMARK(BM_PeerConversion)->Arg(cv::COLOR_BGR2HSV_FULL)->Arg(cv::COLOR_BGR2HLS_FULL)->Arg(cv::COLOR_BGR2Lab);
#endif

}  // namespace

BENCHMARK_MAIN();
