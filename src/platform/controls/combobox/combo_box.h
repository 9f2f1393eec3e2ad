// ComboBox: the "ComboBox" window class in its drop-down list form (CBS_DROPDOWNLIST): a
// selection field with a drop button and a list in a topmost popup (ComboListBox). Items
// carry data, can be sorted and owner-drawn (fixed height, with strings); the field and
// the items have their own heights. Opens with a click, F4 or Alt+Down; Up/Down/Home/End
// and typing change the selection in place. Notifies CBN_SELCHANGE, CBN_DROPDOWN,
// CBN_CLOSEUP, CBN_SELENDOK/CANCEL, CBN_SETFOCUS/KILLFOCUS. The CBS_SIMPLE and CBS_DROPDOWN
// forms (with an edit field) are drawn and driven like the drop-down list form.
#pragma once

#include <memory>

#include "platform/controls/combobox/combo_list_box.h"
#include "platform/controls/combobox/combobox_defs.h"
#include "platform/controls/control_base.h"

namespace qvp {

class ComboBox : public ControlBase {
public:
    ComboBox();
    ~ComboBox() override;
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

    bool dropped() const { return dropped_; }
    int selection() const { return list_->selection(); }
    HWND list_window() const { return list_->hwnd(); }
    ListBox& list() { return *list_; }

    // Shows or hides the list. Closing with `accept` keeps the list's highlighted item as
    // the selection (CBN_SELENDOK), otherwise the selection from before the opening comes
    // back (CBN_SELENDCANCEL).
    void DropDown();
    void CloseUp(bool accept);

    // Field and button geometry, shared by painting and hit testing.
    RECT FieldRect() const;
    RECT ButtonRect() const;
    int field_height() const { return field_height_; }

private:
    void CreateList(const CREATESTRUCT& cs);
    void MeasureField();
    void ApplyHeight();
    int WantedHeight() const;
    RECT DroppedRect() const;
    void SelectByUser(int index);
    void Paint();
    void DrawField(HDC dc) const;
    void OnKeyDown(int key, bool alt);
    LRESULT ForwardToList(UINT msg, WPARAM wp, LPARAM lp);

    std::unique_ptr<ComboListBox> list_;
    int field_height_ = 15;
    int drop_height_ = 100;     // height of the list when shown (from the created height)
    int dropped_width_ = 0;     // 0: the combo's width
    int sel_at_drop_ = -1;
    bool dropped_ = false;
    bool focused_ = false;
    bool button_pressed_ = false;
    bool extended_ui_ = false;
    bool sizing_ = false;
};

}  // namespace qvp
