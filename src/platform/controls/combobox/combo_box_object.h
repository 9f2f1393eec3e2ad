// ComboBoxObject: the framework's typed wrapper over the combo box messages, to be bound
// to a template item (data exchange) or created; library controls derive from it (an
// owner-drawn image combo box, say).
#pragma once

#include <string>

#include "platform/controls/combobox/combobox_defs.h"
#include "platform/framework/window_object.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp::fw {

class ComboBoxObject : public WindowObject {
public:
    static const RuntimeClass kClass;
    const RuntimeClass* GetRuntimeClass() const override { return &kClass; }
    bool Create(DWORD style, const RECT& rect, HWND parent, int id);
    int AddString(const char* text) const;
    int InsertString(int index, const char* text) const;
    int DeleteString(int index) const;
    void ResetContent() const;
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int index) const;
    std::string GetLBText(int index) const;  // "" for a bad index
    uintptr_t GetItemData(int index) const;
    int SetItemData(int index, uintptr_t data) const;
    int FindStringExact(int start, const char* text) const;
    int SetItemHeight(int index, int height) const;  // index -1: the selection field
    int GetItemHeight(int index) const;
    void ShowDropDown(bool show) const;
    bool GetDroppedState() const;
};

}  // namespace qvp::fw
QVP_EXPORT_END
