/*
 * Validates the host's record before a dialog exists, stopping at the first failing check.
 * CheckEntry must run CheckRecord first, because CheckBitmap reads the flags and the bitmap
 * pointer straight out of the record and relies on its memory and size being established.
 */
#include "qvdlg/api/entry_checks.h"

#include <cstring>
#include <initializer_list>

#include "platform/system/memory_check.h"
#include "qvdlg/qvdlg.h"
#include "qvdlgkernel/qvdlgkernel.h"
#include "qvtoolkit/qvkernel.h"

namespace qvdlg::api {

namespace {

// Records come from the host and need not be aligned: read fields byte-wise.
template <typename T>
T ReadField(const void* record, size_t offset)
{
    T value;
    std::memcpy(&value, static_cast<const unsigned char*>(record) + offset, sizeof value);
    return value;
}

constexpr size_t kBitmapOffset = offsetof(QvSliderParams, bitmap);  // the same in every processing record

// A usable bitmap: readable over its whole record and allocated.
bool Allocated(const QvBitmap* bmp)
{
    // The order matters: the flags word is read only after the pointer is non-null and the whole
    // QvBitmap is readable.
    return bmp && qvp::IsMemoryAccessible(bmp, sizeof(QvBitmap), false) &&
           (ReadField<uint32_t>(bmp, offsetof(QvBitmap, flags)) & QV_FLAG_ALLOCATED);
}

int32_t CheckProcessingBitmap(const QvBitmap* bmp)
{
    if (!Allocated(bmp))
        return QVDLG_ERR_NO_BITMAP;
    if (ReadField<uint32_t>(bmp, offsetof(QvBitmap, flags)) & QV_FLAG_SIGNED)
        return QVDLG_ERR_SIGNED;
    return 1;
}

int32_t CheckWindowLevelBitmap(const QvBitmap* bmp)
{
    // The signed flag is not tested here, unlike in the processing rule. The kernel's own check
    // comes last, so it sees only an allocated bitmap of 12 or 16 bits.
    if (!Allocated(bmp))
        return QVDLG_ERR_NO_BITMAP;
    const int32_t bpp = ReadField<int32_t>(bmp, offsetof(QvBitmap, bits_per_pixel));
    if (bpp != 12 && bpp != 16)
        return QVDLG_ERR_BITS_PER_PIXEL;
    if (qvk_check_bitmap(bmp) == 0)
        return QVDLG_ERR_BAD_RECORD;
    return 1;
}

}  // namespace

int32_t CheckRecord(const void* record, const ExportInfo& info)
{
    if (qvdk_is_ready() != 1)
        return QVDLG_ERR_NOT_READY;
    // Write access is required up front because the frames store results in the same record after
    // OK.
    if (!record || !qvp::IsMemoryAccessible(record, info.record_size, false) ||
        !qvp::IsMemoryAccessible(record, info.record_size, true))
        return QVDLG_ERR_BAD_RECORD;
    // The match is exact, so a larger record is refused just like a smaller one.
    if (ReadField<uint32_t>(record, 0) != info.record_size)
        return QVDLG_ERR_RECORD_SIZE;
    return 1;
}

int32_t CheckBitmap(const void* record, const ExportInfo& info)
{
    if (info.kind == EntryKind::CustomizePalette || info.kind == EntryKind::Color)
        return 1;
    const uint32_t flags = ReadField<uint32_t>(record, info.flags_offset);
    // The pointer is fetched but not followed yet; with both flag bits clear, a null or unreadable
    // bitmap passes.
    const auto* bmp = ReadField<const QvBitmap*>(record, kBitmapOffset);
    const auto check = info.kind == EntryKind::WindowLevel ? CheckWindowLevelBitmap : CheckProcessingBitmap;
    // Flag bits 0 and 2 each require a usable bitmap; the check runs once per bit set.
    for (uint32_t bit : {QVDLG_FLAG_APPLY, QVDLG_FLAG_PREVIEWS}) {
        if (flags & bit) {
            const int32_t rc = check(bmp);
            if (rc != 1)
                return rc;
        }
    }
    return 1;
}

int32_t CheckEntry(const void* record, const ExportInfo& info)
{
    const int32_t rc = CheckRecord(record, info);
    return rc != 1 ? rc : CheckBitmap(record, info);
}

}  // namespace qvdlg::api
