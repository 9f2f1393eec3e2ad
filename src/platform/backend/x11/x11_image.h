// Putting a window surface's pixels on an X window: one client-side image per window,
// in shared memory (MIT-SHM) where the server offers it and can attach our segment (a
// local server), a plain XImage sent with XPutImage otherwise.
#pragma once

#include "platform/backend/x11/x11_xlib.h"

#include "platform/types.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {
class Surface;
}

namespace qvp::x11 {

class Connection;

class WindowImage {
public:
    explicit WindowImage(Connection& connection);
    ~WindowImage();
    WindowImage(const WindowImage&) = delete;
    WindowImage& operator=(const WindowImage&) = delete;

    // Copies the `dirty` part of `surface` into the image (made or remade at the surface's
    // size) and sends it to `window`.
    void Present(XWindow window, GC gc, const Surface& surface, const RECT& dirty);
    bool usesSharedMemory() const { return shm_; }

private:
    bool Ensure(int w, int h);
    void Release();
    void CopyPixels(const Surface& surface, const RECT& r);

    Connection& conn_;
    XImage* image_ = nullptr;
    bool shm_ = false;
    void* shmInfo_ = nullptr;  // XShmSegmentInfo*, kept opaque so this header needs no XShm
};

// Whether MIT-SHM is tried at all (the extension is there and QV_X11_NO_SHM is unset).
bool SharedMemoryAvailable(Connection& connection);

}  // namespace qvp::x11
QVP_EXPORT_END
