/*
 * Turns the layer's cursor shapes into X cursors and keeps them for reuse. A null shape gives a
 * blank cursor, a standard id a glyph of the X cursor font, and anything else a pixmap cursor
 * built from its AND and XOR planes. Equal shapes yield the same Cursor, which lets the backend
 * skip needless changes.
 */
#include "platform/backend/x11/x11_cursors.h"


#include "platform/system/cursor.h"

namespace qvp::x11 {

namespace {

unsigned int FontShapeFor(uintptr_t id)
{
    switch (id) {
    case IDC_IBEAM_ID: return XC_xterm;
    case IDC_WAIT_ID: return XC_watch;
    case IDC_CROSS_ID: return XC_crosshair;
    case IDC_UPARROW_ID: return XC_sb_up_arrow;
    case IDC_SIZENWSE_ID: return XC_bottom_right_corner;
    case IDC_SIZENESW_ID: return XC_bottom_left_corner;
    case IDC_SIZEWE_ID: return XC_sb_h_double_arrow;
    case IDC_SIZENS_ID: return XC_sb_v_double_arrow;
    case IDC_SIZEALL_ID: return XC_fleur;
    case IDC_NO_ID: return XC_circle;
    case IDC_HAND_ID: return XC_hand2;
    case IDC_APPSTARTING_ID: return XC_watch;
    case IDC_HELP_ID: return XC_question_arrow;
    // An id without a glyph of its own falls back to the ordinary arrow.
    default: return XC_left_ptr;
    }
}

// The leftmost pixel is the top bit: x = 10 reads byte 1 with mask 0x20. Bits past the end of the
// plane read as 0, so a short plane is not overrun.
bool Bit(const std::vector<uint8_t>& plane, int stride, int x, int y)
{
    const size_t i = static_cast<size_t>(y) * stride + x / 8;
    return i < plane.size() && (plane[i] & (0x80 >> (x % 8))) != 0;
}

}  // namespace

CursorCache::~CursorCache()
{
    for (auto& [id, c] : standard_) XFreeCursor(display_, c);
    for (auto& [key, c] : made_) XFreeCursor(display_, c);
    if (blank_) XFreeCursor(display_, blank_);
}

Cursor CursorCache::For(const CursorShape* shape)
{
    if (!shape) {
        // The core protocol has no hidden cursor, so one pixel with an empty mask stands in. It is
        // made on first use.
        if (!blank_) {
            static const char zero[1] = {0};
            Pixmap p = XCreateBitmapFromData(display_, root_, zero, 1, 1);
            XColor black{};
            blank_ = XCreatePixmapCursor(display_, p, p, &black, &black, 0, 0);
            XFreePixmap(display_, p);
        }
        return blank_;
    }
    if (shape->standardId) return Standard(shape->standardId);
    return Made(*shape);
}

Cursor CursorCache::Standard(unsigned long id)
{
    auto it = standard_.find(id);
    if (it != standard_.end()) return it->second;
    const Cursor c = XCreateFontCursor(display_, FontShapeFor(id));
    standard_[id] = c;
    return c;
}

Cursor CursorCache::Made(const CursorShape& s)
{
    // The key is built from the contents, not the address, so a shape rebuilt elsewhere in memory
    // finds its cursor again.
    std::vector<uint8_t> key = {static_cast<uint8_t>(s.width), static_cast<uint8_t>(s.height),
                                static_cast<uint8_t>(s.hotSpot.x), static_cast<uint8_t>(s.hotSpot.y)};
    key.insert(key.end(), s.andPlane.begin(), s.andPlane.end());
    key.insert(key.end(), s.xorPlane.begin(), s.xorPlane.end());
    auto it = made_.find(key);
    if (it != made_.end()) return it->second;

    // Our planes: rows of whole 16-bit words, most significant bit leftmost. X bitmaps from
    // data: rows of whole bytes, least significant bit leftmost. Source 1 draws the
    // foreground (black); mask 1 shows the pixel. Inverted pixels (AND 1, XOR 1) cannot be
    // shown by a core cursor: they are drawn black, which keeps outlines visible.
    const int inStride = ((s.width + 15) / 16) * 2;
    // For a width of 20, inStride is 4 bytes and outStride is 3.
    const int outStride = (s.width + 7) / 8;
    std::vector<char> source(static_cast<size_t>(outStride) * s.height, 0), mask(source.size(), 0);
    for (int y = 0; y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x) {
            const bool a = Bit(s.andPlane, inStride, x, y), xo = Bit(s.xorPlane, inStride, x, y);
            // AND 0 with XOR 0 is black, AND 0 with XOR 1 is white, and AND 1 with XOR 0 is
            // transparent.
            const bool shown = !a || xo;
            const bool black = shown && !(!a && xo);
            const size_t i = static_cast<size_t>(y) * outStride + x / 8;
            // X's bit order is the reverse of Bit's: x = 10 sets bit 2 of byte 1, which is 0x04.
            if (shown) mask[i] = static_cast<char>(mask[i] | (1 << (x % 8)));
            if (black) source[i] = static_cast<char>(source[i] | (1 << (x % 8)));
        }
    }
    Pixmap src = XCreateBitmapFromData(display_, root_, source.data(), s.width, s.height);
    Pixmap msk = XCreateBitmapFromData(display_, root_, mask.data(), s.width, s.height);
    // The foreground stays at zero, which is black; the background is set to white below.
    XColor fg{}, bg{};
    bg.red = bg.green = bg.blue = 0xFFFF;
    const Cursor c = XCreatePixmapCursor(display_, src, msk, &fg, &bg, s.hotSpot.x, s.hotSpot.y);
    // The pixmaps can go at once, as the cursor does not depend on them after its creation.
    XFreePixmap(display_, src);
    XFreePixmap(display_, msk);
    made_[std::move(key)] = c;
    return c;
}

}  // namespace qvp::x11
