// CQVColorListCtrl: an ordered list of packed colours shown as a grid of 16 × 16 cells with
// 3-pixel gaps that wraps to the control's width and scrolls vertically. Hovering shows a
// cell's RGB in a tool tip; cells are selected singly, with Ctrl or with Shift, dragged
// (the owner decides what a drop means, from notifications 5 and 6) and optionally
// reordered within the list. The palette editor uses two, the colour picker one.
//
// Operations answer 1 on success and 0 for a bad index (nothing changed), except
// SetSelection, which stops at the first bad index. Every change of the contents clears the
// selection, redoes the layout, repaints and sends kNotifyContentsChanged.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/gdi_defs.h"
#include "qvdlg/controls/scroll_wnd.h"

namespace qvdlg {

class CQVColorListCtrl : public CQVScrollWnd {
public:
    static const qvp::fw::RuntimeClass kClass;
    const qvp::fw::RuntimeClass* GetRuntimeClass() const override { return &kClass; }

    static constexpr const char* kClassName = "QVColorListClass";
    // WM_NOTIFY codes (standard header only).
    enum Notification : unsigned {
        kNotifyHoverChanged = 1,
        kNotifySelectionChanged = 2,
        kNotifyDoubleClick = 3,    // only with a selection
        kNotifyContentsChanged = 4,
        kNotifyDragMove = 5,       // the move that starts a drag and every move after it
        kNotifyDragEnd = 6,        // button released or capture given up
        kNotifyRightButtonUp = 7,
    };
    enum Direction { kSearchUp = 1, kSearchDown = 2 };  // towards higher / lower indexes
    static constexpr int kCellWidth = 16, kCellHeight = 16, kGap = 3;
    static constexpr qvp::UINT_PTR kTimerId = 10;
    static constexpr qvp::UINT kTimerMs = 100;
    static constexpr int kToolId = 1;
    // More colours than any palette holds are refused (a bad count never allocates or lays
    // out millions of cells).
    static constexpr int kMaxColors = 65536;

    CQVColorListCtrl();
    ~CQVColorListCtrl() override;

    // Child window with WS_EX_STATICEDGE and a vertical scroll bar; `title` is its text.
    bool Create(const qvp::RECT& rect, qvp::HWND parent, int id, const char* title);

    // ---- Contents ----
    // Replaces or appends colours[0 .. last − first] at first .. last; fails when first < 0,
    // first > count, last < first − 1, last >= kMaxColors or colours is null with something
    // to set.
    int SetColors(const QVCOLORREF* colors, int first, int last);
    int InsertColor(QVCOLORREF color, int index);  // 0 <= index <= count < kMaxColors
    int RemoveColor(int index);                    // 0 <= index < count
    void Clear();
    // Cuts the list to n or appends black entries up to n; fails for n < 0, n > kMaxColors
    // or when the entries cannot be allocated.
    int SetCount(int n);
    int GetCount() const { return static_cast<int>(colors_.size()); }
    // The colour at `index` with its top byte as given; 0 for an index out of range.
    QVCOLORREF GetColor(int index) const;
    // The first index from `start` in `direction` whose colour equals `color` exactly; -1.
    int FindColor(QVCOLORREF color, int start, int direction) const;

    // ---- Selection ----
    // Appends the selected indexes in selection order; 0 when nothing is selected.
    int GetSelection(std::vector<int>& out) const;
    const std::vector<int>& selection() const { return selection_; }
    // -1 clears; otherwise selects exactly `index`, scrolls it into view and notifies.
    int Select(int index);
    int SetSelection(const std::vector<int>& indexes);

    // ---- Options ----
    void SetMultipleSelection(bool on) { multiple_ = on; }
    void SetDragging(bool on) { dragging_allowed_ = on; }
    void SetReorder(bool on) { reorder_ = on; }
    // Only while the control holds the capture (during a drag): replaces the drag cursor by a
    // copy of `cursor` (null: none, the module's cursor 101 is used).
    int SetDragCursor(qvp::HCURSOR cursor);

    // ---- Layout (read-only) ----
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    int left_offset() const { return left_offset_; }
    int hover_index() const { return hover_; }
    // The cell's rectangle in document coordinates; empty for a bad index.
    qvp::RECT CellRect(int index) const;
    // The index of the cell under a client point, -1 for none.
    int CellAt(qvp::POINT client) const;
    qvp::HWND tool_tip() const { return tooltip_; }
    // The list scrolls only vertically: Home and End go to its top and bottom.
    bool HandleScrollKey(qvp::UINT vk) override;
    qvp::HPALETTE palette_mirror() const { return mirror_; }

protected:
    int OnCreate(const qvp::CREATESTRUCT& cs) override;
    void OnDestroy() override;
    void OnPaint() override;
    void OnSize(qvp::UINT type, int cx, int cy) override;
    void OnTimer(qvp::UINT_PTR id) override;
    void OnMouseMove(qvp::UINT flags, qvp::POINT pt) override;
    void OnLButtonDown(qvp::UINT flags, qvp::POINT pt) override;
    void OnLButtonUp(qvp::UINT flags, qvp::POINT pt) override;
    void OnLButtonDblClk(qvp::UINT flags, qvp::POINT pt) override;
    void OnRButtonUp(qvp::UINT flags, qvp::POINT pt) override;
    void OnCaptureChanged(qvp::HWND next) override;
    bool OnSetCursor(qvp::HWND window, qvp::UINT hit, qvp::UINT mouse_msg) override;
    void UpdateScrollBars() override;
    qvp::LRESULT WindowProc(qvp::UINT msg, qvp::WPARAM wp, qvp::LPARAM lp) override;

private:
    void ContentsChanged();
    void Layout();
    void Notify(unsigned code) const;
    void InvalidateCell(int index) const;
    void ScrollIntoView(int index);
    void MirrorEntry(int index);
    void MirrorFrom(int index);
    void EndDrag();
    void RelayToTip(qvp::UINT msg, qvp::WPARAM wp, qvp::LPARAM lp);
    void PaintCells(qvp::HDC dc, const qvp::RECT& clip) const;
    void PressCell(int cell, qvp::UINT flags);
    void MoveSelectedTo(int target);
    qvp::HCURSOR DragCursor() const;
    bool IsSelected(int index) const;
    qvp::POINT DocumentPoint(qvp::POINT client) const;

    std::vector<QVCOLORREF> colors_;
    std::vector<qvp::RECT> cells_;  // keeps its allocation when the list shrinks
    std::vector<int> selection_;
    int hover_ = -1, previous_hover_ = -1;
    int columns_ = 1, rows_ = 0, left_offset_ = 0;
    bool multiple_ = true, dragging_allowed_ = true, reorder_ = false;
    bool armed_ = false, keep_selection_ = false, repeated_press_ = false;
    bool dragging_ = false;
    qvp::HPALETTE mirror_ = nullptr;
    qvp::HWND tooltip_ = nullptr;
    qvp::HCURSOR drag_cursor_ = nullptr;  // owned unless it is a shared standard cursor
    qvp::HBRUSH background_ = nullptr;
};

}  // namespace qvdlg
