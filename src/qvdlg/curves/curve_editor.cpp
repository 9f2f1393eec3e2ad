/*
 * Keeps a curve's points in plot units and turns them into samples, a polyline and a picture in an
 * off-screen bitmap. Attachment comes first, since it fixes the geometry and sizes the buffers
 * that the rest indexes. After that a change to the curve, by mouse or by call, edits points_,
 * then ComputeCurve sorts them and rebuilds the polyline, and Repaint draws the bitmap and copies
 * it to the window. Mouse handling rests on state_, with the capture held during a drag, and on
 * selected_, an index that must follow the sorting. Notify calls the parent synchronously, so
 * points and samples must be up to date before it.
 */
#include "qvdlg/curves/curve_editor.h"

#include <algorithm>
#include <cmath>

#include "platform/core/input.h"
#include "platform/core/message_api.h"
#include "platform/core/paint.h"
#include "platform/core/styles.h"
#include "platform/core/virtual_keys.h"
#include "platform/core/window_api.h"
#include "platform/core/window_class.h"
#include "platform/gdi/blit.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/sys_color.h"
#include "platform/system/beep.h"
#include "platform/system/cursor.h"
#include "platform/system/memory_check.h"
#include "qvdlg/resources/curve_editor_resources.h"
#include "qvdlg/resources/library_resources.h"

namespace qvdlg {

using namespace qvp;

const fw::RuntimeClass CQVCurveEditor::kClass{"CQVCurveEditor", &fw::WindowObject::kClass,
                                              fw::Factory<CQVCurveEditor>};

namespace {

// Keeps the divisor columns - 1 above zero and leaves at least one inner column (1 .. W - 1) for
// the clamp in OnMouseMove.
constexpr int kMinPlot = 2;        // smallest W the control works with, however small its window
constexpr int kFreeSlotOffset = 1000;  // free slots hold (W + 1000, H + 1000): after every real point

// Compares columns only; with stable_sort, points in the same column keep their order.
bool ByX(const QvCurvePoint& a, const QvCurvePoint& b) { return a.x < b.x; }

// Owns a GDI object selected into a context for one scope.
class Selected {
public:
    template <GdiObjectHandle H>
    Selected(HDC dc, H object) : dc_(dc), object_(ToGdiObj(object)), old_(SelectObject(dc, object_)) {}
    // The old object goes back first, because GDI does not delete an object that is still selected
    // into a context. Nested instances undo themselves in reverse order of construction.
    ~Selected()
    {
        SelectObject(dc_, old_);
        DeleteObject(object_);
    }
    // A copy would restore the context and delete the object twice.
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;

private:
    // Members are initialized in this order, and old_ is made from dc_ and object_, so it must
    // stay last.
    HDC dc_;
    HGDIOBJ object_, old_;
};

void Line(HDC dc, int x0, int y0, int x1, int y1)
{
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
}

}  // namespace

// Halving the side first makes W even. A client of 188 x 188 gives half 94, plot 2 * 94 - 6 = 182
// and 183 columns; 189 x 189 gives the same plot.
CurveEditorGeometry CurveEditorGeometry::ForClient(int w, int h)
{
    CurveEditorGeometry g;
    g.side = std::max(0, std::min(w, h));
    const int half = g.side / 2, cx = w / 2, cy = h / 2;
    g.square_left = cx - half;
    g.square_top = cy - half;
    const int plot = std::max(kMinPlot, 2 * half - 2 * CQVCurveEditor::kPlotInset);
    g.plot = {g.square_left + CQVCurveEditor::kPlotInset, g.square_top + CQVCurveEditor::kPlotInset, 0, 0};
    g.plot.right = g.plot.left + plot;
    g.plot.bottom = g.plot.top + plot;
    g.width = g.height = plot;
    g.columns = plot + 1;
    g.display_length = g.columns <= 256 ? 256u : g.columns <= 4096 ? 4096u : 65536u;
    return g;
}

// ---- Construction and attachment ---------------------------------------------------------

CQVCurveEditor::CQVCurveEditor(uint32_t range, int32_t mode, bool notify)
    : range_(range < 2 ? 2 : range), mode_(RemapCurve::IsValidMode(mode) ? mode : 1), notify_(notify)
{
}

// The bitmap is taken out of the memory context before either is deleted. Both live until here,
// not just until the window is destroyed.
CQVCurveEditor::~CQVCurveEditor()
{
    if (memory_dc_) {
        SelectObject(memory_dc_, old_bitmap_);
        DeleteDC(memory_dc_);
    }
    if (bitmap_)
        DeleteObject(bitmap_);
}

bool CQVCurveEditor::Create(HWND parent, const RECT& rect, int id)
{
    HWND window = CreateWindowEx(0, "Static", "", WS_CHILD | WS_VISIBLE | WS_BORDER, rect.left, rect.top,
                                 rect.right - rect.left, rect.bottom - rect.top, parent,
                                 reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), nullptr, nullptr);
    return window && SubclassWindow(window);
}

