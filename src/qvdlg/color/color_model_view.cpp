/*
 * Runs the child window shared by the colour views: a field picture and a strip picture, each with
 * an XOR marker, while subclasses supply the colour model. Create takes the colour, renders the
 * pictures and places the markers before the window exists, so the first paint finds them ready.
 * Later changes go between BeginChange and EndChange, which remove the old markers and draw the
 * new ones around the repaint. The mouse handlers choose a marker, capture the pointer, pass moves
 * to DragTo and report to the parent through WM_NOTIFY.
 */
#include "qvdlg/color/color_model_view.h"

#include <map>
#include <string>

#include "platform/core/input.h"
#include "platform/core/messages.h"
#include "platform/core/message_api.h"
#include "platform/core/paint.h"
#include "platform/core/styles.h"
#include "platform/core/window_api.h"
#include "platform/core/window_class.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/region.h"
#include "platform/gdi/sys_color.h"
#include "platform/system/cursor.h"
#include "qvdlg/color/xor_pen.h"
#include "qvtoolkit/qvdisplay.h"
#include "qvtoolkit/qvkernel.h"

namespace qvdlg {

using namespace qvp;

const fw::RuntimeClass CQVColorModelView::kClass{"CQVColorModelView", &fw::WindowObject::kClass, nullptr};

namespace {

// Views of one kind share their class: it is registered with the first and unregistered
// with the last, so that no live view loses its class.
std::map<std::string, int>& ClassUsers()
{
    static std::map<std::string, int> users;
    return users;
}

bool RegisterViewClass(const char* name)
{
    WNDCLASS existing{};
    // A class already known under this name is used as it stands, so further views of the kind do
    // not register it again.
    if (GetClassInfo(nullptr, name, &existing))
        return true;
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS;
    wc.lpszClassName = name;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    // By window class convention a system colour stands in for a brush as its index plus one,
    // which keeps index 0 apart from a null brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_BTNFACE + 1));
    return RegisterClass(&wc) != 0;
}

}  // namespace

CQVColorModelView::CQVColorModelView(int width_du, int height_du, const QvBitmap* picture, bool cube)
    : limits_(color::KernelLimits())
{
    // The status callback in force now is remembered, and the destructor puts it back.
    saved_callback_ = qvk_get_status_callback(&saved_user_data_);
    const SIZE px = color::ViewPixelSize(width_du, height_du, color::DialogUnitScale());
    layout_ = color::ComputeViewLayout(px.cx, px.cy, cube);
    // If the layout leaves no room, both pictures stay unallocated and PaintPictures skips them.
    if (layout_.usable() && layout_.strip_height > 0) {
        field_.Allocate(layout_.field_width, layout_.field_height);
        strip_.Allocate(layout_.strip_width, layout_.strip_height);
        prerendered_ = picture && field_.CopyFrom(picture);
    }
}

CQVColorModelView::~CQVColorModelView()
{
    // The window must go while this object's handlers still exist, and before its class is
    // unregistered. Subclass overrides are already out of reach here.
    if (hwnd())
        DestroyWindow();
    if (registered_class_) {
        auto& users = ClassUsers();
        auto it = users.find(registered_class_);
        // With two views of a kind the count is 2: the first destructor leaves 1 and the class
        // stays, the second reaches 0 and unregisters it.
        if (it != users.end() && --it->second <= 0) {
            users.erase(it);
            UnregisterClass(registered_class_, nullptr);
        }
    }
    qvk_set_status_callback(saved_callback_, saved_user_data_, nullptr, nullptr);
}

int CQVColorModelView::Create(POINT top_left, HWND parent, int id, QVCOLORREF initial)
{
    const char* name = color::ViewClassName(kind());
    if (!parent || !name || hwnd())
        return 0;
    // Remembering the name keeps a second Create after a failed CreateEx from counting this view
    // twice. Only the pointer is stored, so the string must outlive the view.
    if (!registered_class_) {
        if (!RegisterViewClass(name))
            return 0;
        registered_class_ = name;
        ++ClassUsers()[name];
    }
    const RECT r{top_left.x, top_left.y, top_left.x + layout_.width, top_left.y + layout_.height};
    // The colour has to be set first, since pictures and markers may depend on it.
    TakeInitialColor(initial);
    if (usable())
        RenderPictures();
    PlaceMarkers();
    if (!CreateEx(WS_EX_STATICEDGE, name, "", WS_CHILD | WS_VISIBLE, r, parent, id))
        return 0;
    return 1;
}

// ---- Colour ------------------------------------------------------------------------------

QVCOLORREF CQVColorModelView::GetPackedColor() const
{
    return std::visit([&](const auto& record) { return convert_.ToPacked(record); }, GetColor());
}

void CQVColorModelView::SetPackedColor(QVCOLORREF color) { SetColor(color::Unpack(color)); }

void CQVColorModelView::NotifyOwner(unsigned code)
{
    if (flags_ & kFlagSilent || !hwnd())
        return;
    const HWND parent = GetParent();
    if (!parent)
        return;
    // The header lives on this stack and SendMessage returns after the parent has handled it, so
    // the parent must not keep the pointer.
    NMHDR n{hwnd(), static_cast<UINT_PTR>(GetDlgCtrlID()), code};
    ::qvp::SendMessage(parent, WM_NOTIFY, static_cast<WPARAM>(n.idFrom), reinterpret_cast<LPARAM>(&n));
}

int CQVColorModelView::StripDragValue(POINT p) const
{
    const int value = color::StripValueAt(layout_, p.y, StripMaximum());
    // Answers -1 for no change: with the strip at 40, a point that maps to 40 gives -1 and one
    // that maps to 41 gives 41.
    return value == StripValue() ? -1 : value;
}

// ---- Markers and painting ----------------------------------------------------------------

void CQVColorModelView::DrawStripMarker(HDC dc) const
{
    const RECT& r = strip_marker_;
    Rectangle(dc, r.left, r.top, r.right, r.bottom);
    // The second outline lies one pixel further out and thickens the frame; HitMarker inflates its
    // rectangle by the same pixel.
    Rectangle(dc, r.left - 1, r.top - 1, r.right + 1, r.bottom + 1);
}

void CQVColorModelView::DrawFieldMarker(HDC dc) const
{
    const RECT& r = field_marker_;
    Rectangle(dc, r.left, r.top, r.right, r.bottom);
}

void CQVColorModelView::DrawMarkers(HDC dc) const
{
    // Drawing twice with the same rectangles restores the pixels underneath, so this one method
    // both shows and removes the markers.
    color::XorPen pen(dc);
    DrawFieldMarker(dc);
    DrawStripMarker(dc);
}

void CQVColorModelView::PaintPictures(HDC dc, bool field, bool strip)
{
    if (!usable())
        return;
    if (field && field_.allocated()) {
        PrepareFieldForPainting();
        const QVRECT dst{layout_.field.left, layout_.field.top, layout_.field.right, layout_.field.bottom};
        qvdsp_paint(reinterpret_cast<QVHDC>(dc), field_.bitmap(), nullptr, nullptr, &dst, nullptr, SRCCOPY);
    }
    if (strip && strip_.allocated()) {
        const QVRECT dst{layout_.strip.left, layout_.strip.top, layout_.strip.right, layout_.strip.bottom};
        qvdsp_paint(reinterpret_cast<QVHDC>(dc), strip_.bitmap(), nullptr, nullptr, &dst, nullptr, SRCCOPY);
    }
}

HDC CQVColorModelView::BeginChange()
{
    if (!hwnd() || !usable())
        return nullptr;
    // Removes the markers at their old places, so call this before the marker rectangles move. A
    // null result means nothing was drawn, and EndChange then does nothing.
    HDC dc = GetDC(hwnd());
    if (dc)
        DrawMarkers(dc);
    return dc;
}

void CQVColorModelView::EndChange(HDC dc, bool paint_field, bool paint_strip)
{
    if (!dc)
        return;
    PaintPictures(dc, paint_field, paint_strip);
    // The markers come after the pictures, which would otherwise cover them, and at their new
    // places.
    DrawMarkers(dc);
    ReleaseDC(hwnd(), dc);
}

bool CQVColorModelView::OnEraseBkgnd(HDC dc)
{
    const int saved = SaveDC(dc);
    if (usable()) {
        // The picture areas are cut out of the erase because OnPaint fills them itself; erasing
        // them first would flicker.
        ExcludeClipRect(dc, layout_.field.left, layout_.field.top, layout_.field.right, layout_.field.bottom);
        ExcludeClipRect(dc, layout_.strip.left, layout_.strip.top, layout_.strip.right, layout_.strip.bottom);
    }
    const RECT client = GetClientRect();
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    RestoreDC(dc, saved);
    return true;
}

void CQVColorModelView::OnPaint()
{
    PAINTSTRUCT ps{};
    // BeginPaint and EndPaint run even for an unusable layout, since they validate the update
    // region and paint messages would otherwise keep coming. The clipping they set also confines
    // the XOR markers to freshly painted pixels.
    HDC dc = BeginPaint(hwnd(), &ps);
    if (usable()) {
        PaintPictures(dc, true, true);
        DrawMarkers(dc);
    }
    EndPaint(hwnd(), &ps);
}

// ---- Mouse -------------------------------------------------------------------------------

int CQVColorModelView::HitMarker(POINT p) const
{
    if (!usable())
        return kTargetNone;
    RECT strip = strip_marker_;
    InflateRect(&strip, 1, 1);
    // The strip marker is tested first and wins where the two overlap.
    if (PtInRect(&strip, p))
        return kTargetStrip;
    if (PtInRect(&field_marker_, p))
        return kTargetField;
    return kTargetNone;
}

int CQVColorModelView::PressTarget(POINT p)
{
    if (!usable())
        return kTargetNone;
    const RECT& f = layout_.field;
    const RECT& s = layout_.strip;
    // Right and bottom count as inside here, unlike in PtInRect: a field from 10 to 100 accepts a
    // press at x = 100.
    if (p.x >= f.left && p.x <= f.right && p.y >= f.top && p.y <= f.bottom)
        return kTargetField;
    if (p.x >= s.left && p.x <= s.right && p.y >= s.top && p.y <= s.bottom)
        return kTargetStrip;
    return kTargetNone;
}

bool CQVColorModelView::OnSetCursor(HWND window, UINT hit, UINT mouse_msg)
{
    if (over_marker_ || GetCapture() == hwnd()) {
        SetCursor(LoadCursor(nullptr, over_marker_ ? IDC_CROSS : IDC_ARROW));
        return true;
    }
    return fw::WindowObject::OnSetCursor(window, hit, mouse_msg);
}

void CQVColorModelView::OnMouseMove(UINT, POINT pt)
{
    // Without capture this is plain hovering, which only updates the marker under the pointer and
    // the cursor.
    if (GetCapture() != hwnd()) {
        drag_target_ = HitMarker(pt);
        over_marker_ = drag_target_ != kTargetNone;
        SetCursor(LoadCursor(nullptr, over_marker_ ? IDC_CROSS : IDC_ARROW));
        return;
    }
    // A view hidden in mid-drag ends the drag as a button release would, so the parent still gets
    // its end notification.
    if (!IsWindowVisible()) {
        ReleaseCapture();
        NotifyOwner(kNotifyDragEnd);
        return;
    }
    DragTo(drag_target_, pt);
}

void CQVColorModelView::OnLButtonDown(UINT, POINT pt)
{
    // A second press during a drag is ignored, so the parent gets no second begin notification.
    if (GetCapture() == hwnd() || !usable())
        return;
    int target = HitMarker(pt);
    if (target == kTargetNone) {
        const int pressed = PressTarget(pt);
        if (pressed == kTargetNone)
            return;
        DragTo(pressed, pt);  // the marker jumps under the pointer
        target = HitMarker(pt);
        if (target == kTargetNone)
            target = pressed;  // a clamped point may leave the marker beside the pointer
    } else {
        MarkerPressed(target, pt);
    }
    drag_target_ = target;
    NotifyOwner(kNotifyDragBegin);
    SetCapture(hwnd());
}

void CQVColorModelView::OnLButtonUp(UINT, POINT)
{
    // A release without capture follows no drag of this view, so no end is reported.
    if (GetCapture() != hwnd())
        return;
    // Capture is given up first, so the parent handles the notification with the mouse free.
    ReleaseCapture();
    NotifyOwner(kNotifyDragEnd);
}

void CQVColorModelView::OnRButtonUp(UINT, POINT) { NotifyOwner(kNotifyRightButtonUp); }

}  // namespace qvdlg
