// Shared by the dialogs' latency benchmarks: sample rows of a picture, and a host live
// preview that keeps those rows of the last After picture it was handed, so that a run can
// tell whether the dialog ended showing its last setting.
#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "qvdlgkernel/qvdlgkernel.h"
#include "qvtoolkit/qvkernel.h"

namespace benchsupport {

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
