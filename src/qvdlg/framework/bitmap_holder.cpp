/*
 * Keeps one bitmap record and its matching display palette in step through creation, copying,
 * sharing and painting. Copies funnel into the two-argument CopyFrom, which empties the holder,
 * lets the kernel fill the record, rebuilds the palette and then runs the Changed() hook. TakeOver
 * and HandBack move the record without duplicating pixels, so who frees them depends on which
 * record still carries the allocated flag. Paint turns displayed-picture rectangles into stored
 * pixels before it calls the display library.
 */
#include "qvdlg/framework/bitmap_holder.h"

#include <algorithm>
#include <cstring>

#include "platform/core/paint.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_defs.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/palette.h"
#include "platform/system/memory_check.h"
#include "qvtoolkit/qvdisplay.h"
#include "qvtoolkit/qvkernel.h"

namespace qvdlg {

namespace {

constexpr uint32_t kRecordSize = QV_BITMAP_RECORD_SIZE;
// Ordered dithering (stable when scrolled) and thin lines kept when 1-bit pictures shrink.
constexpr uint32_t kPaintModeBits = QV_DISPMODE_ORDERED_DITHER | QV_DISPMODE_FAVOR_BLACK;  // 0x210

// The source must be readable (its first bytes, then the whole record) and hold an image.
bool UsableSource(const QvBitmap* source)
{
    // The flags field is read only after the probe of the whole record has passed; the
    // short-circuit order matters.
    if (!source || !qvp::IsMemoryAccessible(source, sizeof(uint32_t), false))
        return false;
    return qvp::IsMemoryAccessible(source, sizeof(QvBitmap), false) && (source->flags & QV_FLAG_ALLOCATED);
}

void ZeroRecord(QvBitmap* r) { std::memset(r, 0, sizeof *r); }

// Displayed-picture rectangle into stored pixels, in place (kernel conversion, mode 1).
void ToBitmapPerspective(const QvBitmap* bmp, qvp::RECT* r)
{
    if (r)
        qvk_convert_rect(bmp, QV_RECT_TO_BITMAP, r);
}

}  // namespace

BitmapHolder::BitmapHolder() { record_.size = kRecordSize; }

BitmapHolder::~BitmapHolder() { Release(); }

int BitmapHolder::CopyFrom(const BitmapHolder& other) { return Assign(other); }

int BitmapHolder::CopyFromHolder(const BitmapHolder& other) { return Assign(other); }

int BitmapHolder::CopyFrom(const QvBitmap* source) { return CopyFrom(source, nullptr); }

void BitmapHolder::DeletePalette()
{
    if (palette_)
        qvp::DeleteObject(palette_);
    // Cleared so that a second call, for example from the destructor after Release(), does not
    // delete the same handle twice.
    palette_ = nullptr;
}

void BitmapHolder::Release()
{
    if (Allocated())
        qvk_free_bitmap(&record_);
    ZeroRecord(&record_);  // the size field too: every later kernel call passes 164 itself
    DeletePalette();
}

int BitmapHolder::Create(int bits_per_pixel, int width, int height, int order, QVCOLORREF fill)
{
    Release();
    if (qvk_alloc_bitmap(&record_, kRecordSize, QV_MEMORY_CONVENTIONAL, width, height, bits_per_pixel, order,
                         nullptr, QV_VIEW_TOP_LEFT, 0, 0) != QV_SUCCESS) {
        // Wipes whatever the failed allocation left in the record, so the holder ends up empty.
        Release();
        return 0;
    }
    qvk_fill_bitmap(&record_, fill);
    Changed();
    return 1;
}

int BitmapHolder::CopyFrom(const QvBitmap* source, const qvp::RECT* rect)
{
    if (!UsableSource(source))
        return 0;
    // Copying the holder's own record: copy first, then drop the original.
    QvBitmap own{};
    // Release() here would free the pixels about to be read. The record moves to `own` instead,
    // and clearing record_ leaves `own` as the one that frees them.
    if (source == &record_) {
        qvk_copy_handle(&own, &record_, kRecordSize);
        ZeroRecord(&record_);
        DeletePalette();
        source = &own;
    } else {
        Release();
    }
    int32_t rc;
    if (!rect || qvp::IsRectEmpty(rect)) {
        rc = qvk_copy_bitmap(&record_, source, kRecordSize);
    } else {
        qvp::RECT r = *rect;
        ToBitmapPerspective(source, &r);
        // Converting through a turned or mirrored view can swap the edges. With left 90 and right
        // 40 this gives left 40 and width 50 instead of -50.
        const int left = std::min(r.left, r.right), right = std::max(r.left, r.right);
        const int top = std::min(r.top, r.bottom), bottom = std::max(r.top, r.bottom);
        rc = qvk_copy_rect(&record_, source, kRecordSize, left, top, right - left, bottom - top);
    }
    // The moved original is freed whether or not the copy worked, so a failed copy from the
    // holder's own record loses the old picture.
    if (source == &own)
        qvk_free_bitmap(&own);
    if (rc != QV_SUCCESS) {
        Release();
        return 0;
    }
    if (!RebuildPalette()) {
        Release();
        return 0;
    }
    Changed();
    return 1;
}

int BitmapHolder::Assign(const BitmapHolder& other)
{
    // Copying a holder to itself succeeds at once, without running Changed().
    if (&other == this)
        return 1;
    // The other holder's hook may bring its picture up to date before it is copied.
    const_cast<BitmapHolder&>(other).Changed();
    // This call is virtual, so a derived picture's override of the rectangle version also handles
    // assignments.
    return CopyFrom(other.Record(), nullptr);
}

int BitmapHolder::TakeOver(const QvBitmap* host, QvBitmap* old)
{
    if (!host || !qvp::IsMemoryAccessible(host, sizeof(QvBitmap), false))
        return 0;
    QvBitmap saved{};
    qvk_copy_handle(&saved, &record_, kRecordSize);
    file_name_.clear();
    DeletePalette();
    // The old record must be handed out before the host's record overwrites it on the next step.
    if (old)
        qvk_copy_handle(old, &record_, kRecordSize);
    qvk_copy_handle(&record_, host, kRecordSize);
    // A host record without an image is accepted as it stands, and no palette is built for it.
    if (!Allocated() || RebuildPalette())
        return 1;
    qvk_copy_handle(&record_, &saved, kRecordSize);
    if (old)
        ZeroRecord(old);
    return 0;
}

int BitmapHolder::HandBack(QvBitmap* destination)
{
    file_name_.clear();
    DeletePalette();
    if (destination)
        qvk_copy_handle(destination, &record_, kRecordSize);
    // With the allocated flag gone, a later Release() or the destructor will not free pixels that
    // now belong to the destination.
    ZeroRecord(&record_);
    return 1;
}

int BitmapHolder::RebuildPalette()
{
    // The previous palette goes first, so this can be called repeatedly without leaking handles.
    DeletePalette();
    const qvp::HDC screen = qvp::GetDC(nullptr);
    palette_ = qvdsp_create_paint_palette(screen, &record_);  // none is success: nothing is kept
    if (screen)
        qvp::ReleaseDC(nullptr, screen);
    return 1;
}

int BitmapHolder::Paint(qvp::HDC dc, const qvp::RECT* src, const qvp::RECT* src_clip, const qvp::RECT& dst,
                        const qvp::RECT* dst_clip, bool palette_in_background)
{
    // Runs before the allocation test because an override may bring the picture up to date first.
    Changed();
    if (!Allocated())
        return 0;
    qvdsp_set_display_mode(kPaintModeBits, kPaintModeBits);

    // Palette choice: palette devices use the holder's palette unless there is none or the
    // bitmap is 1-bit; deeper devices make a paint palette only for 1-bit bitmaps.
    const bool palette_device = qvp::GetDeviceCaps(dc, qvp::BITSPIXEL) <= 8;
    qvp::HPALETTE temporary = nullptr;
    qvp::HPALETTE chosen = palette_;
    // Example: an 8-bit bitmap on a 32-bit screen keeps palette_, while a 1-bit bitmap gets a
    // temporary palette even if palette_ exists. Only the temporary one is deleted after painting.
    if (record_.bits_per_pixel == 1 || (palette_device && !palette_)) {
        temporary = qvdsp_create_paint_palette(dc, &record_);
        chosen = temporary;
    }
    qvp::HPALETTE old_palette = nullptr;
    if (chosen) {
        old_palette = qvp::SelectPalette(dc, chosen, palette_in_background ? qvp::TRUE : qvp::FALSE);
        qvp::RealizePalette(dc);
    }

    qvp::RECT source_rect{}, clip_rect{};
    qvp::RECT* source = nullptr;
    qvp::RECT* clip = nullptr;
    if (src) {
        // The conversion works in place, so the caller's const rectangles are copied first; `dst`
        // and `dst_clip` are passed on unconverted.
        source_rect = *src;
        source = &source_rect;
        ToBitmapPerspective(&record_, source);
    }
    if (src_clip) {
        clip_rect = *src_clip;
        clip = &clip_rect;
        ToBitmapPerspective(&record_, clip);
    }
    // Without a region the switch has no effect and the whole picture is painted.
    const bool region = paint_region_only && qvdsp_has_region(&record_);
    const int32_t rc = region ? qvdsp_paint_region(dc, &record_, source, clip, &dst, dst_clip, qvp::SRCCOPY)
                              : qvdsp_paint(dc, &record_, source, clip, &dst, dst_clip, qvp::SRCCOPY);

    // The old palette must be back in the device context before the temporary one is deleted,
    // since a selected palette is still in use.
    if (chosen)
        qvp::SelectPalette(dc, old_palette, palette_in_background ? qvp::TRUE : qvp::FALSE);
    if (temporary)
        qvp::DeleteObject(temporary);
    qvdsp_set_display_mode(kPaintModeBits, 0);
    return rc == QV_SUCCESS ? 1 : 0;
}

int BitmapHolder::DisplayedWidth() const
{
    // Example: a stored 640 by 480 bitmap with view perspective 6 is displayed 480 wide and 640
    // high.
    return record_.view_perspective >= 5 ? record_.height : record_.width;
}

int BitmapHolder::DisplayedHeight() const
{
    return record_.view_perspective >= 5 ? record_.width : record_.height;
}

}  // namespace qvdlg
