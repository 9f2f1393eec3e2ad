/*
 * Turns typed calls into combo box messages sent to the wrapped window and casts the answers back,
 * so the wrapper keeps no item state of its own. Indices and strings pass through two small cast
 * helpers. Integer answers reach the caller as they come, negative error codes included; GetLBText
 * is the one that tests an answer first.
 */
#include "platform/controls/combobox/combo_box_object.h"

#include "platform/controls/commctrl.h"

namespace qvp::fw {

namespace {
// Widens through intptr_t so that a negative index keeps its sign: -1 fills the full width of
// WPARAM and reads back as -1 on the other side.
WPARAM Index(int i) { return static_cast<WPARAM>(static_cast<intptr_t>(i)); }
LPARAM Text(const char* s) { return reinterpret_cast<LPARAM>(s); }
}  // namespace

const RuntimeClass ComboBoxObject::kClass{"ComboBoxObject", &WindowObject::kClass, Factory<ComboBoxObject>};

// Registers first, because creating a window needs its class. WS_CHILD is added whatever style the
// caller passes.
bool ComboBoxObject::Create(DWORD style, const RECT& rect, HWND parent, int id)
{
    RegisterControlClasses();
    return CreateEx(0, WC_COMBOBOX, "", style | WS_CHILD, rect, parent, id);
}
int ComboBoxObject::AddString(const char* text) const { return static_cast<int>(SendMessage(CB_ADDSTRING, 0, Text(text))); }
int ComboBoxObject::InsertString(int index, const char* text) const { return static_cast<int>(SendMessage(CB_INSERTSTRING, Index(index), Text(text))); }
int ComboBoxObject::DeleteString(int index) const { return static_cast<int>(SendMessage(CB_DELETESTRING, Index(index))); }
void ComboBoxObject::ResetContent() const { SendMessage(CB_RESETCONTENT); }
int ComboBoxObject::GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
int ComboBoxObject::GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
int ComboBoxObject::SetCurSel(int index) const { return static_cast<int>(SendMessage(CB_SETCURSEL, Index(index))); }
std::string ComboBoxObject::GetLBText(int index) const
{
    LRESULT n = SendMessage(CB_GETLBTEXTLEN, Index(index));
    if (n < 0) return {};
    // The length leaves out the terminating null, so the buffer has spare bytes for it. For "Red",
    // n is 3 and the buffer is 11 bytes with 8-byte pointers, cut back to 3 afterwards.
    std::string s(static_cast<size_t>(n) + sizeof(uintptr_t), '\0');
    SendMessage(CB_GETLBTEXT, Index(index), reinterpret_cast<LPARAM>(s.data()));
    s.resize(static_cast<size_t>(n));
    return s;
}
uintptr_t ComboBoxObject::GetItemData(int index) const { return static_cast<uintptr_t>(SendMessage(CB_GETITEMDATA, Index(index))); }
int ComboBoxObject::SetItemData(int index, uintptr_t data) const { return static_cast<int>(SendMessage(CB_SETITEMDATA, Index(index), static_cast<LPARAM>(data))); }
int ComboBoxObject::FindStringExact(int start, const char* text) const { return static_cast<int>(SendMessage(CB_FINDSTRINGEXACT, Index(start), Text(text))); }
int ComboBoxObject::SetItemHeight(int index, int height) const { return static_cast<int>(SendMessage(CB_SETITEMHEIGHT, Index(index), height)); }
int ComboBoxObject::GetItemHeight(int index) const { return static_cast<int>(SendMessage(CB_GETITEMHEIGHT, Index(index))); }
void ComboBoxObject::ShowDropDown(bool show) const { SendMessage(CB_SHOWDROPDOWN, show ? TRUE : FALSE); }
bool ComboBoxObject::GetDroppedState() const { return SendMessage(CB_GETDROPPEDSTATE) != 0; }

}  // namespace qvp::fw
