// CQVCurveEditor: the square graph of the remap dialogs. It draws one remapping curve
// (remap_curve.h) over a grid, lets the user add, drag and delete its points with the mouse,
// reports the pointer's position, and tells its parent when the curve has changed. It owns
// the points of the curve the dialog shows; the dialog copies them in (SetCurve) and out
// (GetPoints) in value space 0 .. L - 1.
//
// Geometry (fixed at attachment): the largest centred square of the client area, side s;
// the plot is that square shrunk by 3 pixels on every side, W = H pixels wide and high, so
// the curve has C = W + 1 columns. Points live in plot units (0 .. W, y upward) and convert
//   to plot units:  p = floor((C - 1) * v / (L - 1) + 0.5)   (double precision)
//   to value space: v = ((L - 1) * p) div (C - 1)             (unsigned 32-bit)
// so with L = 256 and W = 182 the value 6 shows at column 4 and reads back as 5.
//
// Mouse, in Curve Points and Line Points only: a left click on a point selects it for
// dragging; elsewhere in the plot it adds a point there (not in a column that already has
// one: that beeps) and drags it at once. The first and last points move only vertically;
// inner points stay within columns 1 .. W - 1 and off other points' columns. A right click
// (no other button, Shift or Ctrl) deletes an inner point. Cursors: 300 where a point can
// be added, 301 over a point, none while dragging. While dragging, nothing is built and
// nothing is sent; the release sends one curve-changed notification.
//
// Notifications: WM_NOTIFY with NMCURVEEDITOR, code kNotifyCurveChanged (1) or
// kNotifyPosition (4, on every pointer move inside the plot, with the readout in plot
// pixels: X = 0 .. W - 1 from the left, Y = 0 .. H - 1 from the bottom).
//
// Sections of curve_editor.cpp: construction and attachment; the dialog's operations;
// the displayed curve; painting; mouse and cursor.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/messages.h"
#include "platform/framework/window_object.h"
#include "qvdlg/curves/remap_curve.h"

namespace qvdlg {

// WM_NOTIFY record of the curve editor.
struct NMCURVEEDITOR {
    qvp::NMHDR hdr;
    int32_t mode;  // the current curve mode
    int32_t x, y;  // the readout
};

// Set curve's data for modes 1 and 4: the caller's points in value space, converted in place.
struct CurvePointList {
    QvCurvePoint* points;
    int32_t count;
};

// The editor's pixel layout, from the client size.
struct CurveEditorGeometry {
    int square_left = 0, square_top = 0, side = 0;  // window coordinates
    qvp::RECT plot{0, 0, 0, 0};                     // window coordinates
    int width = 0, height = 0;                      // W and H
    int columns = 1;                                // C = W + 1
    uint32_t display_length = 256;                  // D: 256, 4096 or 65536

    static CurveEditorGeometry ForClient(int w, int h);
};

class CQVCurveEditor : public qvp::fw::WindowObject {
public:
    static const qvp::fw::RuntimeClass kClass;
    const qvp::fw::RuntimeClass* GetRuntimeClass() const override { return &kClass; }

    static constexpr const char* kClassName = "QVCurveEditorClass";
    static constexpr qvp::UINT kNotifyCurveChanged = 1;
    static constexpr qvp::UINT kNotifyPosition = 4;
    static constexpr int kMarkerHalf = 3;
    static constexpr int kPlotInset = 3;
    static constexpr int kGridDivisions = 10;
    static constexpr qvp::COLORREF kDefaultCurveColor = 0xFFFFFF;
    static constexpr qvp::COLORREF kSelectedColor = 0xFF0000;  // blue as a colour reference

    // Pointer states.
    enum PointerState { kIdle = 0, kCanAdd = 1, kOverPoint = 2, kDragging = 3 };

    CQVCurveEditor(uint32_t range = 256, int32_t mode = 1, bool notify = true);
    ~CQVCurveEditor() override;

    // A visible bordered child window of `parent` at `rect`, attached at once (tests, gallery).
    bool Create(qvp::HWND parent, const qvp::RECT& rect, int id);