void CQVCurveEditor::PreSubclassWindow() { AttachToWindow(); }

// Sets up everything that depends on the window's size, and puts the default points in place of
// any set earlier; mode_ and factor_ are kept.
void CQVCurveEditor::AttachToWindow()
{
    const RECT client = GetClientRect();
    geo_ = CurveEditorGeometry::ForClient(client.right - client.left, client.bottom - client.top);
    samples_.assign(static_cast<size_t>(geo_.columns), 0);
    polyline_.assign(static_cast<size_t>(geo_.columns), POINT{0, 0});
    HDC window_dc = GetDC(hwnd());
    memory_dc_ = CreateCompatibleDC(window_dc);
    bitmap_ = CreateCompatibleBitmap(window_dc, std::max(1, geo_.side), std::max(1, geo_.side));
    old_bitmap_ = SelectObject(memory_dc_, bitmap_);
    ReleaseDC(hwnd(), window_dc);
    const HINSTANCE module = LibraryResources();
    add_cursor_ = LoadResourceCursor(module, kCurveAddCursorId);
    move_cursor_ = LoadResourceCursor(module, kCurveMoveCursorId);
    // Must precede ComputeCurve, which does nothing while this is false.
    attached_ = true;
    SetDefaultPoints();
    ComputeCurve();
    Notify(kNotifyCurveChanged);
}

// Needs the final geometry, because the end point sits at (W, H). Filling all slots first clears
// whatever a longer list left behind.
void CQVCurveEditor::SetDefaultPoints()
{
    for (QvCurvePoint& p : points_)
        p = {geo_.width + kFreeSlotOffset, geo_.height + kFreeSlotOffset};
    points_[0] = {0, 0};
    points_[1] = {geo_.width, geo_.height};
    count_ = 2;
    selected_ = -1;
}

void CQVCurveEditor::OnDestroy()
{
    // The capture is given up only when this window holds it, so another window's capture is left
    // alone.
    if (GetCapture() == hwnd())
        ReleaseCapture();
    Default();
}

// ---- The dialog's operations -------------------------------------------------------------

int CQVCurveEditor::ToPlot(int32_t value) const
{
    // Rounds to the nearest column in double precision, so a large value cannot overflow the
    // product. With 256 values and W = 182, the value 128 gives 91.36 and so column 91.
    const double p = std::floor(double(geo_.columns - 1) * value / double(range_ - 1) + 0.5);
    return static_cast<int>(std::clamp(p, -1e6, 1e6));  // far outside the plot stays outside it
}

