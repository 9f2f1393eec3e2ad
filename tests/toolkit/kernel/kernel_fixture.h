// Shared helpers of the kernel tests: a record that releases itself, and a status callback
// that counts its calls and stops on demand.
#pragma once

#include <cstring>
#include <vector>

#include "qvtoolkit/qvkernel.h"

namespace kerneltest {

struct Bitmap {
    QvBitmap rec;
    Bitmap() { std::memset(&rec, 0, sizeof rec); rec.size = QV_BITMAP_RECORD_SIZE; }
    Bitmap(int32_t w, int32_t h, int32_t bpp, int32_t order, uint32_t flags = 0) : Bitmap()
    {
        alloc_rc = qvk_alloc_bitmap(&rec, 164, 1, w, h, bpp, order, nullptr, 1, 0, flags);
    }
    ~Bitmap() { qvk_free_bitmap(&rec); }
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;
    QvBitmap* operator&() { return &rec; }
    QvBitmap* operator->() { return &rec; }
    int32_t alloc_rc = 0;
};

// Records every percentage; answers -100 once `stop_at` is reached (-1: never).
struct CallbackProbe {
    std::vector<int32_t> percents;
    int32_t stop_at = -1;
    static int32_t call(int32_t percent, void* user)
    {
        auto* self = static_cast<CallbackProbe*>(user);
        self->percents.push_back(percent);
        return self->stop_at >= 0 && percent >= self->stop_at ? -100 : 1;
    }
};

// Installs a probe for the life of the object and restores the previous callback.
struct ScopedCallback {
    QvStatusCallback old_cb = nullptr;
    void* old_user = nullptr;
    explicit ScopedCallback(CallbackProbe& probe) { qvk_set_status_callback(&CallbackProbe::call, &probe, &old_cb, &old_user); }
    ~ScopedCallback() { qvk_set_status_callback(old_cb, old_user, nullptr, nullptr); }
};

}  // namespace kerneltest
