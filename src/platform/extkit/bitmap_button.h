// ext::BitmapButton: the extension kit's push button with a picture — an owner-drawn
// "Button" whose image list holds the normal, the disabled and the highlighted picture,
// with optional face text, a drop-down part or toggle behaviour (two or three states), a
// flat look that shows its frame only while hovered, a tool tip, and sizing to its
// content. Painting runs in overridable steps (layout, palette, frame, image, text,
// drop-down arrow, focus) into a memory context, so a derived button can replace any of
// them; a click runs the overridable press handler.
//
// The parent must be a framework window object (a dialog): it reflects WM_DRAWITEM and
// BN_CLICKED to the button.
#pragma once

#include <string>

#include "platform/controls/imagelist/imagelist_defs.h"
#include "platform/framework/control_objects.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp::ext {

// The style word.
constexpr DWORD BBS_DROPDOWN = 0x00001;         // a drop-down part: a press notifies BBN_DROPDOWN
constexpr DWORD BBS_TOGGLE = 0x00002;           // a press toggles the checked state
constexpr DWORD BBS_NODROPDOWNARROW = 0x20000;  // no arrow strip at the right for BBS_DROPDOWN
constexpr DWORD BBS_TOGGLE3STATE = 0x40000;     // with BBS_TOGGLE: unchecked → checked → third → unchecked

// The state bits.
constexpr DWORD BBSTATE_CHECKED = 0x1;
constexpr DWORD BBSTATE_THIRD = 0x2;

// WM_NOTIFY codes to the parent (the standard header only). An answer other than 0 to
// BBN_DROPDOWN keeps the button from its own drop-down action.
constexpr UINT BBN_DROPDOWN = 0x80D2;
constexpr UINT BBN_TOGGLE = 0x80DD;

// Pictures of the image list.
enum BitmapButtonImage { kNormalImage = 0, kDisabledImage = 1, kHighlightedImage = 2 };

class BitmapButton : public fw::ButtonObject {
public:
    static const fw::RuntimeClass kClass;
    const fw::RuntimeClass* GetRuntimeClass() const override { return &kClass; }
    BitmapButton();
    ~BitmapButton() override;

    static constexpr int kFrame = 4;           // between the frame and the content
    static constexpr int kGap = 4;             // between picture and text
    static constexpr int kDropDownStrip = 12;  // width of the arrow strip
    static constexpr UINT_PTR kHoverTimer = 0x4242;
    static constexpr UINT kHoverCheckInterval = 100;

    // ---- Style, state ----
    DWORD GetStyleEx() const { return style_ex_; }
    void SetStyleEx(DWORD style);
    DWORD GetStateEx() const { return state_ex_; }
    void SetStateEx(DWORD state, bool redraw = true);
    // Unchecked → checked → unchecked; three-state toggles pass through the third state.
    // Buttons with neither BBS_DROPDOWN nor BBS_TOGGLE have no state to advance.
    void AdvanceState();

    // ---- Pictures and text ----
    // The picture (the bitmap is copied): the image list gets it, its disabled form and its
    // highlighted form, masked by `mask` (CLR_NONE: no mask). Answers false for no bitmap.
    bool SetBitmap(HBITMAP bitmap, bool sizeToContent, COLORREF mask);
    // Bitmap resource `id` of `module` (null: the current resource module).
    bool LoadBitmapResource(UINT id, HINSTANCE module, bool sizeToContent, COLORREF mask);
    HIMAGELIST GetImageList() const { return images_; }
    void SetImageList(HIMAGELIST images);  // taken over: destroyed with the button
    SIZE GetImageSize() const;
    void SetFaceText(const char* text);
    void SizeToContent();

    // ---- Look and enabling ----
    void SetFlat(bool flat);
    bool IsFlat() const { return flat_; }
    bool IsHovering() const { return hover_; }
    // The kit's own enabled switch, used instead of the window's when `use` is set.
    void SetOwnEnable(bool use, bool enabled);
    bool IsButtonEnabled() const;

    // ---- Tool tip ----
    void SetToolTipText(const char* text);
    const std::string& GetToolTipText() const { return tip_text_; }
    void ResetToolTip();

    // ---- Painting steps ----
    virtual void DrawButton(DRAWITEMSTRUCT* item);
    virtual void Layout(const RECT& item, RECT* image, RECT* text, RECT* focus) const;
    virtual HPALETTE SelectDrawingPalette(HDC dc);
    virtual void DrawFrame(HDC dc, const RECT& item, UINT itemState);
    virtual void DrawImage(HDC dc, const RECT& image, UINT itemState);
    virtual void DrawFaceText(HDC dc, const RECT& text, UINT itemState);
    virtual void DrawDropDownArrow(HDC dc, const RECT& strip, UINT itemState);
    virtual void DrawFocus(HDC dc, const RECT& focus);
    virtual void RestoreDrawingPalette(HDC dc, HPALETTE previous);

    // ---- Press ----
    // Called on every click: notifies BBN_DROPDOWN (then OnDropDown unless the parent
    // answered non-zero), advances the state, redraws, and notifies BBN_TOGGLE for toggles.
    virtual void OnPressed();
    virtual void OnDropDown() {}

protected:
    void PreSubclassWindow() override;
    bool OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) override;
    void OnMouseMove(UINT flags, POINT pt) override;
    void OnTimer(UINT_PTR id) override;
    void OnDestroy() override;
    // Ends hover tracking once the pointer has left the button.
    void CheckHover();
    LRESULT NotifyParent(UINT code) const;
    RECT DropDownStrip(const RECT& item) const;
    bool HasArrowStrip() const { return (style_ex_ & BBS_DROPDOWN) && !(style_ex_ & BBS_NODROPDOWNARROW); }

    HPALETTE palette_ = nullptr;  // the kit's drawing palette; none by default
    bool tracking_ = false;       // hover tracking runs

private:
    HFONT FaceFont() const;
    SIZE TextExtent(const std::string& text) const;

    DWORD style_ex_ = 0;
    DWORD state_ex_ = 0;
    HIMAGELIST images_ = nullptr;
    bool flat_ = false;
    bool hover_ = false;
    bool own_enable_ = false;
    bool own_enabled_ = true;
    std::string tip_text_;
    HWND tooltip_ = nullptr;
};

}  // namespace qvp::ext
QVP_EXPORT_END
