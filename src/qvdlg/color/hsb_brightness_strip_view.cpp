/*
 * Keeps a brightness strip in step with a field held at full brightness: a new hue or saturation
 * redraws the strip, while a new brightness only alters how the field is displayed.
 */
#include "qvdlg/color/hsb_brightness_strip_view.h"

#include "platform/dialog/mul_div.h"
#include "qvtoolkit/qvdisplay.h"

namespace qvdlg {

using namespace qvp;

void CQVHsbBrightnessStripView::ApplyColor(const QvdkHSB& hsb)
{
    // Both comparisons must come before Store, which overwrites the old values.
    const bool hue_or_saturation = hsb.hue != hsb_.hue || hsb.saturation != hsb_.saturation;
    const bool brightness = hsb.brightness != strip_value_;
    Change(brightness, hue_or_saturation, [&] {
        Store(hsb);
        if (hue_or_saturation)
            RenderStripRows();
    });
}

// The scale takes 100 as full brightness: 100 gives 0, 40 gives -600 and 0 gives -1000.
void CQVHsbBrightnessStripView::PrepareFieldForPainting()
{
    // The field stays at full brightness; the display brightness shows it darker.
    qvdsp_set_display_brightness(field_.bitmap(), MulDiv(strip_value_, 1000, 100) - 1000);
}

void CQVHsbBrightnessStripView::RenderStripRows()
{
    RenderStrip(limits_.brightness_max,
                [&](int brightness) { return convert_.ToPacked(QvdkHSB{0, hsb_.hue, hsb_.saturation, brightness}); });
}

void CQVHsbBrightnessStripView::DragTo(int target, POINT p)
{
    if (target == kTargetStrip) {
        // A negative result ends the drag step with no change and no notification.
        const int brightness = StripDragValue(p);
        if (brightness < 0)
            return;
        Change(true, false, [&] { SetStripValue(brightness); });
        NotifyOwner(kNotifyColorChanged);
    } else if (target == kTargetField) {
        // PickField must run first, because the strip is rendered from the hue and saturation it
        // stores.
        Change(false, true, [&] {
            PickField(p);
            RenderStripRows();
        });
        NotifyOwner(kNotifyColorChanged);
    }
}

}  // namespace qvdlg
