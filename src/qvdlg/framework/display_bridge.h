// The display roles the dialogs need from the toolkit's display library: painting a bitmap
// record into a device context (plain and region-limited), the paint palette, the
// display-mode bits and the region queries. The toolkit's display library has not landed
// yet, so these stand in for it with the same arguments and answers; when it lands, each
// body becomes one call to its qvdsp_* function and nothing above changes.
#pragma once

#include <cstdint>

#include "platform/types.h"
#include "qvtoolkit/qvbitmap.h"

namespace qvdlg::display {

// Display-mode bits the holder switches on around painting (0x210).
inline constexpr uint32_t kModePaintScaled = 0x010;  // scale with the destination rectangle
inline constexpr uint32_t kModeUseDisplayTable = 0x200;  // apply display gamma/brightness

// Sets the bits of `mask` to those of `values`; answers the previous mode word.
uint32_t SetDisplayMode(uint32_t mask, uint32_t values);
uint32_t DisplayMode();

// A new palette for painting `bmp` into `dc` (the caller deletes it), or 0 when the bitmap
// needs none on that device (deep bitmaps on a deep device).
qvp::HPALETTE PaintPalette(qvp::HDC dc, const QvBitmap* bmp);

// Paints the stored-pixel rectangle `src` (null: the whole bitmap), limited to `src_clip`
// (stored pixels, null: none), scaled into `dst` and limited to `dst_clip` (device
// coordinates, null: none). Answers QV_SUCCESS or a negative code.
int32_t Paint(qvp::HDC dc, const QvBitmap* bmp, const qvp::RECT* src, const qvp::RECT* src_clip,
              const qvp::RECT* dst, const qvp::RECT* dst_clip, uint32_t rop);
// The same, painting only the pixels inside the bitmap's region.
int32_t PaintRegion(qvp::HDC dc, const QvBitmap* bmp, const qvp::RECT* src, const qvp::RECT* src_clip,
                    const qvp::RECT* dst, const qvp::RECT* dst_clip, uint32_t rop);

// Non-zero when the bitmap carries a region.
int32_t HasRegion(const QvBitmap* bmp);
// The region's bounding rectangle in displayed-picture coordinates (`transform` 0 = identity);
// the whole picture when there is no region.
int32_t RegionBounds(const QvBitmap* bmp, const void* transform, qvp::RECT* bounds);

}  // namespace qvdlg::display