int32_t CQVCurveEditor::ToValue(int plot) const
{
    // Truncates where ToPlot rounds, so a round trip can lose one: column 91 gives 255 * 91 / 182
    // = 127, although 128 led there.
    if (plot >= 0 && plot <= geo_.columns - 1)  // the documented unsigned 32-bit arithmetic
        return static_cast<int32_t>((range_ - 1) * static_cast<uint32_t>(plot) / static_cast<uint32_t>(geo_.columns - 1));
    // Positions off the grid come from lists that SetCurve refuses but still converts back. The
    // 64-bit product keeps their sign and size.
    const int64_t v = int64_t(range_ - 1) * plot / (geo_.columns - 1);
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// Function modes discard edited points: the default points come back and the selection is dropped.
// The two overloads hand a mode to each other, but IsFunctionMode sends it to just one, so they
// cannot loop.
int CQVCurveEditor::SetCurve(int32_t mode, const int32_t* factor)
{
    if (!RemapCurve::IsValidMode(mode))
        return 0;
    if (!RemapCurve::IsFunctionMode(mode))
        return SetCurve(mode, static_cast<CurvePointList*>(nullptr));
    int32_t f = RemapCurve::kDefaultFactor;
    // A null or unreadable factor leaves the default; a readable one is limited to the range of
    // this mode.
    if (factor && IsMemoryAccessible(factor, sizeof *factor, false)) {
        const FactorRange range = RemapCurve::FactorRangeOf(mode);
        f = std::clamp(*factor, range.minimum, range.maximum);  // the table operation takes no other
    }
    factor_ = f;
    SetDefaultPoints();
    mode_ = mode;
    ComputeCurve();
    Notify(kNotifyCurveChanged);
    Repaint();
    return 1;
}

// Converts the list to the grid in place, checks it, stores a sorted copy and converts the
// caller's array back. A null, unreadable or refused list gives the default points and still
// returns 1; only an invalid mode returns 0.
int CQVCurveEditor::SetCurve(int32_t mode, CurvePointList* list)
{
    if (!RemapCurve::IsValidMode(mode))
        return 0;
    if (RemapCurve::IsFunctionMode(mode))
        return SetCurve(mode, static_cast<const int32_t*>(nullptr));
    // The order of the tests matters: the list is read only after its own check, and count is
    // bounded before it sizes the check of the points.
    const bool readable = list && IsMemoryAccessible(list, sizeof *list, true) && list->points &&
                          list->count >= 1 && list->count <= RemapCurve::kMaxPoints &&
                          IsMemoryAccessible(list->points, sizeof(QvCurvePoint) * size_t(list->count), true);
    bool accepted = false;
    if (readable) {
        QvCurvePoint* p = list->points;
        const int32_t n = list->count;
        for (int32_t i = 0; i < n; ++i)
            p[i] = {ToPlot(p[i].x), ToPlot(p[i].y)};
        // The first and last points must fall exactly on columns 0 and W, the columns that
        // dragging assumes for the ends.
        accepted = n >= RemapCurve::kMinPoints && p[0].x == 0 && p[n - 1].x == geo_.width;
        for (int32_t i = 0; i < n && accepted; ++i)
            accepted = p[i].x >= 0 && p[i].x <= geo_.width && p[i].y >= 0 && p[i].y <= geo_.height;
        if (accepted) {
            // No two points in one column: a later point on an earlier one's column moves right.
            for (int32_t i = 0; i < n; ++i)
                for (int32_t k = i + 1; k < n; ++k)
                    if (p[k].x == p[i].x)
                        p[k].x = p[i].x + 1;
            // Sorting works on a copy, so the caller's array keeps its own order. The inner
            // columns 80, 40 are stored as 40, 80.
            std::array<QvCurvePoint, RemapCurve::kMaxPoints> sorted{};
            std::copy(p, p + n, sorted.begin());
            // The shift can itself cause a clash: columns 51, 50, 50 become 51, 50, 51, which
            // shows up as equal neighbours after sorting. Two points on column 182 become 182 and
            // 183, past the end when W is 182.
            std::stable_sort(sorted.begin(), sorted.begin() + n, ByX);
            // A move past the last column, or a list out of order, is refused like any broken list.
            for (int32_t i = 0; i < n && accepted; ++i)
                accepted = sorted[i].x <= geo_.width && (i == 0 || sorted[i].x > sorted[i - 1].x);
            if (accepted) {
                SetDefaultPoints();
                std::copy(sorted.begin(), sorted.begin() + n, points_.begin());
                count_ = n;
            }
        }
        // Runs for refused lists too, so the caller gets value space back either way, though
        // rounded to the grid and with any column shifts.
        for (int32_t i = 0; i < n; ++i)
            p[i] = {ToValue(p[i].x), ToValue(p[i].y)};
    }
    if (!accepted)
        SetDefaultPoints();
    selected_ = -1;
    mode_ = mode;
    ComputeCurve();
    Notify(kNotifyCurveChanged);
    Repaint();
    return 1;
}

// Pass null points to learn how many entries the array needs; count is not written then. Function
// modes answer the two corners, (0, 0) and (range - 1, range - 1).
int32_t CQVCurveEditor::GetPoints(QvCurvePoint* points, int32_t* count) const
{
    const bool fixed = RemapCurve::IsFunctionMode(mode_);
    const int32_t n = fixed ? 2 : count_;
    if (!points)
        return n;
    if (fixed) {
        points[0] = {ToValue(0), ToValue(0)};
        points[1] = {ToValue(geo_.width), ToValue(geo_.height)};
    } else {
        for (int32_t i = 0; i < n; ++i)
            points[i] = {ToValue(points_[i].x), ToValue(points_[i].y)};
    }
    if (count && IsMemoryAccessible(count, sizeof *count, true))
        *count = n;
    return n;
}

// The kind is tested as bits, so both directions can apply at once. With W = H = 182, the point
// (40, 10) becomes (142, 172). The end points swap columns, and the sort in ComputeCurve restores
// ascending order before the parent is told.
int CQVCurveEditor::Mirror(int kind)
{
    if (!Editable() || kind < RemapCurve::kMirrorVertical || kind > RemapCurve::kMirrorBoth)
        return 0;
    for (int32_t i = 0; i < count_; ++i) {
        if (kind & RemapCurve::kMirrorVertical)
            points_[i].y = geo_.height - points_[i].y;
        if (kind & RemapCurve::kMirrorHorizontal)
            points_[i].x = geo_.width - points_[i].x;
    }
    selected_ = -1;  // the order changes; no point stays where it was grabbed
    ComputeCurve();
    Notify(kNotifyCurveChanged);
    Repaint();
    return 1;
}

COLORREF CQVCurveEditor::SetCurveColor(COLORREF color)
{
    const COLORREF old = curve_color_;
    curve_color_ = color;
    Repaint();
    return old;
}

// ---- The displayed curve -----------------------------------------------------------------

void CQVCurveEditor::ComputeCurve()
{
    // The sample and polyline vectors are empty until attachment, so nothing below could be
    // indexed.
    if (!attached_)
        return;
    const int last = geo_.columns - 1;
    const auto d = static_cast<int32_t>(geo_.display_length);
    std::stable_sort(points_.begin(), points_.begin() + count_, ByX);
    // Samples are in plot units, not value space. With the default points, which function modes
    // use, the two ends are 0 and H.
    samples_[0] = static_cast<uint32_t>(points_[0].y);
    samples_[static_cast<size_t>(last)] = static_cast<uint32_t>(points_[count_ - 1].y);
    switch (mode_) {
    case 1: {
        int32_t scratch = 0;
        (void)qvip_curve_table(samples_.data(), d, points_.data(), count_, &scratch);
        break;
    }
    case 2: (void)qvip_function_table(samples_.data(), d, 0, last, factor_, QV_FUNCTION_EXPONENTIAL); break;
    case 3: (void)qvip_function_table(samples_.data(), d, 0, last, factor_, QV_FUNCTION_LOGARITHMIC); break;
    default:
        // Each pair of neighbours is one straight segment. Both ends are written before the call,
        // and the right end of one segment is the left end of the next.
        for (int32_t i = 0; i + 1 < count_; ++i) {
            const QvCurvePoint& a = points_[static_cast<size_t>(i)];
            const QvCurvePoint& b = points_[static_cast<size_t>(i) + 1];
            samples_[static_cast<size_t>(a.x)] = static_cast<uint32_t>(a.y);
            samples_[static_cast<size_t>(b.x)] = static_cast<uint32_t>(b.y);
            (void)qvip_function_table(samples_.data(), d, a.x, b.x, 1, QV_FUNCTION_LINEAR);
        }
        break;
    }
    // Square coordinates; the top value is drawn one pixel below the plot's top edge.
    const int left = geo_.plot.left - geo_.square_left, bottom = geo_.plot.bottom - geo_.square_top;
    const auto top = static_cast<uint32_t>(geo_.height);
    for (int i = 0; i <= last; ++i) {
        const uint32_t s = samples_[static_cast<size_t>(i)];
        // With a 188 pixel square, bottom is 185: sample 0 lands on row 185, while 181, 182 and
        // anything larger share row 4.
        polyline_[static_cast<size_t>(i)] = {left + i, bottom - static_cast<int>(s < top ? s : top - 1)};
    }
}

// Shared by Draw and HitTest, so what is seen and what can be grabbed agree. Unlike the curve, a
// marker at y = H is not lowered by a pixel.
POINT CQVCurveEditor::MarkerPosition(int index) const
{
    const QvCurvePoint& p = points_[static_cast<size_t>(index)];
    return {geo_.plot.left + p.x - geo_.square_left, geo_.plot.bottom - p.y - geo_.square_top};
}

// ---- Painting ----------------------------------------------------------------------------

void CQVCurveEditor::Draw(HDC dc) const
{
    const RECT square{0, 0, geo_.side, geo_.side};
    // FillRect accepts a system colour index plus one in place of a brush, so there is no brush to
    // delete.
    FillRect(dc, &square, reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_BTNFACE + 1)));

    // Grid: G is the plot grown by one pixel, in square coordinates.
    const RECT g{geo_.plot.left - geo_.square_left - 1, geo_.plot.top - geo_.square_top - 1,
                 geo_.plot.right - geo_.square_left + 1, geo_.plot.bottom - geo_.square_top + 1};
    const COLORREF grid = GetSysColor(COLOR_BTNSHADOW);
    {
        Selected fill(dc, CreateSolidBrush(GetSysColor(COLOR_BTNFACE)));
        Selected outline(dc, CreatePen(PS_SOLID, 1, 0x000000));
        Rectangle(dc, g.left, g.top, g.right, g.bottom);
    }
    {
        Selected thin(dc, CreatePen(PS_SOLID, 1, grid));
        const double step = (g.right - g.left) / double(kGridDivisions);
        for (int k = 0; k < kGridDivisions; ++k) {
            const int o = static_cast<int>(k * step);
            Line(dc, g.left, g.top + o, g.right, g.top + o);
            Line(dc, g.left + o, g.top, g.left + o, g.bottom);
        }
        Line(dc, g.left, g.bottom, g.right, g.bottom);
        if (Editable()) {
            // Curve Points and Line Points: both side edges two pixels wide.
            Selected wide(dc, CreatePen(PS_SOLID, 2, grid));
            Line(dc, g.left, g.top, g.left, g.bottom);
            Line(dc, g.right, g.top, g.right, g.bottom);
        } else {
            Line(dc, g.right, g.top, g.right, g.bottom);
        }
    }
    {
        Selected pen(dc, CreatePen(PS_SOLID, 1, curve_color_));
        Polyline(dc, polyline_.data(), static_cast<int>(polyline_.size()));
    }
    if (!Editable())
        return;
    Selected outline(dc, CreatePen(PS_SOLID, 1, 0x000000));
    // GDI leaves out the right and bottom edges, so a marker covers m - 3 to m + 2, the same
    // pixels HitTest accepts.
    auto box = [&](int i) {
        const POINT m = MarkerPosition(i);
        return RECT{m.x - kMarkerHalf, m.y - kMarkerHalf, m.x + kMarkerHalf, m.y + kMarkerHalf};
    };
    {
        Selected black(dc, CreateSolidBrush(0x000000));
        for (int i : {0, count_ - 1}) {
            const RECT r = box(i);
            Rectangle(dc, r.left, r.top, r.right, r.bottom);
        }
    }
    {
        Selected white(dc, CreateSolidBrush(0xFFFFFF));
        for (int i = 1; i + 1 < count_; ++i) {
            const RECT r = box(i);
            Ellipse(dc, r.left, r.top, r.right, r.bottom);
        }
    }
    // Drawn last, so that overlapping neighbours do not cover it. End points stay black even while
    // they are dragged.
    if (selected_ > 0 && selected_ + 1 < count_) {
        Selected blue(dc, CreateSolidBrush(kSelectedColor));
        const RECT r = box(selected_);
        Ellipse(dc, r.left, r.top, r.right, r.bottom);
    }
}