    // ---- The dialog's operations ----
    void SetValueRange(uint32_t length) { range_ = length < 2 ? 2 : length; }
    // Mode 2 or 3: `factor` (null: 1). Mode 1 or 4: `list` (null: the default points);
    // the caller's points are converted to this control's grid in place. 0 when mode is not 1 .. 4.
    int SetCurve(int32_t mode, const int32_t* factor);
    int SetCurve(int32_t mode, CurvePointList* list);
    // The points in value space, ascending; answers the count. Nothing is written without
    // `points`; `count` may be null.
    int32_t GetPoints(QvCurvePoint* points, int32_t* count) const;
    // RemapCurve::kMirror*: 0 in modes 2 and 3 or for another kind.
    int Mirror(int kind);
    qvp::COLORREF SetCurveColor(qvp::COLORREF color);
    int32_t GetFactor() const { return factor_; }
    qvp::POINT GetReadout() const { return readout_; }
    void SetNotifications(bool on) { notify_ = on; }

    // ---- State, for tests ----
    uint32_t range() const { return range_; }
    int32_t mode() const { return mode_; }
    int32_t point_count() const { return count_; }
    const QvCurvePoint* plot_points() const { return points_.data(); }  // plot units
    int selected() const { return selected_; }
    int pointer_state() const { return state_; }
    const std::vector<uint32_t>& samples() const { return samples_; }
    const CurveEditorGeometry& geometry() const { return geo_; }
    int ToPlot(int32_t value) const;
    int32_t ToValue(int plot) const;

protected:
    void PreSubclassWindow() override;
    qvp::LRESULT WindowProc(qvp::UINT msg, qvp::WPARAM wp, qvp::LPARAM lp) override;
    void OnPaint() override;
    bool OnEraseBkgnd(qvp::HDC) override { return true; }  // painting covers everything
    void OnLButtonDown(qvp::UINT flags, qvp::POINT pt) override;
    void OnLButtonUp(qvp::UINT flags, qvp::POINT pt) override;
    void OnRButtonDown(qvp::UINT flags, qvp::POINT pt) override;
    void OnMouseMove(qvp::UINT flags, qvp::POINT pt) override;
    bool OnSetCursor(qvp::HWND window, qvp::UINT hit, qvp::UINT mouse_msg) override;
    void OnDestroy() override;

private:
    bool Editable() const { return !RemapCurve::IsFunctionMode(mode_); }
    void AttachToWindow();
    void SetDefaultPoints();
    void ComputeCurve();
    void Draw(qvp::HDC dc) const;
    void Repaint();
    void Notify(qvp::UINT code);
    int HitTest(qvp::POINT client) const;
    bool InsidePlot(qvp::POINT client) const;
    int StateForPointer(qvp::POINT client) const;
    void SetPointerState(int state);
    void ShowStateCursor() const;
    qvp::POINT MarkerPosition(int index) const;  // square coordinates
    bool ColumnTaken(int x, int except) const;
    int InsertPoint(QvCurvePoint p);  // sorts; answers the new point's index
    void RemovePoint(int index);

    uint32_t range_;
    int32_t mode_;
    int32_t factor_ = 1;
    bool notify_;
    CurveEditorGeometry geo_;
    std::array<QvCurvePoint, RemapCurve::kMaxPoints> points_{};
    int32_t count_ = 2;
    int selected_ = -1;
    int state_ = kIdle;
    qvp::POINT readout_{0, 0};
    qvp::POINT last_pointer_{-1, -1};
    std::vector<uint32_t> samples_;
    std::vector<qvp::POINT> polyline_;
    qvp::COLORREF curve_color_ = kDefaultCurveColor;
    qvp::HDC memory_dc_ = nullptr;
    qvp::HBITMAP bitmap_ = nullptr;
    qvp::HGDIOBJ old_bitmap_ = nullptr;
    qvp::HCURSOR add_cursor_ = nullptr, move_cursor_ = nullptr;
    bool attached_ = false;
};

}  // namespace qvdlg
