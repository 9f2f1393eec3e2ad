// DialogWindow: the behaviour of the standard dialog class ("#32770"). It calls the dialog
// procedure first and does the dialog manager's defaults for what that leaves alone: the
// dialog font, the default push button (DM_GETDEFID/DM_SETDEFID), WM_CLOSE as IDCANCEL, the
// end state of EndDialog, the face-coloured background, and the focus kept across
// deactivation.
#pragma once

#include "platform/core/window.h"
#include "platform/dialog/dialog_defs.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

class DialogWindow : public Window {
public:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

    void SetProc(DLGPROC proc) { proc_ = proc; }
    // The dialog's font (owned when `owned`), and its base units (cx, cy).
    void SetFont(HFONT font, bool owned);
    HFONT font() const { return font_; }
    SIZE baseUnits() const { return baseUnits_; }

    void End(intptr_t result) { ended_ = true; result_ = result; }
    bool ended() const { return ended_; }
    intptr_t result() const { return result_; }

    // The default push button's ID set by DM_SETDEFID, or 0 when none was set.
    int explicitDefId() const { return defId_; }

    // The dialog object behind a handle; null when the handle is not a dialog of ours.
    static DialogWindow* From(HWND hwnd);

    ~DialogWindow() override;

private:
    LRESULT Default(UINT msg, WPARAM wp, LPARAM lp);
    LRESULT DefaultId();

    DLGPROC proc_ = nullptr;
    HFONT font_ = nullptr;
    bool ownsFont_ = false;
    SIZE baseUnits_{0, 0};
    bool ended_ = false;
    intptr_t result_ = 0;
    int defId_ = 0;
    HWND savedFocus_ = nullptr;
};

// Registers the standard dialog class (once; later calls do nothing).
void EnsureDialogClassRegistered();

}  // namespace qvp
QVP_EXPORT_END
