// CQVScrollWnd: a child window that scrolls a logical picture area, with a zoom factor in
// percent, an alignment for a picture smaller than the window, an anchor that zoom changes
// keep in place, smooth line and page scrolling in timed steps, keyboard and wheel
// scrolling, and rubber-band zoom. Positions are kept in device pixels of the zoomed area;
// the scroll-bar controls, when a derived window has them, only show that position.
//
// Sections of scroll_wnd.cpp: sizes and zoom; anchor and positions; scrolling (codes,
// offsets, smooth steps); keys, wheel and rubber band; messages.
#pragma once

#include "platform/framework/window_object.h"

namespace qvdlg {

class CQVScrollWnd : public qvp::fw::WindowObject {
public:
    static const qvp::fw::RuntimeClass kClass;
    const qvp::fw::RuntimeClass* GetRuntimeClass() const override { return &kClass; }

    // Mapping modes: text (1) is what the viewers use; anisotropic (8) scales by the zoom.
    static constexpr int kMapText = 1;
    static constexpr int kMapAnisotropic = 8;
    // Anchors: the point zoom changes and ScrollTo keep in place.
    enum Anchor { kAnchorWindow = 0, kAnchorTopLeft = 1, kAnchorBottomLeft = 2, kAnchorCentre = 3 };
    static constexpr int kMinZoom = 1, kMaxZoom = 1000;

    CQVScrollWnd() = default;

    // ---- Sizes and zoom ----
    // Logical sizes; zero page and line sizes become a tenth of the total and of the page.
    void SetScrollSizes(int mapping_mode, qvp::SIZE total, qvp::SIZE page = {0, 0}, qvp::SIZE line = {0, 0});
    // Clamps to 1 ... 1000; keeps the logical point at `anchor` (0: the window's anchor) in
    // place. Answers the previous zoom.
    int SetZoom(int percent, int anchor = kAnchorWindow, bool repaint = true);
    // The largest whole zoom (1 ... 1000) at which the total size fits the view.
    void Fit(bool repaint = true);
    int zoom() const { return zoom_; }
    qvp::SIZE total_size() const { return total_; }
    qvp::SIZE device_total() const { return device_total_; }
    qvp::SIZE page_size() const { return page_; }
    qvp::SIZE line_size() const { return line_; }
    int mapping_mode() const { return mapping_mode_; }

    // ---- Anchor and positions ----
    qvp::POINT AnchorPosition(int anchor) const;          // logical
    void ScrollTo(qvp::POINT logical, int anchor = kAnchorTopLeft);
    // The device scroll position, negative where the picture is smaller than the view and
    // placed by the alignment.
    qvp::POINT ScrollPosition() const;
    qvp::POINT DeviceScrollPosition() const { return pos_; }
    qvp::SIZE ScrollLimit() const;
    // The part of the client area the picture is shown in (without scroll-bar controls).
    virtual qvp::RECT ViewRect() const;

    // ---- Settings ----
    void SetAnchor(int anchor) { anchor_ = anchor; }
    int anchor() const { return anchor_; }
    void SetAlignment(int alignment);  // 0 top-left ... 8 bottom-right; redraws at once
    int alignment() const { return alignment_; }
    void SetSmoothScrolling(bool on, int line_steps = 4, int page_steps = 12, int step_ms = 10);
    bool smooth_scrolling() const { return smooth_; }
    void SetKeyboardScrolling(bool on) { keyboard_ = on; }
    void SetRubberBandZoom(bool on) { rubber_band_ = on; }
    bool rubber_band_zoom() const { return rubber_band_; }
    void SetRepaintOnScroll(bool on) { repaint_on_scroll_ = on; }
    void SetFitMode(bool on) { fit_mode_ = on; }
    bool fit_mode() const { return fit_mode_; }

    // ---- Scrolling (virtual, in this order) ----
    // A scroll-bar code (SB_LINEUP ... SB_BOTTOM) for the horizontal or vertical direction.
    virtual bool OnScrollCode(bool vertical, qvp::UINT code, int thumb);
    // Moves the device position by (dx, dy) within the limits; answers whether it moved.
    virtual bool ScrollBy(int dx, int dy);
    // A line or page move made in timed parts when smooth scrolling is on.
    virtual bool SmoothScrollStep(bool vertical, int distance, int parts);
    // Scroll keys from the pre-translation; true when the key was used.
    virtual bool HandleScrollKey(qvp::UINT vk);

    bool PreTranslateMessage(qvp::MSG& msg) override;

protected:
    // The rectangle the rubber band selected (client coordinates) becomes the view.
    void ZoomToRect(const qvp::RECT& r);
    // After a position or size change: scroll bars of a derived window (none here).
    virtual void UpdateScrollBars() {}
    // The rectangle of the zoomed picture in client coordinates.
    qvp::RECT PictureDeviceRect() const;
    // Runs the rubber band from `pt` when it is switched on; true when it zoomed.
    bool TrackRubberBandZoom(qvp::POINT pt);

    void OnLButtonDown(qvp::UINT flags, qvp::POINT pt) override;
    bool OnMouseWheel(qvp::UINT flags, int delta, qvp::POINT screen) override;
    void OnHScroll(qvp::UINT code, qvp::UINT pos, qvp::HWND bar) override;
    void OnVScroll(qvp::UINT code, qvp::UINT pos, qvp::HWND bar) override;
    void OnSize(qvp::UINT type, int cx, int cy) override;
    qvp::LRESULT WindowProc(qvp::UINT msg, qvp::WPARAM wp, qvp::LPARAM lp) override;

private:
    void RecomputeDevice();
    void ClampPosition();

    int mapping_mode_ = 0;
    qvp::SIZE total_{0, 0}, page_{0, 0}, line_{0, 0};
    qvp::SIZE device_total_{0, 0}, device_page_{0, 0}, device_line_{0, 0};
    qvp::POINT pos_{0, 0};
    int zoom_ = 100;
    int anchor_ = kAnchorTopLeft;
    int alignment_ = 0;
    bool smooth_ = false;
    int line_steps_ = 4, page_steps_ = 12, step_ms_ = 10;
    bool keyboard_ = true;
    bool rubber_band_ = false;
    bool repaint_on_scroll_ = false;
    bool fit_mode_ = false;
    bool smooth_running_ = false;
};

}  // namespace qvdlg