void CQVCurveEditor::OnPaint()
{
    PAINTSTRUCT ps{};
    // BeginPaint and EndPaint run even before attachment, because they validate the update region;
    // otherwise WM_PAINT would keep coming.
    HDC dc = BeginPaint(hwnd(), &ps);
    if (attached_) {
        // The strips beside the square belong to the control too.
        const RECT client = GetClientRect();
        FillRect(dc, &client, reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_BTNFACE + 1)));
        Draw(memory_dc_);
        BitBlt(dc, geo_.square_left, geo_.square_top, geo_.side, geo_.side, memory_dc_, 0, 0, SRCCOPY);
    }
    EndPaint(hwnd(), &ps);
}

// Draws straight to the window instead of invalidating it, so a drag shows at once. The strips
// beside the square are left to OnPaint.
void CQVCurveEditor::Repaint()
{
    if (!attached_ || !hwnd())
        return;
    Draw(memory_dc_);
    HDC dc = GetDC(hwnd());
    BitBlt(dc, geo_.square_left, geo_.square_top, geo_.side, geo_.side, memory_dc_, 0, 0, SRCCOPY);
    ReleaseDC(hwnd(), dc);
}

// The record lives on the stack and is valid only during the call. A handler that calls SetCurve
// or Mirror is notified again from inside the first notification, unless it turns notifications
// off before.
void CQVCurveEditor::Notify(UINT code)
{
    if (!notify_ || !hwnd())
        return;
    NMCURVEEDITOR n{};
    n.hdr.hwndFrom = hwnd();
    n.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    n.hdr.code = code;
    n.mode = mode_;
    n.x = readout_.x;
    n.y = readout_.y;
    ::qvp::SendMessage(GetParent(), WM_NOTIFY, n.hdr.idFrom, reinterpret_cast<LPARAM>(&n));
}

