/* Loading and saving bitmaps as PNG and JPEG files. C11 and C++ callers alike.
 *
 * Loading (the kernel's progress rule applies: a stop or any failure leaves the record as
 * it was; the record is overwritten, not released, as by qvk_copy_bitmap):
 *   PNG grey 1, 2, 4, 8 bits -> grey bitmap of that depth; grey 16 bits -> 16-bit grey
 *     (12-bit grey when the file's significant-bits chunk says 12: values shifted down);
 *   PNG palette 1, 2, 4, 8 bits -> palette bitmap of that depth (transparency ignored);
 *   PNG colour 8 bits -> 24 bits, 16 bits -> 48 bits, QV_ORDER_BGR; an alpha channel is dropped;
 *   JPEG grey -> 8-bit grey; JPEG colour (YCbCr, RGB, CMYK, YCCK) -> 24 bits QV_ORDER_BGR.
 * Saving:
 *   PNG: grey 1-8 bits as grey of that depth; 12/16-bit grey as 16-bit grey (12 bits shifted
 *     up with a significant-bits chunk of 12; signed values offset by half their range,
 *     since the format has no signed samples); palette bitmaps as palette images; 16, 24
 *     and 32 bits as 8-bit colour; 48 and 64 bits as 16-bit colour.
 *   JPEG (8 bits per sample): grey bitmaps as grey, everything else as colour; `quality`
 *     1..100, 0 meaning 90.
 * Codes: QV_ERR_FILE_OPEN (cannot be opened or does not exist), QV_ERR_FILE_FORMAT (neither
 * PNG nor JPEG, corrupt, truncated, or a kind of file this reader does not take),
 * QV_ERR_FILE_WRITE (cannot be written completely; a partial file is removed), plus the
 * kernel's codes (QV_ERR_NO_MEMORY for images too large to hold). */
#ifndef QVTOOLKIT_QVFILE_H
#define QVTOOLKIT_QVFILE_H

#include "qvtoolkit/qvbitmap.h"
#include "qvplatform/qvp_export.h"

#ifdef __cplusplus
extern "C" {
#endif
QVP_EXPORT_BEGIN

#define QV_FILE_AUTO 0 /* loading: by the file's signature; saving: by the name's extension */
#define QV_FILE_PNG  1
#define QV_FILE_JPEG 2

/* Loads the file at `path` (UTF-8) into `bmp` (size = 164). */
int32_t qvk_load_file(QvBitmap* bmp, uint32_t size, const char* path, int32_t format);

/* Saves `bmp` to `path` (UTF-8) as `format`; with QV_FILE_AUTO a name ending in .jpg or .jpeg
 * (any case) gives JPEG, anything else PNG. */
int32_t qvk_save_file(const QvBitmap* bmp, const char* path, int32_t format, int32_t quality);

QVP_EXPORT_END
#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* QVTOOLKIT_QVFILE_H */
