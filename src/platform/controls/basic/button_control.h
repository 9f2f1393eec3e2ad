// ButtonControl: the "Button" class. Push and default push buttons, check boxes (auto and
// manual, two- and three-state), radio buttons (auto ones uncheck the others of their
// group), group boxes and owner-drawn buttons (WM_DRAWITEM with selected / focus /
// disabled state). Clicked by the mouse (captured while the button is held: releasing
// outside does nothing), by Space, by BM_CLICK and by the dialog's Enter; each click sends
// BN_CLICKED. The state word (BM_GETSTATE) holds the check bits, pushed (4) and focus (8).
#pragma once

#include "platform/core/window.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

class ButtonControl : public Window {
public:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

    int state() const { return state_; }

protected:
    DWORD Type() const;
    bool IsPushType() const;
    // Makes the click: auto check boxes and radio buttons change state, then BN_CLICKED.
    virtual void Click();
    virtual void OnPaint();

private:
    void SetPushed(bool pushed);
    void MoveDefaultLook(bool focused);
    void SetCheck(int check);
    void PaintPush(HDC dc, RECT rc, bool disabled);
    void PaintCheck(HDC dc, RECT rc, bool disabled, bool radio);
    void PaintGroup(HDC dc, RECT rc, bool disabled);
    void PaintOwnerDraw(HDC dc, RECT rc, bool disabled);

    int state_ = 0;
    HFONT font_ = nullptr;
    bool tracking_ = false;  // left button held after a press on the button
    bool spaceDown_ = false;
};

}  // namespace qvp
QVP_EXPORT_END
