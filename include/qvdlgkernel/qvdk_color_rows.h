/* Row conversions of the dialog kernel: many colour records to packed colours in one call,
 * for pictures that are rendered pixel by pixel (the colour-model views' fields and strips).
 *
 * Each gives, for every record, exactly the packed colour that the matching per-pixel
 * conversion of qvdlgkernel.h followed by qvdk_pack_record() gives; only the cost differs
 * (no per-call checks, repeated neighbours reused, Lab companding through a table built once).
 * `count` records are read from `src` and `count` packed colours written to `dst`.
 * Answers 1; QV_ERR_INV_PARAMETER (nothing written) for a null pointer with count > 0 or a
 * negative count. */
#ifndef QVDLGKERNEL_QVDK_COLOR_ROWS_H
#define QVDLGKERNEL_QVDK_COLOR_ROWS_H

#include "qvdlgkernel/qvdlgkernel.h"

#ifdef __cplusplus
extern "C" {
#endif
QVP_EXPORT_BEGIN

int32_t qvdk_hsb_row_to_packed(const QvdkHSB* src, int32_t count, QVCOLORREF* dst);
int32_t qvdk_lab_row_to_packed(const QvdkLab* src, int32_t count, QVCOLORREF* dst);
int32_t qvdk_cmyk_row_to_packed(const QvdkCMYK* src, int32_t count, QVCOLORREF* dst);

QVP_EXPORT_END
#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* QVDLGKERNEL_QVDK_COLOR_ROWS_H */
