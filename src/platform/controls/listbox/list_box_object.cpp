/*
 * Turns typed calls into LB_ messages for the wrapped list box window. Arguments are packed into
 * WPARAM and LPARAM, SendMessage waits for the answer, and the answer is narrowed to the return
 * type. No item or selection is kept here, so LB_ERR passes straight through as -1 from the calls
 * that answer int.
 */
#include "platform/controls/listbox/list_box_object.h"

#include "platform/controls/commctrl.h"

namespace qvp::fw {

namespace {
// Widening through intptr_t keeps the sign, so -1 (none, or the end) arrives as -1 and not as
// 4294967295.
WPARAM Index(int i) { return static_cast<WPARAM>(static_cast<intptr_t>(i)); }
LPARAM Text(const char* s) { return reinterpret_cast<LPARAM>(s); }
}  // namespace

const RuntimeClass ListBoxObject::kClass{"ListBoxObject", &WindowObject::kClass, Factory<ListBoxObject>};

bool ListBoxObject::Create(DWORD style, const RECT& rect, HWND parent, int id, DWORD exStyle)
{
    // CreateEx names the window class, so the classes are registered first.
    RegisterControlClasses();
    return CreateEx(exStyle, WC_LISTBOX, "", style | WS_CHILD, rect, parent, id);
}
int ListBoxObject::AddString(const char* text) const { return static_cast<int>(SendMessage(LB_ADDSTRING, 0, Text(text))); }
int ListBoxObject::InsertString(int index, const char* text) const { return static_cast<int>(SendMessage(LB_INSERTSTRING, Index(index), Text(text))); }
int ListBoxObject::DeleteString(int index) const { return static_cast<int>(SendMessage(LB_DELETESTRING, Index(index))); }
void ListBoxObject::ResetContent() const { SendMessage(LB_RESETCONTENT); }
int ListBoxObject::GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT)); }
int ListBoxObject::GetCurSel() const { return static_cast<int>(SendMessage(LB_GETCURSEL)); }
int ListBoxObject::SetCurSel(int index) const { return static_cast<int>(SendMessage(LB_SETCURSEL, Index(index))); }
std::string ListBoxObject::GetText(int index) const
{
    LRESULT n = SendMessage(LB_GETTEXTLEN, Index(index));
    if (n < 0) return {};
    // Room beyond the text takes the terminating null, or the pointer-sized value that a list
    // without strings conventionally writes: 3 characters get 11 bytes where pointers have 8.
    std::string s(static_cast<size_t>(n) + sizeof(uintptr_t), '\0');
    SendMessage(LB_GETTEXT, Index(index), reinterpret_cast<LPARAM>(s.data()));
    // Cuts the spare bytes off again, so size() is the text length.
    s.resize(static_cast<size_t>(n));
    return s;
}
uintptr_t ListBoxObject::GetItemData(int index) const { return static_cast<uintptr_t>(SendMessage(LB_GETITEMDATA, Index(index))); }
int ListBoxObject::SetItemData(int index, uintptr_t data) const { return static_cast<int>(SendMessage(LB_SETITEMDATA, Index(index), static_cast<LPARAM>(data))); }
int ListBoxObject::FindStringExact(int start, const char* text) const { return static_cast<int>(SendMessage(LB_FINDSTRINGEXACT, Index(start), Text(text))); }
int ListBoxObject::GetHorizontalExtent() const { return static_cast<int>(SendMessage(LB_GETHORIZONTALEXTENT)); }
void ListBoxObject::SetHorizontalExtent(int extent) const { SendMessage(LB_SETHORIZONTALEXTENT, Index(extent)); }
int ListBoxObject::GetTopIndex() const { return static_cast<int>(SendMessage(LB_GETTOPINDEX)); }
int ListBoxObject::SetTopIndex(int index) const { return static_cast<int>(SendMessage(LB_SETTOPINDEX, Index(index))); }

}  // namespace qvp::fw
