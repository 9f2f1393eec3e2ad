/*
 * Stands in for a display by keeping a table of top-level windows and composing them into an image
 * on request. The window layer's calls record each window's rectangle, visibility, title and a
 * pointer to its surface, and ComposeScreen reads these together with the stacking order. The
 * pixels stay with the window layer, so a surface must outlive its entry here, which ends with
 * DestroyNativeWindow. Screen size and depth are also passed on to gdi, so both have to change
 * together.
 */
#include "platform/backend/headless/headless_backend.h"

#include <algorithm>

#include "platform/gdi/gdi_defs.h"
#include "platform/gdi/surface_dc.h"
#include "platform/gdi/sys_color.h"

namespace qvp {

HeadlessBackend::HeadlessBackend()
{
    // Gives gdi the default values at once, so the two agree even if Configure is never called.
    gdi::SetScreenBitsPerPixel(bpp_);
    gdi::SetScreenSize(size_.cx, size_.cy);
}

void HeadlessBackend::Configure(int width, int height, int bitsPerPixel)
{
    size_ = SIZE{width, height};
    bpp_ = bitsPerPixel;
    gdi::SetScreenBitsPerPixel(bpp_);
    gdi::SetScreenSize(width, height);
}

void HeadlessBackend::CreateNativeWindow(HWND hwnd, const RECT& screenRect, const Surface* surface, bool)
{
    // A new window starts hidden and untitled, and an existing entry for the same handle is
    // replaced. The topmost flag is not needed, as stacking comes from the separate order list.
    windows_[hwnd] = NativeWindow{screenRect, surface, false, {}};
}

void HeadlessBackend::DestroyNativeWindow(HWND hwnd)
{
    windows_.erase(hwnd);
    // The handle must leave the stacking list and the grab as well, or they would still name a
    // destroyed window.
    stack_.erase(std::remove(stack_.begin(), stack_.end(), hwnd), stack_.end());
    if (grab_ == hwnd) grab_ = nullptr;
}

void HeadlessBackend::MoveNativeWindow(HWND hwnd, const RECT& screenRect)
{
    // A handle without an entry is ignored; indexing the map instead would create an empty one.
    if (auto it = windows_.find(hwnd); it != windows_.end()) it->second.rect = screenRect;
}

void HeadlessBackend::ShowNativeWindow(HWND hwnd, bool show)
{
    if (auto it = windows_.find(hwnd); it != windows_.end()) it->second.visible = show;
}

void HeadlessBackend::SetNativeTitle(HWND hwnd, const std::string& utf8)
{
    if (auto it = windows_.find(hwnd); it != windows_.end()) it->second.title = utf8;
}

Surface HeadlessBackend::ComposeScreen() const
{
    Surface screen(size_.cx, size_.cy);
    const COLORREF desk = GetSysColor(COLOR_DESKTOP);
    // COLORREF keeps red in the low byte, while the surface wants it in the high one: 0x804020
    // becomes 0x204080.
    screen.fill((uint32_t{GetRValue(desk)} << 16) | (uint32_t{GetGValue(desk)} << 8) | GetBValue(desk));
    for (HWND h : stack_) {
        auto it = windows_.find(h);
        if (it == windows_.end() || !it->second.visible || !it->second.surface) continue;
        const Surface& s = *it->second.surface;
        const RECT& r = it->second.rect;
        // Clips the window to the screen: a left edge of -10 with a width of 100 gives columns 0
        // to 90, read from source column 10 onwards.
        const int x0 = std::max(0, r.left), x1 = std::min<int>(size_.cx, r.left + s.width());
        const int y0 = std::max(0, r.top), y1 = std::min<int>(size_.cy, r.top + s.height());
        // Nothing is visible across, and the copy count would not be positive. The rows need no
        // such test, since their loop simply does not run.
        if (x0 >= x1) continue;
        for (int y = y0; y < y1; ++y) {
            std::copy_n(s.row(y - r.top) + (x0 - r.left), x1 - x0, screen.row(y) + x0);
        }
    }
    return screen;
}

const Surface* HeadlessBackend::WindowSurface(HWND hwnd) const
{
    auto it = windows_.find(hwnd);
    return it == windows_.end() ? nullptr : it->second.surface;
}

std::string HeadlessBackend::Title(HWND hwnd) const
{
    auto it = windows_.find(hwnd);
    return it == windows_.end() ? std::string() : it->second.title;
}

HeadlessBackend* CurrentHeadless() { return dynamic_cast<HeadlessBackend*>(&CurrentBackend()); }

}  // namespace qvp
