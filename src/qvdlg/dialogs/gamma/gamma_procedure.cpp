#include "qvdlg/dialogs/gamma/gamma_procedure.h"

#include <cstring>
#include <utility>

#include "platform/gdi/objects.h"
#include "qvtoolkit/qvdisplay.h"
#include "qvtoolkit/qvkernel.h"
#include "qvtoolkit/qvprocess.h"

namespace qvdlg {

namespace {

constexpr uint32_t kRecordSize = QV_BITMAP_RECORD_SIZE;

QvBitmap EmptyRecord()
{
    QvBitmap r{};
    r.size = kRecordSize;
    return r;
}

void FreeIfAllocated(QvBitmap& b)
{
    if (b.flags & QV_FLAG_ALLOCATED)
        qvk_free_bitmap(&b);
}

// The bitmap's region, read out as it is (no scale, no shift); null without one.
class KeptRegion {
public:
    explicit KeptRegion(const QvBitmap* bitmap)
    {
        if (qvdsp_has_region(bitmap) == 1 && qvdsp_get_region(bitmap, nullptr, &region_) != QV_SUCCESS)
            region_ = nullptr;
    }
    ~KeptRegion()
    {
        if (region_)
            qvp::DeleteObject(region_);
    }
    KeptRegion(const KeptRegion&) = delete;
    KeptRegion& operator=(const KeptRegion&) = delete;

    void SetOn(QvBitmap* bitmap) const
    {
        if (region_)
            qvdsp_set_region(bitmap, nullptr, region_, QV_RGN_SET);
    }

private:
    QVHRGN region_ = nullptr;
};

// Exchanges two records through the kernel's handle copy (records are never copied bytewise).
void ExchangeRecords(QvBitmap& a, QvBitmap& b)
{
    QvBitmap keep = EmptyRecord();
    qvk_copy_handle(&keep, &a, kRecordSize);
    qvk_copy_handle(&a, &b, kRecordSize);
    qvk_copy_handle(&b, &keep, kRecordSize);
}

// Brings the merged image (in `bitmap`) back to `old`'s depth; 1 or the conversion's code.
int32_t RestoreDepth(QvBitmap* bitmap, const QvBitmap& old)
{
    const int32_t bpp = old.bits_per_pixel;
    if (bpp == 24 && old.order == QV_ORDER_BGR)
        return QV_SUCCESS;  // the merge's own format
    if (bpp <= 8 && old.order == QV_ORDER_GRAY) {
        // A grey image stays grey: through 16-bit grey, whose conversion to fewer bits keeps
        // it grey (a colour image would be given a palette of greys instead).
        const int32_t rc = qvk_color_resolution(bitmap, bitmap, kRecordSize, 16, QV_BYTEORDER_GRAY, 0, nullptr, 0, 0, 0);
        if (rc != QV_SUCCESS)
            return rc;
        return qvk_color_resolution(bitmap, bitmap, kRecordSize, bpp, QV_PAL_FIXED, 0, nullptr, 0, 0, 0);
    }
    return qvk_color_resolution(bitmap, bitmap, kRecordSize, bpp, GammaRestoreFlags(old), 0, nullptr, 0, 0, 0);
}

// 24-bit and 48-bit colour: split, merge and the way back give each pixel exactly what one
// pass of the three gammas gives, so that pass does it without the planes' memory.
bool MergesToItsOwnPixels(const QvBitmap* bitmap)
{
    return bitmap && qvk_check_bitmap(bitmap) == 1 && (bitmap->bits_per_pixel == 24 || bitmap->bits_per_pixel == 48) &&
           (bitmap->order == QV_ORDER_BGR || bitmap->order == QV_ORDER_RGB);
}

// The pass runs on a copy (storage the kernel recycles), so that a stopped or failed pass
// still leaves the bitmap as it was; the copy keeps the region.
int32_t GammaOnACopy(QvBitmap* bitmap, int32_t red, int32_t green, int32_t blue)
{
    QvBitmap copy = EmptyRecord();
    int32_t rc = qvk_copy_bitmap(&copy, bitmap, kRecordSize);
    if (rc != QV_SUCCESS)
        return rc;
    if ((rc = qvip_channel_gamma(&copy, red, green, blue)) != QV_SUCCESS) {
        FreeIfAllocated(copy);
        return rc;
    }
    ExchangeRecords(*bitmap, copy);
    qvk_free_bitmap(&copy);
    return QV_SUCCESS;
}

}  // namespace

uint32_t GammaRestoreFlags(const QvBitmap& old)
{
    if (old.bits_per_pixel == 12)
        return QV_BYTEORDER_GRAY | QV_CONV_KEEP_SIGNED;  // 640
    if (old.bits_per_pixel <= 8)
        return QV_PAL_OPTIMIZED;  // 2
    switch (old.order) {
    case QV_ORDER_BGR: return QV_BYTEORDER_BGR;    // 4
    case QV_ORDER_GRAY: return QV_BYTEORDER_GRAY;  // 128
    default: return QV_BYTEORDER_RGB;              // 0
    }
}

int32_t ApplyGammaProcedure(QvBitmap* bitmap, int32_t red, int32_t green, int32_t blue)
{
    if (MergesToItsOwnPixels(bitmap))
        return GammaOnACopy(bitmap, red, green, blue);
    const KeptRegion region(bitmap);
    QvBitmap planes[3] = {EmptyRecord(), EmptyRecord(), EmptyRecord()};
    QvBitmap result = EmptyRecord();
    const auto fail = [&](int32_t rc) {
        FreeIfAllocated(result);
        for (QvBitmap& p : planes)
            FreeIfAllocated(p);
        return rc;
    };

    int32_t rc = qvip_split_channels(planes, bitmap, kRecordSize, 0);
    if (rc != QV_SUCCESS)
        return fail(rc);
    const int32_t gammas[3] = {blue, green, red};  // the planes come blue, green, red
    for (int i = 0; i < 3; ++i)
        if ((rc = qvip_plane_gamma(&planes[i], gammas[i])) != QV_SUCCESS)
            return fail(rc);
    if ((rc = qvip_merge_channels(&result, planes, kRecordSize, 0)) != QV_SUCCESS)
        return fail(rc);

    ExchangeRecords(*bitmap, result);  // the bitmap holds the merged image, `result` the old one
    region.SetOn(bitmap);
    if ((rc = RestoreDepth(bitmap, result)) != QV_SUCCESS) {
        ExchangeRecords(*bitmap, result);  // the bitmap as it was; the merged image is freed below
        return fail(rc);
    }
    qvk_free_bitmap(&result);
    for (QvBitmap& p : planes)
        qvk_free_bitmap(&p);
    return QV_SUCCESS;
}

}  // namespace qvdlg
