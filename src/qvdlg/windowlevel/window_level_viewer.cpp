/*
 * Adds a right-button drag to the image viewer and reports it to the owner through Notify. A press
 * swaps the cursor, captures the mouse and sets right_down_; a release or a lost capture clears
 * the flag and puts the saved cursor back. The levels themselves are left to whoever receives the
 * notifications.
 */
#include "qvdlg/windowlevel/window_level_viewer.h"

#include "platform/core/input.h"
#include "platform/core/messages.h"
#include "platform/resources/resource_module.h"
#include "platform/system/cursor.h"
#include "qvdlg/resources/library_resources.h"
#include "qvdlg/resources/window_level_resources.h"

namespace qvdlg {

using namespace qvp;

const fw::RuntimeClass CQVWindowLevelDlgViewerCtrl::kClass{
    "CQVWindowLevelDlgViewerCtrl", &CQVImageViewer::kClass,
    [] { return std::unique_ptr<fw::Object>(new CQVWindowLevelDlgViewerCtrl); }};

int CQVWindowLevelDlgViewerCtrl::OnCreate(const CREATESTRUCT& cs)
{
    const int rc = CQVImageViewer::OnCreate(cs);
    const HINSTANCE module = LibraryResources();
    idle_cursor_ = LoadResourceCursor(module, kWlIdleCursorId);
    panning_cursor_ = LoadResourceCursor(module, kWlPanningCursorId);
    level_cursor_ = LoadResourceCursor(module, kWlLevelCursorId);
    SetHandCursors(idle_cursor_, panning_cursor_);
    return rc;
}

void CQVWindowLevelDlgViewerCtrl::OnRButtonDown(UINT flags, POINT pt)
{
    saved_cursor_ = SetCursor(level_cursor_);
    right_down_ = true;
    // With the capture held, moves and the release still arrive when the pointer leaves the view.
    SetCapture(hwnd());
    Notify(kRightPress, 0, &pt);
    CQVImageViewer::OnRButtonDown(flags, pt);
}

void CQVWindowLevelDlgViewerCtrl::OnRButtonUp(UINT flags, POINT pt)
{
    const bool was_down = right_down_;
    // Cleared before ReleaseCapture, which sends the capture change to this window at once.
    // OnCaptureChanged would otherwise take a normal release for a lost drag; was_down keeps the
    // old state for restoring the cursor.
    right_down_ = false;
    if (GetCapture() == hwnd())
        ReleaseCapture();
    if (was_down)
        SetCursor(saved_cursor_);
    CQVImageViewer::OnRButtonUp(flags, pt);
}

void CQVWindowLevelDlgViewerCtrl::OnCaptureChanged(HWND new_capture)
{
    // Another window took the mouse in the middle of a right drag: the drag is over.
    if (right_down_ && new_capture != hwnd()) {
        right_down_ = false;
        SetCursor(saved_cursor_);
    }
    CQVImageViewer::OnCaptureChanged(new_capture);
}

void CQVWindowLevelDlgViewerCtrl::OnMouseMove(UINT flags, POINT pt)
{
    CQVImageViewer::OnMouseMove(flags, pt);  // panning and the hover report come first
    if (flags & MK_RBUTTON)
        Notify(kPointer, kRightButton, &pt);
}

bool CQVWindowLevelDlgViewerCtrl::OnSetCursor(HWND window, UINT hit, UINT mouse_msg)
{
    // The drag cursor takes precedence over the panning one while the right button is held.
    if (window == hwnd() && right_down_) {
        SetCursor(level_cursor_);
        return true;
    }
    // Without a loaded idle cursor the choice falls through to the base viewer.
    if (window == hwnd() && panning() && !fit_mode() && idle_cursor_) {
        SetCursor(idle_cursor_);
        return true;
    }
    return CQVImageViewer::OnSetCursor(window, hit, mouse_msg);
}

}  // namespace qvdlg
