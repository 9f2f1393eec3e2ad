// CQVImageViewer: shows one bitmap through a bitmap holder, double-buffered, zoomed and
// scrolled by CQVScrollWnd. It pans with the mouse (hand cursors 901/902), reports pointer
// activity to its parent (WM_NOTIFY codes below), can fit the picture to the window, and
// paints the dialog kernel's text 11 when it has no bitmap.
//
// Sections of image_viewer.cpp: creation and settings; bitmap; painting; mouse, hover and
// focus; messages.
#pragma once

#include <cstdint>

#include "platform/core/messages.h"
#include "qvdlg/controls/scroll_wnd.h"
#include "qvdlg/framework/bitmap_holder.h"

namespace qvdlg {

// WM_NOTIFY record of the viewer: the standard header, a value and a data address.
struct QVVIEWERNOTIFY {
    qvp::NMHDR hdr;
    intptr_t value;  // a pointer for code 3 (the pan offset), hence pointer-wide
    void* data;
};

class CQVImageViewer : public CQVScrollWnd {
public:
    static const qvp::fw::RuntimeClass kClass;
    const qvp::fw::RuntimeClass* GetRuntimeClass() const override { return &kClass; }

    // Notification codes.
    static constexpr unsigned kPanStart = 1;     // left button down with panning on
    static constexpr unsigned kPanEnd = 2;       // left button up after panning
    static constexpr unsigned kPanned = 3;       // value: POINT* offset, data: POINT* new position
    static constexpr unsigned kPointer = 4;      // value: 1 no button, 2 left, 3 right; data: POINT* (client)
    static constexpr unsigned kPointerLeft = 5;  // the pointer left the picture, or the focus went
    static constexpr qvp::UINT_PTR kHoverTimer = 1000;
    static constexpr qvp::UINT kHoverMs = 100;
    static constexpr qvp::UINT kClosedHandCursor = 901, kOpenHandCursor = 902;
    static constexpr int kVScrollId = 1, kHScrollId = 2;
    static constexpr const char* kClassName = "QVImageViewerClass";

    CQVImageViewer();
    ~CQVImageViewer() override;

    // A child of `parent` at `rect` with control ID `id`, visible.
    bool Create(qvp::HWND parent, const qvp::RECT& rect, int id, qvp::DWORD ex_style = 0);

    // ---- Bitmap (virtual, in this order) ----
    // Takes over `bmp` (no pixel copy; the caller keeps ownership); the old record goes to
    // `old` when given. 0 when the record is missing or cannot be taken over.
    virtual int ShowBitmap(const QvBitmap* bmp, QvBitmap* old = nullptr, bool repaint = true);
    // Hands the record back to `destination` (or forgets it) without freeing pixels.
    virtual void ReleaseBitmap(QvBitmap* destination = nullptr, bool repaint = true);
    virtual bool HasNoBitmap() const { return !holder_.Allocated(); }
    virtual void LayoutForBitmap(bool repaint);
    virtual void EraseBackground(qvp::HDC dc, const qvp::RECT& client);
    virtual void DrawFrame(qvp::HDC dc, const qvp::RECT& picture);
    virtual void DrawPicture(qvp::HDC dc, const qvp::RECT& picture, const qvp::RECT& update);

    // ---- Settings ----
    void SetScrollBars(bool on);
    void SetPanning(bool on) { panning_ = on; }
    bool panning() const { return panning_; }
    void SetWheel(bool on) { wheel_ = on; }
    void SetPaletteInBackground(bool on) { palette_background_ = on; }
    void SetBackgroundBrush(qvp::HBRUSH brush);  // a copy is kept
    // Bit 1: the holder's region painting; bit 2: the holder's second switch; bit 0: the
    // region-bounds switch. A shown bitmap is laid out again.
    void SetCombined(uint32_t mask, uint32_t values);
    // The settings of the processing dialogs' Before and After previews.
    void ApplyPreviewSettings(qvp::HBRUSH background);

    // ---- Queries ----
    qvp::RECT PictureRect() const;                     // logical picture rectangle
    qvp::POINT ClientToPicture(qvp::POINT client) const;
    BitmapHolder& holder() { return holder_; }
    const BitmapHolder& holder() const { return holder_; }
    bool hovering() const { return hover_; }
    bool dragging() const { return dragging_; }
    qvp::RECT ViewRect() const override;

protected:
    int OnCreate(const qvp::CREATESTRUCT& cs) override;
    void OnPaint() override;
    bool OnEraseBkgnd(qvp::HDC dc) override { return true; }  // painting covers everything
    void OnLButtonDown(qvp::UINT flags, qvp::POINT pt) override;
    void OnLButtonUp(qvp::UINT flags, qvp::POINT pt) override;
    void OnMouseMove(qvp::UINT flags, qvp::POINT pt) override;
    bool OnMouseWheel(qvp::UINT flags, int delta, qvp::POINT screen) override;
    bool OnSetCursor(qvp::HWND window, qvp::UINT hit, qvp::UINT mouse_msg) override;
    void OnTimer(qvp::UINT_PTR id) override;
    void OnSetFocus(qvp::HWND previous) override;
    void OnKillFocus(qvp::HWND next) override;
    void OnSysColorChange() override;
    void OnDestroy() override;
    void OnHScroll(qvp::UINT code, qvp::UINT pos, qvp::HWND bar) override;
    void OnVScroll(qvp::UINT code, qvp::UINT pos, qvp::HWND bar) override;
    void OnSize(qvp::UINT type, int cx, int cy) override;
    void UpdateScrollBars() override;

    // Sends a notification of the table above to the parent.
    void Notify(unsigned code, intptr_t value, void* data);
    // The hand cursors for panning (idle and dragging); the viewer's own by default.
    void SetHandCursors(qvp::HCURSOR open, qvp::HCURSOR closed);
    qvp::HCURSOR open_hand_cursor() const { return open_hand_; }

private:
    bool InsidePicture(qvp::POINT client) const;
    void TrackHover(qvp::POINT client, qvp::UINT flags);
    void PlaceScrollBars();
    void RepaintNow();
    bool PaletteDisplay() const;

    BitmapHolder holder_;
    qvp::HWND vbar_ = nullptr, hbar_ = nullptr;
    bool bars_on_ = true;
    bool panning_ = false;
    bool dragging_ = false;
    qvp::POINT last_drag_{0, 0};
    bool wheel_ = true;
    bool hover_ = false;
    bool hover_timer_ = false;
    qvp::HCURSOR open_hand_ = nullptr, closed_hand_ = nullptr;
    qvp::HBRUSH background_ = nullptr;
    bool region_bounds_ = true;
    bool palette_background_ = false;
    qvp::RECT picture_rect_{0, 0, 0, 0};
};

}  // namespace qvdlg
