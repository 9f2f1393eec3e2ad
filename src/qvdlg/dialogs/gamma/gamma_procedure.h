// The gamma of the Gamma Adjustment dialog on a whole bitmap, built from the
// image-processing library's planes: the bitmap is split into its blue, green and red
// planes, each plane gets its channel's gamma, the planes are merged into a new colour
// image, and that image replaces the bitmap's, converted back to the bitmap's own depth
// (so a 16-bit colour image stays 16 bits, a palette image keeps a palette of its depth,
// a 12- or 16-bit grey image stays grey). The bitmap's region is carried over. 24-bit and
// 48-bit colour images, where that round trip changes nothing but the gammas, get the three
// gammas in one pass over a copy instead.
#pragma once

#include <cstdint>

#include "qvtoolkit/qvbitmap.h"

namespace qvdlg {

// Gammas are gamma x 100 (10 .. 500). Answers 1, or the failing library call's code with the
// bitmap as it was. On success the bitmap's record names the new image and the old image's
// pixels have been released: a record that shares them (a handle copy) must be given the new
// record, never used to free them again.
int32_t ApplyGammaProcedure(QvBitmap* bitmap, int32_t red, int32_t green, int32_t blue);

// The colour-resolution flags that bring the merged image back to `old`'s depth: 640 for
// 12 bits (grey, sign kept); 2 (optimised palette) for 8 bits or fewer; for deeper images by
// the colour order: 4 for BGR, 128 for grey, 0 otherwise.
uint32_t GammaRestoreFlags(const QvBitmap& old);

}  // namespace qvdlg
