// Block transfers of dialog-sized pictures, each beside a peer doing the same pixel work:
// StretchDIBits (24-bit DIB, COLORONCOLOR) against OpenCV's nearest-neighbour resize, BitBlt
// SRCCOPY against a plain row-by-row memcpy.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/platform.h"

#ifdef QV_HAVE_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

using namespace qvp;

namespace {

constexpr int kW = 1600, kH = 1200;

struct Picture {
    BITMAPINFOHEADER h{sizeof(BITMAPINFOHEADER), kW, kH, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<uint8_t> bits = std::vector<uint8_t>(size_t(DibRowBytes(kW, 24)) * kH);
    Picture()
    {
        for (size_t i = 0; i < bits.size(); ++i) bits[i] = static_cast<uint8_t>(i * 7 + (i >> 11));
    }
    const BITMAPINFO* info() const { return reinterpret_cast<const BITMAPINFO*>(&h); }
};

struct Target {
    HDC dc;
    HBITMAP bm;
    HGDIOBJ old;
    Target(int w, int h)
    {
        dc = CreateCompatibleDC(nullptr);
        bm = CreateCompatibleBitmap(GetScreenDC(), w, h);
        old = SelectObject(dc, bm);
        SetStretchBltMode(dc, COLORONCOLOR);
    }
    ~Target()
    {
        SelectObject(dc, old);
        DeleteObject(bm);
        DeleteDC(dc);
    }
};

void BM_StretchDIBits24(benchmark::State& state)
{
    const int dw = static_cast<int>(state.range(0)), dh = dw * kH / kW;
    Picture pic;
    Target t(dw, dh);
    for (auto _ : state) {
        StretchDIBits(t.dc, 0, 0, dw, dh, 0, 0, kW, kH, pic.bits.data(), pic.info(), DIB_RGB_COLORS, SRCCOPY);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * dw * dh);
}
BENCHMARK(BM_StretchDIBits24)->Arg(kW)->Arg(kW / 2)->Unit(benchmark::kMillisecond);

#ifdef QV_HAVE_OPENCV
void BM_OpenCvResizeNearest24(benchmark::State& state)
{
    const int dw = static_cast<int>(state.range(0)), dh = dw * kH / kW;
    Picture pic;
    cv::Mat src(kH, kW, CV_8UC3, pic.bits.data(), static_cast<size_t>(DibRowBytes(kW, 24)));
    cv::Mat dst(dh, dw, CV_8UC3);
    cv::setNumThreads(1);  // ours runs on one thread too
    for (auto _ : state) {
        cv::resize(src, dst, cv::Size(dw, dh), 0, 0, cv::INTER_NEAREST);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * dw * dh);
}
BENCHMARK(BM_OpenCvResizeNearest24)->Arg(kW)->Arg(kW / 2)->Unit(benchmark::kMillisecond);
#endif

// Two 32-bit top-down DIB sections: BitBlt between their contexts and memcpy between their
// bits move the same bytes through the same memory.
struct SectionPair {
    BITMAPINFOHEADER h{sizeof(BITMAPINFOHEADER), kW, -kH, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits[2] = {};
    HBITMAP bm[2] = {};
    HDC dc[2] = {};
    SectionPair()
    {
        for (int i = 0; i < 2; ++i) {
            bm[i] = CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(&h), DIB_RGB_COLORS, &bits[i], nullptr, 0);
            dc[i] = CreateCompatibleDC(nullptr);
            SelectObject(dc[i], bm[i]);
        }
        std::memset(bits[0], 0x5A, size_t(kW) * kH * 4);
    }
    ~SectionPair()
    {
        for (int i = 0; i < 2; ++i) {
            DeleteDC(dc[i]);
            DeleteObject(bm[i]);
        }
    }
};

// One pair for both: the speed of a large row copy depends on the two buffers' relative
// alignment, so peer and subject must share them.
SectionPair& Pair()
{
    static SectionPair p;
    return p;
}

void BM_BitBltSrcCopy(benchmark::State& state)
{
    SectionPair& p = Pair();
    for (auto _ : state) {
        BitBlt(p.dc[1], 0, 0, kW, kH, p.dc[0], 0, 0, SRCCOPY);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}
BENCHMARK(BM_BitBltSrcCopy)->Unit(benchmark::kMillisecond);

void BM_MemcpyRows(benchmark::State& state)
{
    SectionPair& p = Pair();
    auto* a = static_cast<uint32_t*>(p.bits[0]);
    auto* b = static_cast<uint32_t*>(p.bits[1]);
    for (auto _ : state) {
        for (int y = 0; y < kH; ++y) std::memcpy(b + size_t(y) * kW, a + size_t(y) * kW, kW * 4);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}
BENCHMARK(BM_MemcpyRows)->Unit(benchmark::kMillisecond);

void BM_StretchBltHalf(benchmark::State& state)
{
    Target a(kW, kH), b(kW / 2, kH / 2);
    for (auto _ : state) {
        StretchBlt(b.dc, 0, 0, kW / 2, kH / 2, a.dc, 0, 0, kW, kH, SRCCOPY);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * (kW / 2) * (kH / 2));
}
BENCHMARK(BM_StretchBltHalf)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
