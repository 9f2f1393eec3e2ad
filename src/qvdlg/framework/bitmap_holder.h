// The dialogs' owner of one bitmap record and its display palette. Every preview, viewer
// picture, colour-view picture and temporary work bitmap is one of these; pixel memory
// always goes back through the imaging kernel.
//
// Sections: copies (virtual, in the order derived pictures override them); state; take-over
// and hand-back (sharing a host's pixels without copying them); palette and painting;
// operation wrappers (the holder's record as the bitmap, then the caller's arguments; each
// answers 1 exactly when the library answered 1, else 0).
#pragma once

#include <cstdint>
#include <string>

#include "platform/types.h"
#include "qvtoolkit/qvbitmap.h"
#include "qvtoolkit/qvdisplay.h"
#include "qvtoolkit/qvprocess.h"

namespace qvdlg {

class BitmapHolder {
public:
    BitmapHolder();
    virtual ~BitmapHolder();
    BitmapHolder(const BitmapHolder&) = delete;
    BitmapHolder& operator=(const BitmapHolder&) = delete;

    // ---- Copies. All answer 1 or 0; a failed copy leaves the holder empty. ----
    virtual int CopyFrom(const BitmapHolder& other);      // the same as Assign
    virtual int CopyFromHolder(const BitmapHolder& other);  // the same as Assign
    virtual int CopyFrom(const QvBitmap* source);         // the whole bitmap
    // A rectangle of the displayed picture (null or empty: the whole bitmap).
    virtual int CopyFrom(const QvBitmap* source, const qvp::RECT* rect);
    // Runs after every successful change and at the start of painting; empty here.
    virtual void Changed() {}

    // ---- State ----
    bool Allocated() const { return (record_.flags & QV_FLAG_ALLOCATED) != 0; }
    // Frees the pixels through the kernel, zeroes all 164 bytes (the size too) and drops the palette.
    void Release();
    // A new bitmap of the given format filled with `fill` (0x00BBGGRR). Callers use 24 bits, order 1.
    int Create(int bits_per_pixel, int width, int height, int order, QVCOLORREF fill);
    // Unless `other` is this holder: other's Changed(), then a full copy of its record.
    int Assign(const BitmapHolder& other);

    // ---- Sharing ----
    // Uses the host's bitmap without copying pixels; the old record goes to `old` when given.
    // 0 (and the holder as it was, `old` zeroed) when the display palette cannot be built.
    int TakeOver(const QvBitmap* host, QvBitmap* old);
    // Hands the record to `destination` (when given) and forgets it without freeing. Always 1.
    int HandBack(QvBitmap* destination);

    // ---- Palette and painting ----
    // From the display library's paint palette for the screen; no palette is success.
    int RebuildPalette();
    qvp::HPALETTE DisplayPalette() const { return palette_; }
    // Paints `src` (displayed-picture coordinates, null: all), limited to `src_clip` (null:
    // none), into `dst` of `dc`, clipped to `dst_clip`. Selects the palette choice (in the
    // background when asked) and puts the old palette back in every case. 1 or 0.
    int Paint(qvp::HDC dc, const qvp::RECT* src, const qvp::RECT* src_clip, const qvp::RECT& dst,
              const qvp::RECT* dst_clip, bool palette_in_background);
    // The record's width and height, exchanged for view perspectives 5-8.
    int DisplayedWidth() const;
    int DisplayedHeight() const;

    QvBitmap* Record() { return &record_; }
    const QvBitmap* Record() const { return &record_; }

    // Switches the image viewer sets: paint only the bitmap's region, and one it keeps here.
    int32_t paint_region_only = 0;
    int32_t viewer_switch = 0;

    // ---- Operation wrappers (bitmap_holder_operations.cpp): 1 when the library answered 1 ----
    // Point operations, one value each (ranges in qvprocess.h).
    int Brightness(int value);
    int Contrast(int value);
    int Hue(int degrees);
    int Saturation(int value);
    int Solarize(int threshold);
    int Posterize(int levels);
    int HistoContrast(int value);
    // Channel weights.
    int BalanceColors(const QvChannelWeights& red, const QvChannelWeights& green, const QvChannelWeights& blue);
    int GrayScale(int red, int green, int blue);
    int ColoredGray(int red, int green, int blue, int grey_red, int grey_green, int grey_blue);
    // Planes: this bitmap split into three planes, a plane's gamma, this holder made from three planes.
    int SplitChannels(QvBitmap planes[3], uint32_t flags) const;
    int PlaneGamma(int gamma);
    int MergeChannels(const QvBitmap planes[3], uint32_t flags);
    int IntensityDetect(int low, int high, QVCOLORREF in_color, QVCOLORREF out_color, uint32_t channels);
    int LocalHistoEqualize(int width, int height, int x_extension, int y_extension, int colour_space, int smooth);
    int Halftone(int type, int angle, int dimension, QVHBITMAPLIST list);
    int RemapIntensity(const uint32_t* table, int length, int channel);
    int RemapHue(const uint32_t* mask, const uint32_t* hue, const uint32_t* saturation, const uint32_t* value,
                 int length);
    // The kernel's colour-resolution conversion of `source` into this holder.
    int ColorResolution(const QvBitmap* source, int bits_per_pixel, uint32_t flags, qvp::HPALETTE palette,
                        int colors);
    // Display adjustments and regions.
    int DisplayBrightness(int value);
    int DisplayGamma(int value);
    int HasRegion() const;
    int RegionBounds(const QvRegionTransform* transform, qvp::RECT* bounds) const;
    int GetRegion(const QvRegionTransform* transform, qvp::HRGN* region) const;
    int SetRegion(const QvRegionTransform* transform, qvp::HRGN region, int mode);
    // The kernel's pixel write at a displayed (row, column).
    int PutPixel(int row, int column, QVCOLORREF color);

protected:
    void DeletePalette();

private:
    QvBitmap record_{};
    std::wstring file_name_;  // kept empty: nothing here loads files
    qvp::HPALETTE palette_ = nullptr;
};

}  // namespace qvdlg
