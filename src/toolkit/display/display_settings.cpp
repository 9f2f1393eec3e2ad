// Display gamma, brightness and background colour, kept with the bitmap for painting.
#include "qvtoolkit/qvdisplay.h"
#include "toolkit/kernel/pixel_access.h"

extern "C" {

int32_t qvdsp_set_display_gamma(QvBitmap* bmp, int32_t gamma)
{
    const int32_t rc = qvt::validate_allocated(bmp);
    if (rc != QV_SUCCESS)
        return rc;
    // Gamma is kept in hundredths, so the range is 0.1 to 10.0. The lower bound also keeps the
    // 100.0 / gamma exponent used when painting away from a zero divisor.
    if (gamma < 10 || gamma > 1000)
        return QV_ERR_INV_PARAMETER;
    bmp->display_gamma = gamma;
    return QV_SUCCESS;
}

int32_t qvdsp_set_display_brightness(QvBitmap* bmp, int32_t brightness)
{
    const int32_t rc = qvt::validate_allocated(bmp);
    if (rc != QV_SUCCESS)
        return rc;
    // At -1000 every level is painted as 0, at 1000 as 255.
    if (brightness < -1000 || brightness > 1000)
        return QV_ERR_INV_PARAMETER;
    bmp->display_brightness = brightness;
    return QV_SUCCESS;
}

int32_t qvdsp_background_color(QvBitmap* bmp, QVCOLORREF color, int32_t mode)
{
    const int32_t rc = qvt::validate_allocated(bmp);
    if (rc != QV_SUCCESS)
        return rc;
    constexpr int32_t kKnown = QV_BKMODE_TRANSPARENT | QV_BKMODE_NO_BRIGHTNESS | QV_BKMODE_NO_GAMMA;
    if ((mode & ~kKnown) != 0 || (color & 0xFF000000u) != 0)
        return QV_ERR_INV_PARAMETER;
    // Mode 0 clears the stored colour too, so a colour passed with it is checked but not kept.
    bmp->background = mode != 0 ? color : 0;
    bmp->background_mode = mode;
    return QV_SUCCESS;
}

}  // extern "C"