// ---- Mouse and cursor --------------------------------------------------------------------

LRESULT CQVCurveEditor::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_NCHITTEST)  // the placeholder is a static, which would let the mouse through
        return HTCLIENT;
    return fw::WindowObject::WindowProc(msg, wp, lp);
}

// The right and bottom edges are excluded, so the pointer's column here runs from 0 to W - 1.
bool CQVCurveEditor::InsidePlot(POINT pt) const
{
    return pt.x >= geo_.plot.left && pt.x < geo_.plot.right && pt.y >= geo_.plot.top && pt.y < geo_.plot.bottom;
}

int CQVCurveEditor::HitTest(POINT client) const
{
    // Clamping lets a pointer left of the square still grab the first marker, whose box starts at
    // x 0. Where markers overlap, the lowest index wins.
    const int x = std::clamp(static_cast<int>(client.x) - geo_.square_left, 0, geo_.side);
    const int y = std::clamp(static_cast<int>(client.y) - geo_.square_top, 0, geo_.side);
    for (int i = 0; i < count_; ++i) {
        const POINT m = MarkerPosition(i);
        if (x >= m.x - kMarkerHalf && x < m.x + kMarkerHalf && y >= m.y - kMarkerHalf && y < m.y + kMarkerHalf)
            return i;
    }
    return -1;
}

