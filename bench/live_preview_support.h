// Shared by the dialogs' latency benchmarks: the host's picture, sample rows of a picture,
// and a host live preview that keeps those rows of the last After picture it was handed, so that a run can
// tell whether the dialog ended showing its last setting.
#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "qvdlgkernel/qvdlgkernel.h"
#include "qvtoolkit/qvkernel.h"

namespace benchsupport {

inline constexpr int kHostWidth = 4000, kHostHeight = 3000;

// Gradients in all three channels with a checker of darker squares, so that every operation
// has work everywhere; 24-bit, made once per process.
inline const QvBitmap& CheckerGradientHost()
{
    static QvBitmap host = [] {
        QvBitmap b{};
        qvk_alloc_bitmap(&b, 164, 1, kHostWidth, kHostHeight, 24, QV_ORDER_BGR, nullptr, 1, 0, 0);
        for (int y = 0; y < kHostHeight; ++y) {
            void* address = nullptr;
            qvk_get_row_address(&b, y, &address);
            auto* row = static_cast<uint8_t*>(address);
            for (int x = 0; x < kHostWidth; ++x) {
                const bool dark = (x / 400 + y / 400) % 2;
                row[3 * x] = static_cast<uint8_t>(x * 255 / kHostWidth);
                row[3 * x + 1] = static_cast<uint8_t>(y * 255 / kHostHeight / (dark ? 2 : 1));
                row[3 * x + 2] = static_cast<uint8_t>((x + y) * 200 / (kHostWidth + kHostHeight) + 30);
            }
        }
        return b;
    }();
    return host;
}

inline constexpr int kSampleRows[] = {0, 777, 1500, 2222, 2999};  // rows of a 3000-row picture

inline std::vector<uint8_t> SampleRows(const QvBitmap& b, std::span<const int> rows = kSampleRows)
{
    std::vector<uint8_t> out;
    for (int y : rows) {
        void* row = nullptr;
        qvk_get_row_address(&b, y, &row);
        const auto* p = static_cast<const uint8_t*>(row);
        out.insert(out.end(), p, p + size_t(b.width) * 3);
    }
    return out;
}

// The previews handed over and the sample rows of the last one.
using LastPreview = std::pair<int, std::vector<uint8_t>>;

inline int32_t KeepPreview(QvdkPreviewRecord* record, void* user)
{
    auto* last = static_cast<LastPreview*>(user);
    ++last->first;
    last->second = SampleRows(*record->bitmap->bitmap);
    return 1;
}

}  // namespace benchsupport
