// ListBox: the "ListBox" window class — a single-selection list of strings with item data,
// optional sorting, owner drawing (fixed height, with or without strings), vertical and
// horizontal scrolling through the window's scroll bars, mouse and keyboard selection and
// the LBN_ notifications. Multiple and extended selection are not offered: LB_SETSEL and
// its friends answer LB_ERR as they do for a single-selection box.
//
// Sections of list_box.cpp: item store, geometry and scrolling, selection, painting,
// input, the message switch.
#pragma once

#include <string>
#include <vector>

#include "platform/controls/control_base.h"
#include "platform/controls/listbox/listbox_defs.h"
#include "platform/controls/owner_draw.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

class ListBox : public ControlBase {
public:
    ListBox() = default;
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

    // Direct access for the owning combo box and for tests; the messages call these.
    int count() const { return static_cast<int>(items_.size()); }
    int selection() const { return sel_; }
    int top_index() const { return top_; }
    int item_height() const { return item_height_; }
    int horizontal_offset() const { return h_pos_; }
    const std::string& text(int index) const { return items_[static_cast<size_t>(index)].text; }
    uintptr_t data(int index) const { return items_[static_cast<size_t>(index)].data; }
    bool valid(int index) const { return index >= 0 && index < count(); }

    // Client rectangle of an item (it may lie outside the visible part).
    RECT ItemRect(int index) const;
    // Item under a client point, clamped to the items; -1 for an empty list.
    int ItemAt(POINT client, bool* outside = nullptr) const;
    int VisibleCount() const;
    void SetTopIndex(int index);
    void EnsureVisible(int index);
    // Selects `index` (-1: none), scrolls it into view, repaints; with `notify` and
    // LBS_NOTIFY sends LBN_SELCHANGE when the selection changed. Answers whether it changed.
    bool Select(int index, bool notify);

    // Keys that move the selection; answers the new index for a navigation key or -2.
    int NavigationTarget(int key) const;
    int Find(int start, const char* text, bool exact) const;

protected:
    // Where owner-draw and notification messages go, and as whom: a combo box's drop-down
    // list speaks for its combo box (ODT_COMBOBOX, the combo's ID and window).
    virtual HWND OwnerWindow() const;
    virtual HWND OwnerWindowSelf() const;
    virtual UINT OwnerDrawType() const { return ODT_LISTBOX; }
    bool owner_draw() const;
    bool has_strings() const;
    void UpdateScrollBars();
    void HandleScroll(int bar, int code, int thumb);

private:
    struct Item {
        std::string text;
        uintptr_t data = 0;
    };

    // Item store.
    LRESULT Insert(int index, LPARAM lp, bool sorted);
    LRESULT Delete(int index);
    void Reset();
    void SendDeleteItem(int index);
    LRESULT GetText(int index, char* buffer) const;

    // Geometry.
    void MeasureItems();
    void ApplyIntegralHeight();
    int MaxTopIndex() const;
    void SetHorizontalOffset(int offset);

    // Painting.
    void Paint();
    void DrawItem(HDC dc, int index, const RECT& rc, UINT action) const;
    void FillOwnerDraw(DRAWITEMSTRUCT& dis, HDC dc, int index, const RECT& rc, UINT action) const;

    // Input.
    void OnKeyDown(int key);
    void OnChar(uint32_t ch);
    void OnButtonDown(POINT pt, bool double_click);
    void OnMouseMove(POINT pt);
    void OnButtonUp();
    void OnWheel(int delta);

    std::vector<Item> items_;
    int sel_ = -1;
    int top_ = 0;
    int item_height_ = 13;
    int h_extent_ = 0;
    int h_pos_ = 0;
    int press_sel_ = -1;      // selection when a mouse press began
    bool focused_ = false;
    bool tracking_ = false;   // left button held since a press in the list
    bool redraw_ = true;      // WM_SETREDRAW
    bool updating_bars_ = false;
    bool wants_vscroll_ = false;  // created with WS_VSCROLL: the bar comes and goes as needed
    bool wants_hscroll_ = false;
    int wheel_rest_ = 0;
};

}  // namespace qvp
QVP_EXPORT_END
