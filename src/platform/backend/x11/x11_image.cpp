/*
 * Present clips the dirty rectangle to the surface, has Ensure provide an image of exactly the
 * surface's size, lets CopyPixels convert the rows and then sends that rectangle. Image and
 * surface share one origin, so the same coordinates serve as source and destination throughout.
 * Release undoes whichever kind of image Ensure made and uses the connection to do so, so the
 * Connection must outlive each WindowImage.
 */
#include "platform/backend/x11/x11_image.h"


#include <algorithm>
#include <cstdlib>
#include <cstring>

#if defined(QVP_HAVE_XSHM)
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#endif

#include "platform/backend/x11/x11_display.h"
#include "platform/gdi/surface.h"

namespace qvp::x11 {

namespace {

int ShiftOf(unsigned long mask)
{
    // 0xFF00 gives 8. The test for a zero mask ends the loop, which would otherwise never meet a
    // set bit.
    int s = 0;
    while (mask && !(mask & 1)) { mask >>= 1; ++s; }
    return s;
}

int BitsOf(unsigned long mask)
{
    int n = 0;
    for (; mask; mask >>= 1) n += static_cast<int>(mask & 1);
    return n;
}

// One channel (0…255) placed in a visual's mask.
unsigned long Place(uint32_t v, unsigned long mask)
{
    // Narrow channels lose their low bits, wide ones are shifted up: 0xFF in mask 0xF800 has 5
    // bits, so 0xFF >> 3 = 31, and 31 << 11 = 0xF800.
    const int bits = BitsOf(mask);
    const unsigned long scaled = bits >= 8 ? (static_cast<unsigned long>(v) << (bits - 8)) : (v >> (8 - bits));
    return (scaled << ShiftOf(mask)) & mask;
}

}  // namespace

bool SharedMemoryAvailable(Connection& c)
{
#if defined(QVP_HAVE_XSHM)
    // Setting the variable to any value, even an empty one, turns shared memory off. A true result
    // is only a first hint, as Ensure still has to see whether the attach succeeds.
    if (std::getenv("QV_X11_NO_SHM")) return false;
    return XShmQueryExtension(c.display()) != False;
#else
    (void)c;
    return false;
#endif
}

WindowImage::WindowImage(Connection& connection) : conn_(connection) {}

WindowImage::~WindowImage() { Release(); }

void WindowImage::Release()
{
    if (!image_) return;
#if defined(QVP_HAVE_XSHM)
    if (shm_) {
        auto* info = static_cast<XShmSegmentInfo*>(shmInfo_);
        // The server is told first, and only over a live connection; our own mapping goes in
        // either case. Both calls read info, so it is deleted after them.
        if (!conn_.lost()) XShmDetach(conn_.display(), info);
        shmdt(info->shmaddr);
        delete info;
        shmInfo_ = nullptr;
        // These pixels belonged to the segment just unmapped, so the image must not point at them
        // when it is destroyed.
        image_->data = nullptr;
    }
#endif
    XDestroyImage(image_);  // frees the plain image's data too
    image_ = nullptr;
    shm_ = false;
}

bool WindowImage::Ensure(int w, int h)
{
    // A resize in either direction remakes the image. A new one holds only what CopyPixels then
    // writes, which suffices because Present sends just that rectangle.
    if (image_ && image_->width == w && image_->height == h) return true;
    Release();
    Display* d = conn_.display();
#if defined(QVP_HAVE_XSHM)
    if (SharedMemoryAvailable(conn_)) {
        auto* info = new XShmSegmentInfo{};
        XImage* img = XShmCreateImage(d, conn_.visual(), conn_.depth(), ZPixmap, nullptr, info, w, h);
        if (img) {
            // Each failure from here on cleans up its own step and falls through to the plain
            // image below.
            info->shmid = shmget(IPC_PRIVATE, static_cast<size_t>(img->bytes_per_line) * h, IPC_CREAT | 0600);
            if (info->shmid >= 0) {
                info->shmaddr = img->data = static_cast<char*>(shmat(info->shmid, nullptr, 0));
                info->readOnly = False;
                // XShmAttach reports failure only through a later X error. The probe syncs before
                // it, to keep earlier requests' errors out of the count, and after it, to collect
                // its own.
                conn_.BeginErrorProbe();
                XShmAttach(d, info);
                const bool failed = conn_.EndErrorProbe();  // a remote server cannot see our segment
                // After the probe's round trip the server has attached or refused, so the segment
                // can be marked now, and none is left behind if the process dies.
                shmctl(info->shmid, IPC_RMID, nullptr);     // freed once both sides detach
                if (!failed) {
                    image_ = img;
                    shmInfo_ = info;
                    shm_ = true;
                    return true;
                }
                shmdt(info->shmaddr);
            }
            img->data = nullptr;
            XDestroyImage(img);
        }
        delete info;
    }
#endif
    const int pad = 32;
    XImage* img = XCreateImage(d, conn_.visual(), conn_.depth(), ZPixmap, 0, nullptr, w, h, pad, 0);
    if (!img) return false;
    // Allocated after the image because Xlib works out the padded row length: three 16-bit pixels
    // take 8 bytes, not 6. It must come from the malloc family, as XDestroyImage frees it.
    img->data = static_cast<char*>(std::calloc(static_cast<size_t>(img->bytes_per_line) * h, 1));
    if (!img->data) {
        XDestroyImage(img);
        return false;
    }
    image_ = img;
    return true;
}

void WindowImage::CopyPixels(const Surface& s, const RECT& r)
{
    // Surface pixels hold red, green and blue as 0xRRGGBB. When the image has the same layout,
    // whole rows are copied instead of single pixels.
    const bool direct = image_->bits_per_pixel == 32 && image_->red_mask == 0xFF0000 &&
                        image_->green_mask == 0xFF00 && image_->blue_mask == 0xFF &&
                        image_->byte_order == LSBFirst;
    for (int y = r.top; y < r.bottom; ++y) {
        const uint32_t* src = s.row(y);
        if (direct) {
            std::memcpy(image_->data + static_cast<size_t>(y) * image_->bytes_per_line + r.left * 4, src + r.left,
                        static_cast<size_t>(r.right - r.left) * 4);
            continue;
        }
        // XPutPixel handles the image's pixel size and byte order. For 5-6-5 masks, 0xFF8040
        // becomes 31, 32 and 8, together 0xFC08.
        for (int x = r.left; x < r.right; ++x) {
            const uint32_t p = src[x];
            XPutPixel(image_, x, y,
                      Place((p >> 16) & 0xFF, image_->red_mask) | Place((p >> 8) & 0xFF, image_->green_mask) |
                          Place(p & 0xFF, image_->blue_mask));
        }
    }
}

void WindowImage::Present(XWindow window, GC gc, const Surface& surface, const RECT& dirty)
{
    if (conn_.lost() || surface.empty()) return;
    // CopyPixels checks no bounds, so this clip protects both buffers: on a 100 × 50 surface,
    // (-10, 40, 120, 60) becomes (0, 40, 100, 50).
    const RECT r{std::max(0, dirty.left), std::max(0, dirty.top), std::min(surface.width(), dirty.right),
                 std::min(surface.height(), dirty.bottom)};
    if (r.left >= r.right || r.top >= r.bottom) return;
    if (!Ensure(surface.width(), surface.height())) return;
    CopyPixels(surface, r);
    const unsigned w = static_cast<unsigned>(r.right - r.left), h = static_cast<unsigned>(r.bottom - r.top);
#if defined(QVP_HAVE_XSHM)
    if (shm_) {
        XShmPutImage(conn_.display(), window, gc, image_, r.left, r.top, r.left, r.top, w, h, False);
        // The segment is written again by the next present: wait until the server has read it.
        XSync(conn_.display(), False);
        return;
    }
#endif
    // XPutImage copies the pixels into the request, so the image may be rewritten at once and no
    // sync is needed.
    XPutImage(conn_.display(), window, gc, image_, r.left, r.top, r.left, r.top, w, h);
}

}  // namespace qvp::x11
