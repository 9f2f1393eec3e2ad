// Dialog: the framework's dialog class. Constructed with a template ID (looked up in the
// current resource module when the dialog is created, or in a module given with
// SetTemplate) and a parent; DoModal creates it hidden, binds this object before the first
// message, runs it modally under the parent's top-level window and answers the EndDialog
// value (-1 when it could not be created). Create makes it modeless.
//
// Initialisation runs DoDataExchange (controls are bound, values shown); OK runs it the
// other way and ends with IDOK when it succeeded; Cancel ends with IDCANCEL. Every message
// of the modal loop goes through the pre-translation walk first (from the window it is for
// up to its top-level window); the dialog's own PreTranslateMessage does the keyboard
// navigation (IsDialogMessage).
#pragma once

#include "platform/framework/window_object.h"
#include "platform/resources/resource_types.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp::fw {

class DataExchange;

class Dialog : public WindowObject {
public:
    static const RuntimeClass kClass;
    const RuntimeClass* GetRuntimeClass() const override { return &kClass; }

    Dialog() = default;
    explicit Dialog(UINT templateId, WindowObject* parent = nullptr);

    void SetTemplate(UINT templateId, HINSTANCE module = nullptr);
    void SetTemplate(const DialogTemplate* dialogTemplate);
    void SetParent(WindowObject* parent) { parent_ = parent; }
    WindowObject* parentObject() const { return parent_; }
    UINT templateId() const { return templateId_; }

    virtual intptr_t DoModal();
    bool Create(UINT templateId, WindowObject* parent = nullptr);  // modeless
    void EndDialog(intptr_t result);

    // Runs DoDataExchange: `save` reads the controls into members, otherwise the members
    // are shown. False when an exchange failed (the failing control has the focus).
    bool UpdateData(bool save = true);

    bool PreTranslateMessage(MSG& msg) override;

protected:
    // Answers whether the dialog manager should give the focus to the first control.
    virtual bool OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(DataExchange& dx) {}

    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
    bool OnCommand(WPARAM wp, LPARAM lp) override;

private:
    const DialogTemplate* ResolveTemplate() const;
    HWND CreateBound(HWND owner, bool hidden);

    UINT templateId_ = 0;
    HINSTANCE module_ = nullptr;
    const DialogTemplate* template_ = nullptr;
    WindowObject* parent_ = nullptr;
};

// The framework's pre-translation of one message: each permanent object from the message's
// window up to its top-level window is asked in turn. True when one consumed it.
bool PreTranslateMessageTree(MSG& msg);

// One round of a message pump for code that must stay responsive inside a long operation:
// fetches one waiting message (if any), and unless the pre-translation consumes it (or it
// is WM_KICKIDLE), translates and dispatches it. Answers false when WM_QUIT was fetched
// (it is posted again for the outer loops) and true otherwise; *fetched says whether a
// message was there.
bool PumpMessage(bool* fetched = nullptr);

}  // namespace qvp::fw
QVP_EXPORT_END
