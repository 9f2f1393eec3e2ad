// StaticControl: the "Static" class. Text (left, centre, right, with or without word wrap,
// "&" mnemonics unless SS_NOPREFIX, vertically centred with SS_CENTERIMAGE), filled and
// framed rectangles, etched lines and frames, owner-drawn statics (WM_DRAWITEM), and
// bordered placeholders (the border comes from WS_BORDER / WS_EX_STATICEDGE /
// WS_EX_CLIENTEDGE). Statics are transparent to the mouse unless SS_NOTIFY.
#pragma once

#include "platform/core/window.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

class StaticControl : public Window {
public:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

protected:
    virtual void OnPaint();

private:
    DWORD Type() const;
    HFONT font_ = nullptr;
};

}  // namespace qvp
QVP_EXPORT_END
