// The holder's operation wrappers: the holder's record is the bitmap, the caller's
// arguments follow in the library's order, and the answer is 1 exactly when the library
// answered 1 (the dialogs keep the library's own code where they need it).
#include "qvdlg/framework/bitmap_holder.h"

#include "platform/system/memory_check.h"
#include "qvtoolkit/qvdisplay.h"
#include "qvtoolkit/qvkernel.h"
#include "qvtoolkit/qvprocess.h"

namespace qvdlg {

namespace {
// The library's error code is lost here; a caller that needs the reason for a failure has to call
// the library itself with Record().
int Ok(int32_t rc) { return rc == QV_SUCCESS ? 1 : 0; }
}  // namespace

// The point operations hand over record_ itself, so the picture is changed in place. They neither
// rebuild the palette nor run Changed(); a caller that relies on either must see to it.
int BitmapHolder::Brightness(int value) { return Ok(qvip_brightness(&record_, value)); }
int BitmapHolder::Contrast(int value) { return Ok(qvip_contrast(&record_, value)); }
int BitmapHolder::Hue(int degrees) { return Ok(qvip_hue(&record_, degrees)); }
int BitmapHolder::Saturation(int value) { return Ok(qvip_saturation(&record_, value)); }
int BitmapHolder::Solarize(int threshold) { return Ok(qvip_solarize(&record_, threshold)); }
int BitmapHolder::Posterize(int levels) { return Ok(qvip_posterize(&record_, levels)); }
int BitmapHolder::HistoContrast(int value) { return Ok(qvip_histo_contrast(&record_, value)); }

// The weights come in as references, so the library is given three non-null pointers.
int BitmapHolder::BalanceColors(const QvChannelWeights& red, const QvChannelWeights& green,
                                const QvChannelWeights& blue)
{
    return Ok(qvip_balance_colors(&record_, &red, &green, &blue));
}

int BitmapHolder::GrayScale(int red, int green, int blue) { return Ok(qvip_gray_scale(&record_, red, green, blue)); }

int BitmapHolder::ColoredGray(int red, int green, int blue, int grey_red, int grey_green, int grey_blue)
{
    return Ok(qvip_colored_gray(&record_, red, green, blue, grey_red, grey_green, grey_blue));
}

// The output planes come before the source in the library's order. The array parameter is really a
// pointer, so the compiler does not check that the caller supplies three records.
int BitmapHolder::SplitChannels(QvBitmap planes[3], uint32_t flags) const
{
    return Ok(qvip_split_channels(planes, &record_, QV_BITMAP_RECORD_SIZE, flags));
}

int BitmapHolder::PlaneGamma(int gamma) { return Ok(qvip_plane_gamma(&record_, gamma)); }

int BitmapHolder::MergeChannels(const QvBitmap planes[3], uint32_t flags)
{
    // The result is built in a separate record, so a failed merge leaves the holder's picture and
    // palette untouched.
    QvBitmap merged{};
    if (qvip_merge_channels(&merged, planes, QV_BITMAP_RECORD_SIZE, flags) != QV_SUCCESS)
        return 0;
    // Waits until the merge has succeeded, and must come before the record is overwritten, or the
    // old pixels could no longer be freed.
    Release();
    qvk_copy_handle(&record_, &merged, QV_BITMAP_RECORD_SIZE);  // the holder owns the result
    // The palette is rebuilt from the new record before the hook runs, so an override of Changed()
    // sees both in their final state.
    RebuildPalette();
    Changed();
    return 1;
}

int BitmapHolder::IntensityDetect(int low, int high, QVCOLORREF in_color, QVCOLORREF out_color, uint32_t channels)
{
    return Ok(qvip_intensity_detect(&record_, low, high, in_color, out_color, channels));
}

int BitmapHolder::LocalHistoEqualize(int width, int height, int x_extension, int y_extension, int colour_space,
                                     int smooth)
{
    return Ok(qvip_local_histo_equalize(&record_, width, height, x_extension, y_extension, colour_space, smooth));
}

int BitmapHolder::Halftone(int type, int angle, int dimension, QVHBITMAPLIST list)
{
    return Ok(qvip_halftone(&record_, type, angle, dimension, list));
}

int BitmapHolder::RemapIntensity(const uint32_t* table, int length, int channel)
{
    return Ok(qvip_remap_intensity(&record_, table, length, channel));
}

// One length is passed for all four tables, so they have to be of equal size.
int BitmapHolder::RemapHue(const uint32_t* mask, const uint32_t* hue, const uint32_t* saturation,
                           const uint32_t* value, int length)
{
    return Ok(qvip_remap_hue(&record_, mask, hue, saturation, value, length));
}

int BitmapHolder::ColorResolution(const QvBitmap* source, int bits_per_pixel, uint32_t flags,
                                  qvp::HPALETTE palette, int colors)
{
    if (!source || !qvp::IsMemoryAccessible(source, sizeof(QvBitmap), false))
        return 0;
    // Converting into a separate record lets `source` be the holder's own record, and keeps the
    // old picture if the conversion fails.
    QvBitmap converted{};
    if (qvk_color_resolution(&converted, source, QV_BITMAP_RECORD_SIZE, bits_per_pixel, flags, 0, palette, colors,
                             0, 0) != QV_SUCCESS)
        return 0;
    // Both branches free the old pixels. For the holder's own record the free alone is enough: the
    // copy below overwrites the record, and RebuildPalette() deletes the old palette.
    if (source != &record_)
        Release();
    else if (Allocated())
        qvk_free_bitmap(&record_);
    qvk_copy_handle(&record_, &converted, QV_BITMAP_RECORD_SIZE);
    RebuildPalette();
    Changed();
    return 1;
}

int BitmapHolder::DisplayBrightness(int value) { return Ok(qvdsp_set_display_brightness(&record_, value)); }
int BitmapHolder::DisplayGamma(int value) { return Ok(qvdsp_set_display_gamma(&record_, value)); }

// The library's answer is a truth value here, not a result code, so any non-zero value becomes 1
// instead of going through Ok().
int BitmapHolder::HasRegion() const { return qvdsp_has_region(&record_) ? 1 : 0; }

int BitmapHolder::RegionBounds(const QvRegionTransform* transform, qvp::RECT* bounds) const
{
    return Ok(qvdsp_get_region_bounds(&record_, transform, bounds));
}

int BitmapHolder::GetRegion(const QvRegionTransform* transform, qvp::HRGN* region) const
{
    return Ok(qvdsp_get_region(&record_, transform, region));
}

int BitmapHolder::SetRegion(const QvRegionTransform* transform, qvp::HRGN region, int mode)
{
    return Ok(qvdsp_set_region(&record_, transform, region, mode));
}

// The row comes first: the pixel at x 10, y 20 is PutPixel(20, 10, color).
int BitmapHolder::PutPixel(int row, int column, QVCOLORREF color)
{
    return Ok(qvk_put_pixel(&record_, row, column, color));
}

}  // namespace qvdlg