bool CQVCurveEditor::ColumnTaken(int x, int except) const
{
    for (int i = 0; i < count_; ++i)
        if (i != except && points_[static_cast<size_t>(i)].x == x)
            return true;
    return false;
}

// The caller must make sure that a slot is free and that no point has this column, because the new
// index is found by column alone.
int CQVCurveEditor::InsertPoint(QvCurvePoint p)
{
    points_[static_cast<size_t>(count_)] = p;
    ++count_;
    std::stable_sort(points_.begin(), points_.begin() + count_, ByX);
    for (int i = 0; i < count_; ++i)
        if (points_[static_cast<size_t>(i)].x == p.x)
            return i;
    return -1;
}

// The freed slot's large x makes the sort carry it to the end, and only then does count_ shrink to
// leave it out. Removing index 1 of 4 moves the old 2 and 3 down to 1 and 2. Callers must correct
// selected_ themselves.
void CQVCurveEditor::RemovePoint(int index)
{
    points_[static_cast<size_t>(index)] = {geo_.width + kFreeSlotOffset, geo_.height + kFreeSlotOffset};
    std::stable_sort(points_.begin(), points_.begin() + count_, ByX);
    --count_;
}

// Points are tested before free space, so a marker is never offered as a place to add.
int CQVCurveEditor::StateForPointer(POINT pt) const
{
    if (!Editable())
        return kIdle;
    if (HitTest(pt) >= 0)
        return kOverPoint;
    return InsidePlot(pt) && count_ < RemapCurve::kMaxPoints ? kCanAdd : kIdle;
}

// Capture follows the state: a drag goes on receiving the mouse outside the window, and any other
// state ends it. The cursor is set here directly because Windows sends no WM_SETCURSOR while the
// mouse is captured.
void CQVCurveEditor::SetPointerState(int state)
{
    state_ = state;
    ShowStateCursor();
    if (state == kDragging) {
        if (GetCapture() != hwnd())
            SetCapture(hwnd());
    } else if (GetCapture() == hwnd()) {
        ReleaseCapture();
    }
}

bool CQVCurveEditor::OnSetCursor(HWND, UINT, UINT)
{
    ShowStateCursor();
    // Answering true keeps default handling from replacing the cursor.
    return true;
}

