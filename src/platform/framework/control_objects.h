// Framework objects for the basic controls: typed wrappers over their messages, to be bound
// to template items (data exchange) or created (Create). Library controls derive from them
// and refine behaviour through the WindowObject hooks.
#pragma once

#include <string>

#include "platform/framework/window_object.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp::fw {

class StaticObject : public WindowObject {
public:
    static const RuntimeClass kClass;
    const RuntimeClass* GetRuntimeClass() const override { return &kClass; }
    bool Create(const char* text, DWORD style, const RECT& rect, HWND parent, int id = IDC_STATIC_ID);
    static constexpr int IDC_STATIC_ID = -1;
};

class ButtonObject : public WindowObject {
public:
    static const RuntimeClass kClass;
    const RuntimeClass* GetRuntimeClass() const override { return &kClass; }
    bool Create(const char* text, DWORD style, const RECT& rect, HWND parent, int id);
    int GetCheck() const;
    void SetCheck(int check) const;
    int GetState() const;           // BST_* bits, pushed = 4
    void SetState(bool pushed) const;
    DWORD GetButtonStyle() const;   // BS_* type bits
    void SetButtonStyle(DWORD style, bool redraw = true) const;
    void Click() const;             // BM_CLICK
};

class EditObject : public WindowObject {
public:
    static const RuntimeClass kClass;
    const RuntimeClass* GetRuntimeClass() const override { return &kClass; }
    bool Create(DWORD style, const RECT& rect, HWND parent, int id, DWORD exStyle = WS_EX_CLIENTEDGE);
    void SetSel(int start, int end, bool noScroll = false) const;
    void GetSel(int& start, int& end) const;
    void ReplaceSel(const char* text) const;
    void SetLimitText(UINT limit) const;
    UINT GetLimitText() const;
    void SetMargins(int left, int right) const;
    void SetReadOnly(bool readOnly) const;
    int CharFromPos(POINT client) const;
    POINT PosFromChar(int index) const;  // (-1, -1) past the end
    void Cut() const;
    void Copy() const;
    void Paste() const;
    void Clear() const;
    bool Undo() const;
};

}  // namespace qvp::fw
QVP_EXPORT_END
