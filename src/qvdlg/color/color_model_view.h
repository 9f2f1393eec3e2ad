// CQVColorModelView: the base of the seven colour model views. A view is a child window of
// a fixed size (given in dialog units) made of a field (two components as a rectangle, a
// wheel, or a cube seen from a corner) and a strip beside it (one more component). Markers
// drawn by XOR show where the current colour lies; the user picks by pressing and dragging
// in the field, on the strip or on a marker. The owner hears of it through WM_NOTIFY.
//
// Set colour takes the record of the view's model (HSB for the three HSB views, RGB for the
// RGB and CMY views, CMYK, Lab); out-of-range components are clamped to the model's limits
// first, and a record of another model is converted through RGB. Views too small for their
// layout create their window but draw and pick nothing.
#pragma once

#include <cstdint>
#include <variant>

#include "platform/framework/window_object.h"
#include "qvdlg/color/color_models.h"
#include "qvdlg/color/color_view_layout.h"
#include "qvdlg/color/view_picture.h"
#include "qvtoolkit/qvbitmap.h"

namespace qvdlg {

// The colour a view is given or gives: the record of its own model.
using ViewColor = std::variant<QvdkHSB, QvdkRGB, QvdkCMYK, QvdkLab>;

class CQVColorModelView : public qvp::fw::WindowObject {
public:
    static const qvp::fw::RuntimeClass kClass;
    const qvp::fw::RuntimeClass* GetRuntimeClass() const override { return &kClass; }

    enum Notification : unsigned {
        kNotifyColorChanged = 1,
        kNotifyDragBegin = 2,
        kNotifyDragEnd = 3,
        kNotifyRightButtonUp = 4,
    };
    enum Target : int { kTargetNone = -1, kTargetField = 1, kTargetStrip = 2 };
    static constexpr uint32_t kFlagSilent = 0x1;  // no notifications while set

    ~CQVColorModelView() override;

    // Registers the view's class when needed and creates the window at `top_left` (parent's
    // client coordinates) with the initial colour. 1, or 0 without a parent or window.
    int Create(qvp::POINT top_left, qvp::HWND parent, int id, QVCOLORREF initial);

    virtual color::ViewKind kind() const = 0;
    // ---- The virtual operations, in slot order ----
    virtual void SetColor(const ViewColor& color) = 0;
    virtual ViewColor GetColor() const = 0;
    virtual void NotifyOwner(unsigned code);

    // The current colour packed, and a packed colour given as set colour would be.
    QVCOLORREF GetPackedColor() const;
    void SetPackedColor(QVCOLORREF color);

    uint32_t GetFlags() const { return flags_; }
    void SetFlags(uint32_t flags) { flags_ = flags; }

    const color::ViewLayout& layout() const { return layout_; }
    qvp::SIZE pixel_size() const { return {layout_.width, layout_.height}; }
    const color::ViewPicture& field_picture() const { return field_; }
    const color::ViewPicture& strip_picture() const { return strip_; }
    int drag_target() const { return drag_target_; }
    // Where the current colour's marker sits in the field (client coordinates).
    virtual qvp::POINT ColorPoint() const = 0;
    // The strip's value and maximum.
    virtual int StripValue() const = 0;
    virtual int StripMaximum() const = 0;

protected:
    // Width and height in dialog units, converted at once; `picture`: the dialog kernel's
    // pre-rendered field picture for this size (copied; the caller keeps and frees its own).
    CQVColorModelView(int width_du, int height_du, const QvBitmap* picture, bool cube);

    // ---- What each view provides ----
    // The initial colour into the view's record (creation).
    virtual void TakeInitialColor(QVCOLORREF initial) = 0;
    // Renders the pictures that are not pre-rendered (creation).
    virtual void RenderPictures() = 0;
    // Recomputes the marker rectangles from the current colour.
    virtual void PlaceMarkers() = 0;
    // Draws every marker by XOR (a second call at the same places erases them).
    virtual void DrawMarkers(qvp::HDC dc) const;
    // The target whose marker is under the point, kTargetNone for none.
    virtual int HitMarker(qvp::POINT p) const;
    // A press that hit no marker: the target the press starts, or kTargetNone.
    virtual int PressTarget(qvp::POINT p);
    // A press that hit the marker(s) of `target`: nothing moves (the cube keeps an anchor).
    virtual void MarkerPressed(int /*target*/, qvp::POINT /*p*/) {}
    // Moves the value(s) of `target` to the point.
    virtual void DragTo(int target, qvp::POINT p) = 0;
    // Called after the painting's picture blit, before the markers (the brightness views'
    // field is shown darker by then).
    virtual void PrepareFieldForPainting() {}

    // ---- Helpers ----
    // A change: the markers are erased where they are, `update` changes the state (and
    // renders what depends on it), the markers are placed again, the pictures asked for are
    // painted and the markers drawn.
    template <typename Update>
    void Change(bool paint_field, bool paint_strip, Update update)
    {
        const qvp::HDC dc = BeginChange();
        update();
        PlaceMarkers();
        EndChange(dc, paint_field, paint_strip);
    }
    // The strip drag shared by every view with a strip value: answers the new value, or -1
    // when it did not change.
    int StripDragValue(qvp::POINT p) const;
    // Fills each strip row with the colour of its value (top = maximum).
    template <typename ColorOfValue>
    void RenderStrip(int maximum, ColorOfValue color_of_value)
    {
        for (int row = 0; row < strip_.height(); ++row)
            strip_.FillRow(row, color_of_value(color::StripRowValue(layout_, row, maximum)));
    }
    void DrawStripMarker(qvp::HDC dc) const;
    void DrawFieldMarker(qvp::HDC dc) const;
    bool usable() const { return layout_.usable(); }
    bool has_prerendered() const { return prerendered_; }

    color::ViewLayout layout_;
    color::ViewPicture field_, strip_;
    qvp::RECT field_marker_{0, 0, 0, 0}, strip_marker_{0, 0, 0, 0};
    color::ComponentLimits limits_;
    color::ColorConverter convert_;
    int drag_target_ = kTargetNone;

    bool OnEraseBkgnd(qvp::HDC dc) override;
    void OnPaint() override;
    void OnMouseMove(qvp::UINT flags, qvp::POINT pt) override;
    void OnLButtonDown(qvp::UINT flags, qvp::POINT pt) override;
    void OnLButtonUp(qvp::UINT flags, qvp::POINT pt) override;
    // A quick second press is a press like any other.
    void OnLButtonDblClk(qvp::UINT flags, qvp::POINT pt) override { OnLButtonDown(flags, pt); }
    void OnRButtonUp(qvp::UINT flags, qvp::POINT pt) override;
    bool OnSetCursor(qvp::HWND window, qvp::UINT hit, qvp::UINT mouse_msg) override;

private:
    qvp::HDC BeginChange();
    void EndChange(qvp::HDC dc, bool paint_field, bool paint_strip);
    void PaintPictures(qvp::HDC dc, bool field, bool strip);

    uint32_t flags_ = 0;
    bool prerendered_ = false;
    bool over_marker_ = false;
    const char* registered_class_ = nullptr;
    QvStatusCallback saved_callback_ = nullptr;
    void* saved_user_data_ = nullptr;
};

}  // namespace qvdlg
