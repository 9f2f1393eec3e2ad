// The image a demo run works on: one toolkit bitmap record owned by the host, loaded from a
// PNG or JPEG file or generated as one of the built-in samples, and saved without leaving
// half a file behind. A PNG's alpha channel is kept beside the bitmap (the dialogs see the
// colour channels) and written back when the image is saved as PNG.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "alpha_plane.h"
#include "qvtoolkit/qvbitmap.h"

namespace qvdemo {

// The built-in samples: the three kinds of image every processing dialog handles, 16-bit
// colour for the dialogs that keep it, and the deep greys of the window-level dialog.
enum class SampleKind { Palette8, Grey16, Rgb24, Rgb16, Grey12, Grey16Signed };

struct SampleInfo {
    SampleKind kind;
    const char* slug;   // used in file names: "8bit", "16bit-grey", "24bit", ...
    const char* title;  // shown in the gallery
};
extern const SampleInfo kSamples[6];
int SampleBits(SampleKind kind);  // bits per pixel

// Which samples the gallery shows a dialog on, as a mask of SampleBit()s.
constexpr uint32_t SampleBit(SampleKind kind) { return 1u << static_cast<int>(kind); }
inline constexpr uint32_t kClassicSamples =
    SampleBit(SampleKind::Palette8) | SampleBit(SampleKind::Grey16) | SampleBit(SampleKind::Rgb24);
inline constexpr uint32_t kDeepGreySamples =
    SampleBit(SampleKind::Grey12) | SampleBit(SampleKind::Grey16) | SampleBit(SampleKind::Grey16Signed);

class HostImage {
public:
    HostImage();
    ~HostImage();
    HostImage(const HostImage&) = delete;
    HostImage& operator=(const HostImage&) = delete;

    // Each answers QV_SUCCESS or a toolkit code (QV_ERR_FILE_OPEN, QV_ERR_FILE_FORMAT,
    // QV_ERR_NO_MEMORY, ...); a failure leaves the image as it was. Load refuses a file
    // whose header declares more than kMaxPixels (QV_ERR_NO_MEMORY) before decoding it.
    int32_t Load(const std::string& path);
    int32_t MakeSample(SampleKind kind, int width, int height);
    int32_t CopyFrom(const HostImage& other);
    // Writes to a temporary file next to `path` and renames it into place, so that a
    // failed save leaves neither half a file nor a damaged earlier one.
    // The alpha channel goes with a PNG; JPEG cannot hold one (see LosesAlpha).
    int32_t Save(const std::string& path) const;
    // True when saving to `path` would drop the image's alpha channel (a JPEG name).
    bool LosesAlpha(const std::string& path) const;

    QvBitmap* bitmap() { return &bmp_; }
    const QvBitmap* bitmap() const { return &bmp_; }
    bool empty() const;
    void Clear() { Release(); }
    // Exchanges the two images (records, pixels and alpha) without copying pixels.
    void Swap(HostImage& other);
    bool has_alpha() const { return alpha_.has_value(); }
    std::string Describe() const;  // "160 x 120, 24 bits"

private:
    void Release();
    QvBitmap bmp_{};
    std::optional<AlphaPlane> alpha_;
};

// A name ending in .jpg or .jpeg (any case): saved as JPEG.
bool IsJpegName(const std::string& path);

// The largest picture the demo takes (in pixels): the dialogs keep several working copies,
// so a bigger one is refused with a clear message instead of failing half way.
inline constexpr long long kMaxPixels = 64LL * 1024 * 1024;

// A readable text for a toolkit result code ("the file is corrupt or not PNG/JPEG", ...).
std::string DescribeCode(int32_t code);

}  // namespace qvdemo