void CQVCurveEditor::ShowStateCursor() const
{
    switch (state_) {
    case kCanAdd: SetCursor(add_cursor_); break;
    case kOverPoint: SetCursor(move_cursor_); break;
    case kDragging: SetCursor(nullptr); break;
    default: SetCursor(LoadCursor(nullptr, IDC_ARROW)); break;
    }
}

void CQVCurveEditor::OnLButtonDown(UINT, POINT pt)
{
    if (!attached_ || !Editable())
        return;
    const int hit = HitTest(pt);
    if (hit >= 0) {
        selected_ = hit;
        SetPointerState(kDragging);
        Repaint();
        return;
    }
    if (count_ >= RemapCurve::kMaxPoints || !InsidePlot(pt))
        return;
    if (ColumnTaken(pt.x - geo_.plot.left, -1)) {
        MessageBeep(MB_ICONHAND);
        return;
    }
    // With the plot's left at 3 and bottom at 185, a click at (43, 175) makes the point (40, 10).
    // The lowest plot row gives y = 1, so y = 0 is reached by dragging below the plot.
    const QvCurvePoint p{std::clamp(static_cast<int>(pt.x - geo_.plot.left), 0, geo_.width),
                         std::clamp(static_cast<int>(geo_.plot.bottom - pt.y), 0, geo_.height)};
    selected_ = InsertPoint(p);
    ComputeCurve();
    Repaint();
    SetPointerState(kDragging);
}

void CQVCurveEditor::OnMouseMove(UINT flags, POINT pt)
{
    if (!attached_)
        return;
    if (InsidePlot(pt)) {
        readout_ = {pt.x - geo_.plot.left, geo_.plot.bottom - 1 - pt.y};
        Notify(kNotifyPosition);
    }
    // Windows can send a move message without any movement. The position notification above is
    // sent all the same, but the state and the points are left alone.
    if (pt.x == last_pointer_.x && pt.y == last_pointer_.y)
        return;
    last_pointer_ = pt;
    if (!(flags & MK_LBUTTON)) {
        SetPointerState(StateForPointer(pt));
        return;
    }
    // Ignores moves with the button held when the press did not start a drag here.
    if (!Editable() || state_ != kDragging || selected_ < 0 || selected_ >= count_)
        return;
    // During a drag the pointer may be outside the plot, so this can be negative or above W.
    const int column = pt.x - geo_.plot.left;
    if (ColumnTaken(column, selected_))
        return;
    const int y = std::clamp(static_cast<int>(geo_.plot.bottom - pt.y), 0, geo_.height);
    int x = 0;
    if (selected_ == count_ - 1) {
        x = geo_.width;
    } else if (selected_ > 0) {
        // Clamping can lead onto another point. A pointer at column -20 passes the first test but
        // becomes column 1, which may be taken, hence the second test.
        x = std::clamp(std::clamp(column, 0, geo_.width), 1, geo_.width - 1);
        if (ColumnTaken(x, selected_)) {
            MessageBeep(MB_ICONHAND);
            return;
        }
    }
    // Removing and inserting again lets a point pass its neighbours. With columns 0, 40, 80, 182,
    // dragging 40 to 90 changes selected_ from 1 to 2.
    RemovePoint(selected_);
    selected_ = InsertPoint({x, y});
    ComputeCurve();
    Repaint();
}

void CQVCurveEditor::OnLButtonUp(UINT, POINT pt)
{
    if (!attached_ || !Editable())
        return;
    // Sent while the state is still kDragging; the capture is released afterwards. A press and
    // release on a point without movement sends it too.
    if (state_ == kDragging)
        Notify(kNotifyCurveChanged);
    SetPointerState(StateForPointer(pt));
}

void CQVCurveEditor::OnRButtonDown(UINT flags, POINT pt)
{
    if (!attached_ || flags != MK_RBUTTON || !Editable())
        return;
    const int hit = HitTest(pt);
    if (hit <= 0 || hit >= count_ - 1)
        return;  // end points are never deleted
    RemovePoint(hit);
    // Points after the deleted one move down by one, so with point 1 deleted a selection of 3
    // becomes 2.
    if (selected_ == hit)
        selected_ = -1;
    else if (selected_ > hit)
        --selected_;
    ComputeCurve();
    Notify(kNotifyCurveChanged);
    SetPointerState(kCanAdd);
    Repaint();
}

}  // namespace qvdlg
