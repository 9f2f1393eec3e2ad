/*
 * Shows a slice of Lab space at one lightness and lets the user pick a and b from it, with the
 * lightness on the strip. The colour lives in lab_, and lightness_ repeats its L as the strip
 * value, so whatever changes one has to change the other. Setting a colour and dragging both work
 * through Change, which receives the flags for a changed L and a changed a or b together with the
 * update itself, and the owner is notified afterwards. The field depends only on L and the strip
 * only on a and b, which is why each change renders just the other part's picture.
 */
#include "qvdlg/color/lab_view.h"

#include <vector>

#include "qvdlgkernel/qvdk_color_rows.h"

namespace qvdlg {

using namespace qvp;

const fw::RuntimeClass CQVLabView::kClass{"CQVLabView", &CQVColorModelView::kClass, nullptr};

CQVLabView::CQVLabView(int width_du, int height_du) : CQVColorModelView(width_du, height_du, nullptr, false)
{
    lab_ = color::MakeLab(limits_.l_max, 0, 0, limits_);
    lightness_ = lab_.L;
}

// Reads the record into plain numbers and rebuilds it with the view's limits, then copies L so
// that the strip value and the record agree.
void CQVLabView::Store(const QvdkLab& lab)
{
    const color::LabNumbers n = color::ReadLab(lab);
    lab_ = color::MakeLab(n.L, n.a, n.b, limits_);
    lightness_ = lab_.L;
}

void CQVLabView::TakeInitialColor(QVCOLORREF initial) { Store(convert_.FromPacked<QvdkLab>(initial)); }

void CQVLabView::SetColor(const ViewColor& color)
{
    QvdkLab lab{};
    if (const auto* own = std::get_if<QvdkLab>(&color))
        lab = *own;
    else if (const auto* rgb = std::get_if<QvdkRGB>(&color))
        lab = convert_.Convert<QvdkLab>(color::ClampRecord(*rgb));
    else if (const auto* hsb = std::get_if<QvdkHSB>(&color))
        lab = convert_.Convert<QvdkLab>(color::ClampRecord(*hsb, limits_));
    else
        lab = convert_.Convert<QvdkLab>(color::ClampRecord(std::get<QvdkCMYK>(color), limits_));
    // The converted colour is rebuilt with the limits before it is compared, so both sides of the
    // comparison have the same form.
    const color::LabNumbers n = color::ReadLab(lab);
    const QvdkLab clamped = color::MakeLab(n.L, n.a, n.b, limits_);
    const color::LabNumbers before = color::ReadLab(lab_), after = color::ReadLab(clamped);
    // Both flags have to be worked out before Store overwrites the old values they are compared
    // with.
    const bool l_changed = after.L != lightness_;
    const bool ab_changed = after.a != before.a || after.b != before.b;
    Change(l_changed, ab_changed, [&] {
        Store(clamped);
        if (l_changed)
            RenderField();
        if (ab_changed)
            RenderStripRows();
    });
    // Sent even when neither flag is set, so an owner that sets the colour from its own handler
    // has to guard against recursion.
    NotifyOwner(kNotifyColorChanged);
}

ViewColor CQVLabView::GetColor() const
{
    QvdkLab out = lab_;
    out.L = static_cast<uint8_t>(lightness_);
    return out;
}

void CQVLabView::RenderField()
{
    if (!field_.allocated())
        return;
    std::vector<QvdkLab> records(static_cast<size_t>(field_.width()));
    std::vector<QVCOLORREF> packed(records.size());
    // The value of a depends only on the column, so it is computed once here instead of once per
    // pixel; b is computed once per row.
    std::vector<int8_t> a_of_column(records.size());
    for (int column = 0; column < field_.width(); ++column)
        a_of_column[static_cast<size_t>(column)] =
            static_cast<int8_t>(color::RectFieldColumnValue(layout_, column, ARange()));
    for (int row = 0; row < field_.height(); ++row) {
        const auto b = static_cast<int8_t>(color::RectFieldRowValue(layout_, row, BRange()));
        for (size_t column = 0; column < records.size(); ++column) {
            records[column].L = static_cast<uint8_t>(lightness_);
            records[column].a = a_of_column[column];
            records[column].b = b;
        }
        qvdk_lab_row_to_packed(records.data(), static_cast<int32_t>(records.size()), packed.data());
        field_.SetRow(row, packed.data(), static_cast<int>(packed.size()));
    }
}

void CQVLabView::RenderStripRows()
{
    // Only L varies along the strip; a and b come from the current colour, so this has to run
    // after lab_ has been updated.
    RenderStrip(limits_.l_max, [&](int lightness) {
        QvdkLab lab = lab_;
        lab.L = static_cast<uint8_t>(lightness);
        return convert_.ToPacked(lab);
    });
}

void CQVLabView::RenderPictures()
{
    RenderField();
    RenderStripRows();
}

POINT CQVLabView::ColorPoint() const
{
    const color::LabNumbers n = color::ReadLab(lab_);
    return color::RectFieldPoint(layout_, {n.a, n.b}, ARange(), BRange());
}

void CQVLabView::PlaceMarkers()
{
    field_marker_ = color::MarkerAround(layout_, ColorPoint());
    strip_marker_ = color::StripMarkerRect(layout_, lightness_, limits_.l_max);
}

int CQVLabView::PressTarget(POINT p)
{
    // Only the start of a drag is filtered here; DragTo does not repeat the edge test.
    const int target = CQVColorModelView::PressTarget(p);
    if (target == kTargetField && (p.x == layout_.field.right || p.y == layout_.field.bottom))
        return kTargetNone;
    return target;
}

void CQVLabView::DragTo(int target, POINT p)
{
    if (target == kTargetStrip) {
        const int lightness = StripDragValue(p);
        // A negative value means there is nothing to take from this point, so neither a repaint
        // nor a notification follows.
        if (lightness < 0)
            return;
        Change(true, false, [&] {
            lightness_ = lightness;
            lab_.L = static_cast<uint8_t>(lightness);
            RenderField();
        });
        NotifyOwner(kNotifyColorChanged);
    } else if (target == kTargetField) {
        const color::FieldValues v = color::RectFieldPick(layout_, p, ARange(), BRange());
        Change(false, true, [&] {
            // The horizontal axis carries a and the vertical one b, in the same order as in
            // ColorPoint.
            lab_ = color::MakeLab(lightness_, v.horizontal, v.vertical, limits_);
            RenderStripRows();
        });
        NotifyOwner(kNotifyColorChanged);
    }
}

}  // namespace qvdlg
