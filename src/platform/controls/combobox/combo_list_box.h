// ComboListBox: the drop-down list of a combo box ("ComboLBox" popup). It is a ListBox
// that speaks for its combo box (owner drawing and WM_CTLCOLORLISTBOX go to the combo's
// parent as ODT_COMBOBOX with the combo's ID) and, while shown, holds the mouse capture:
// hovering highlights, a release over an item chooses it, a press outside closes the list.
#pragma once

#include "platform/controls/listbox/list_box.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

class ComboBox;

class ComboListBox : public ListBox {
public:
    explicit ComboListBox(ComboBox& combo) : combo_(combo) {}
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

    // Called by the combo box when it shows the list: the next release inside chooses.
    void BeginTracking(bool button_down);

protected:
    HWND OwnerWindow() const override;
    HWND OwnerWindowSelf() const override;
    UINT OwnerDrawType() const override { return ODT_COMBOBOX; }

private:
    bool InsideClient(POINT client) const;
    void OnPress(POINT client);
    ComboBox& combo_;
    bool button_down_ = false;  // the press that opened the list is still held
    bool scrolling_ = false;    // the list's scroll bar is being tracked
};

}  // namespace qvp
QVP_EXPORT_END
