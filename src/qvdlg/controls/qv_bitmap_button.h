// CQVBitmapButton: the library's push button with a picture (and optionally face text and a
// drop-down part), the extension kit's bitmap button with its own loader, frame, keys and a
// guarded press handler. Used for the flip buttons, split and palette buttons, and as the
// base of the colour picker button.
//
// In a dialog:
//     CQVBitmapButton flip_;                                        // member
//     ExchangeControl(dx, 10915, flip_);                            // attach to the template button
//     flip_.LoadBitmap(nullptr, kFlipBothBitmapId, true, kMaskGrey);  // picture, sized to it
//     flip_.SetStyleEx(qvp::ext::BBS_DROPDOWN);                     // optional: a drop-down part
//
// A press (mouse, Space, BM_CLICK) runs OnPressed: a drop-down button first sends its parent
// WM_NOTIFY with the standard header and code kNotifyDropDown (0x80D2); when the parent
// answers 0 the button performs OnDropDown (nothing here; the colour picker opens its
// picker). Then the state advances, the button repaints at once, and a toggle button sends
// kNotifyToggle (0x80DD). A press that arrives while these notifications are being sent (the
// parent clicking the button again from its handler, say) does nothing at all.
//
// Keys and the mouse release: Enter, and Space on an unchecked button, advance the state on
// key-down; a release of Space leaves a checked drop-down button unchecked; a left release
// over a pushed button advances the state before the click. Toggle buttons without the
// drop-down part advance only once per click, in OnPressed (see the .cpp). While the input
// lock is 1 the button ignores keys and the mouse release.
#pragma once

#include "platform/extkit/bitmap_button.h"

namespace qvdlg {

class CQVBitmapButton : public qvp::ext::BitmapButton {
public:
    static const qvp::fw::RuntimeClass kClass;
    const qvp::fw::RuntimeClass* GetRuntimeClass() const override { return &kClass; }

    static constexpr qvp::UINT kNotifyDropDown = qvp::ext::BBN_DROPDOWN;  // 0x80D2
    static constexpr qvp::UINT kNotifyToggle = qvp::ext::BBN_TOGGLE;      // 0x80DD
    static constexpr qvp::COLORREF kNoMask = 0xFFFFFFFF;                  // -1: no transparent colour
    static constexpr int kOwnPaletteEntries = 256;

    CQVBitmapButton();
    ~CQVBitmapButton() override;

    // Loads bitmap resource `id` of `module` (null: the library's own resources) as the
    // button's picture: the image list gets the normal, disabled and highlighted forms, with
    // `mask` (kNoMask: none) shown transparent; the bitmap's colour table becomes the drawing
    // palette; the tool tip is reset; with `sizeToContent` the button fits its content.
    // Answers 1, or 0 when the resource is missing or unreadable (the old picture is gone).
    int LoadBitmap(qvp::HINSTANCE module, qvp::UINT id, bool sizeToContent, qvp::COLORREF mask);

    // 1: keys and the mouse release are ignored. 0 after construction.
    void SetInputLock(qvp::DWORD lock) { inputLock_ = lock; }
    qvp::DWORD GetInputLock() const { return inputLock_; }
    // True while the press notifications are being sent.
    bool IsNotifying() const { return notifying_; }
    // The palette made from the loaded bitmap's colour table (null for true-colour pictures).
    qvp::HPALETTE GetBitmapPalette() const { return bitmapPalette_; }

    // ---- Painting steps the library replaces ----
    void DrawButton(qvp::DRAWITEMSTRUCT* item) override;
    qvp::HPALETTE SelectDrawingPalette(qvp::HDC dc) override;
    void DrawFrame(qvp::HDC dc, const qvp::RECT& item, qvp::UINT itemState) override;
    void DrawFaceText(qvp::HDC dc, const qvp::RECT& text, qvp::UINT itemState) override;
    void RestoreDrawingPalette(qvp::HDC dc, qvp::HPALETTE previous) override;

    // ---- Press ----
    void OnPressed() override;

protected:
    void OnKeyDown(qvp::UINT vk, qvp::UINT repeat, qvp::UINT flags) override;
    void OnKeyUp(qvp::UINT vk, qvp::UINT repeat, qvp::UINT flags) override;
    void OnLButtonUp(qvp::UINT flags, qvp::POINT pt) override;

private:
    // Whether a key-down or a release advances the state ahead of the click (see the .cpp).
    bool AdvancesBeforeClick() const;
    void DeleteBitmapPalette();

    qvp::HPALETTE ownPalette_ = nullptr;     // 256 black entries, the kit's drawing palette
    qvp::HPALETTE bitmapPalette_ = nullptr;  // from the loaded bitmap's colour table
    qvp::DWORD inputLock_ = 0;
    bool notifying_ = false;
};

}  // namespace qvdlg
