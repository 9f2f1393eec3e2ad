/*
 * Runs template-based dialogs as modal or modeless windows bound to a Dialog object. Creation
 * resolves the template and subclasses the new window, after which messages reach WindowProc;
 * WM_INITDIALOG loads the controls through UpdateData, and OK saves them before closing.
 * PumpMessage and PreTranslateMessageTree offer each queued message to the bound windows, from the
 * target up to its top-level window, before normal dispatch.
 */
#include "platform/framework/dialog.h"

#include "platform/core/message_api.h"
#include "platform/core/window_api.h"
#include "platform/dialog/dialog_manager.h"
#include "platform/dialog/dialog_navigation.h"
#include "platform/framework/data_exchange.h"
#include "platform/framework/framework_state.h"
#include "platform/resources/resource_module.h"

namespace qvp::fw {

const RuntimeClass Dialog::kClass{"Dialog", &WindowObject::kClass, Factory<Dialog>};

Dialog::Dialog(UINT templateId, WindowObject* parent) : templateId_(templateId), parent_(parent) {}

void Dialog::SetTemplate(UINT templateId, HINSTANCE module)
{
    templateId_ = templateId;
    module_ = module;
    // A direct template wins in ResolveTemplate, so it must be cleared for the new ID to take
    // effect.
    template_ = nullptr;
}

void Dialog::SetTemplate(const DialogTemplate* dialogTemplate)
{
    template_ = dialogTemplate;
    templateId_ = dialogTemplate ? dialogTemplate->id : 0;
}

const DialogTemplate* Dialog::ResolveTemplate() const
{
    return template_ ? template_ : FindDialogTemplate(module_, templateId_);
}

HWND Dialog::CreateBound(HWND owner, bool hidden)
{
    // One object binds one window at a time; a second creation is refused while the first window
    // lives.
    if (hwnd()) return nullptr;
    const DialogTemplate* t = ResolveTemplate();
    if (!t) return nullptr;
    DialogCreateOptions o;
    o.parent = owner;
    o.hidden = hidden;
    o.onCreated = [this](HWND h) { SubclassWindow(h); };
    return CreateDialogFromTemplate(t, o);
}

intptr_t Dialog::DoModal()
{
    HWND parent = parent_ ? parent_->hwnd() : nullptr;
    // The parent object may be a child control, so its top-level window is taken as the owner.
    HWND owner = parent ? GetAncestor(parent, GA_ROOT) : nullptr;
    HWND h = CreateBound(owner, true);
    if (!h) return -1;
    FrameworkState& fw = Framework();
    // The depth spans the whole modal loop, and the WM_KICKIDLE handler reads it to tell an outer
    // dialog from a nested one.
    ++fw.modalDepth;
    const intptr_t result = RunModalDialog(h, owner, [](MSG& m) { return PreTranslateMessageTree(m); });
    --fw.modalDepth;
    return result;
}

bool Dialog::Create(UINT templateId, WindowObject* parent)
{
    // Passing module_ back in keeps a module chosen by an earlier SetTemplate.
    SetTemplate(templateId, module_);
    parent_ = parent;
    return CreateBound(parent ? parent->hwnd() : nullptr, false) != nullptr;
}

void Dialog::EndDialog(intptr_t result)
{
    if (hwnd()) qvp::EndDialog(hwnd(), result);
}

bool Dialog::UpdateData(bool save)
{
    if (!hwnd()) return false;
    DataExchange dx(*this, save);
    DoDataExchange(dx);
    return !dx.failed();
}

bool Dialog::OnInitDialog()
{
    UpdateData(false);
    return true;
}

void Dialog::OnOK()
{
    // A failed save leaves the dialog open, so the user can correct the control that Fail gave the
    // focus.
    if (!UpdateData(true)) return;
    EndDialog(IDOK);
}

void Dialog::OnCancel() { EndDialog(IDCANCEL); }

bool Dialog::PreTranslateMessage(MSG& msg)
{
    if (!hwnd()) return false;
    return IsDialogMessage(hwnd(), &msg) != FALSE;
}

LRESULT Dialog::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG: {
        // The dialog manager's own default must not run: it has no procedure to ask.
        return OnInitDialog() ? TRUE : FALSE;
    }
    case WM_KICKIDLE:
        // Temporary window objects are dropped only at depth 0 or 1. In a nested dialog, at depth
        // 2, code of the outer one may still be on the stack and using such objects.
        if (Framework().modalDepth <= 1) WindowObject::DeleteTempMap();
        return WindowObject::WindowProc(msg, wp, lp);
    default: return WindowObject::WindowProc(msg, wp, lp);
    }
}

bool Dialog::OnCommand(WPARAM wp, LPARAM lp)
{
    // BN_CLICKED is 0, so commands that carry no notification code pass as well; other codes, such
    // as an edit's change notice, are left unhandled.
    if (HIWORD(wp) != BN_CLICKED) return false;
    switch (LOWORD(wp)) {
    case IDOK: OnOK(); return true;
    case IDCANCEL: OnCancel(); return true;
    default: return false;
    }
}

// Walks from the message's target up through its parents and lets each permanently bound object
// claim the message. A key typed in an edit thus reaches the dialog's IsDialogMessage, which
// handles Tab, Enter and Escape.
bool PreTranslateMessageTree(MSG& msg)
{
    for (HWND h = msg.hwnd; h && IsWindow(h);) {
        if (WindowObject* obj = WindowObject::FromHandlePermanent(h)) {
            if (obj->PreTranslateMessage(msg)) return true;
        }
        // Stops at the first window that is not a child, because GetParent would answer its owner
        // there and the owner would see the dialog's keys.
        if (!(GetWindowLongPtr(h, GWL_STYLE) & WS_CHILD)) break;
        h = GetParent(h);
    }
    return false;
}

bool PumpMessage(bool* fetched)
{
    MSG msg{};
    const bool got = PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE) != FALSE;
    if (fetched) *fetched = got;
    // An empty queue also answers true; false is kept for WM_QUIT, and fetched tells an idle
    // caller whether a message was taken.
    if (!got) return true;
    if (msg.message == WM_QUIT) {
        // PeekMessage has removed the quit message, so it is posted again with the same exit code
        // for the enclosing loops to end too.
        PostQuitMessage(static_cast<int>(msg.wParam));
        return false;
    }
    // A WM_KICKIDLE taken from the queue is dropped here, but still counts as fetched.
    if (msg.message != WM_KICKIDLE && !PreTranslateMessageTree(msg)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return true;
}

}  // namespace qvp::fw
