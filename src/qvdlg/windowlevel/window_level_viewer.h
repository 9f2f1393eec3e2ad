// CQVWindowLevelDlgViewerCtrl: the Window Level dialog's image view (control 13119). It is
// the image viewer (panning with the left button, hover reports, string 11 without a
// bitmap) with its own hand cursors (13141 idle, 13140 panning) and right-button drags
// reported to the dialog: at the press the window-level cursor 13142 replaces the current
// one (restored at the release, wherever it happens) and code 3 (value 0) carries the press
// point; every move while the right button is down sends code 4 with value 3 and the
// pointer, also outside the image. The control itself changes nothing on a right drag.
#pragma once

#include "qvdlg/controls/image_viewer.h"

namespace qvdlg {

class CQVWindowLevelDlgViewerCtrl : public CQVImageViewer {
public:
    static const qvp::fw::RuntimeClass kClass;
    const qvp::fw::RuntimeClass* GetRuntimeClass() const override { return &kClass; }

    static constexpr int kControlId = 13119;
    static constexpr unsigned kRightPress = kPanned;  // code 3 with value 0: data is the press point
    static constexpr intptr_t kRightButton = 3;       // code 4's value while the right button is down

    bool right_dragging() const { return right_down_; }
    qvp::HCURSOR level_cursor() const { return level_cursor_; }
    qvp::HCURSOR idle_cursor() const { return idle_cursor_; }

protected:
    int OnCreate(const qvp::CREATESTRUCT& cs) override;
    void OnRButtonDown(qvp::UINT flags, qvp::POINT pt) override;
    void OnRButtonUp(qvp::UINT flags, qvp::POINT pt) override;
    void OnMouseMove(qvp::UINT flags, qvp::POINT pt) override;
    bool OnSetCursor(qvp::HWND window, qvp::UINT hit, qvp::UINT mouse_msg) override;
    void OnCaptureChanged(qvp::HWND new_capture) override;

private:
    qvp::HCURSOR idle_cursor_ = nullptr, panning_cursor_ = nullptr, level_cursor_ = nullptr;
    qvp::HCURSOR saved_cursor_ = nullptr;
    bool right_down_ = false;
};

}  // namespace qvdlg
