// ListBoxObject: the framework's typed wrapper over the list box messages, to be bound to
// a template item (data exchange) or created; library controls derive from it.
#pragma once

#include <string>

#include "platform/controls/listbox/listbox_defs.h"
#include "platform/framework/window_object.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp::fw {

class ListBoxObject : public WindowObject {
public:
    static const RuntimeClass kClass;
    const RuntimeClass* GetRuntimeClass() const override { return &kClass; }
    bool Create(DWORD style, const RECT& rect, HWND parent, int id, DWORD exStyle = WS_EX_CLIENTEDGE);
    int AddString(const char* text) const;
    int InsertString(int index, const char* text) const;
    int DeleteString(int index) const;
    void ResetContent() const;
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int index) const;
    std::string GetText(int index) const;  // "" for a bad index
    uintptr_t GetItemData(int index) const;
    int SetItemData(int index, uintptr_t data) const;
    int FindStringExact(int start, const char* text) const;
    int GetHorizontalExtent() const;
    void SetHorizontalExtent(int extent) const;
    int GetTopIndex() const;
    int SetTopIndex(int index) const;
};

}  // namespace qvp::fw
QVP_EXPORT_END
