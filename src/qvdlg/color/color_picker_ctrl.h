// CQVColorPickerCtrl: a push button that shows a colour and opens the colour picker dialog
// (Q_DlgColor) when pressed. It remembers the view and display model the user last chose,
// can snap every colour it is given to the nearest entry of a snap palette (which the
// picker then offers as "Image Colors"), and falls back to the system colour dialog when
// the picker cannot be shown.
//
// In a dialog:
//     CQVColorPickerCtrl color_;                       // member
//     ExchangeControl(dx, 1234, color_);               // attach to the template's push button
//     color_.SetColor(QV_RGB(255, 0, 0));
//     color_.SetHelpCallback(help, help_data);         // passed on to the picker
// and in OnNotify: code kNotifyColorChanged (NMCOLORPICKER) carries the new colour; code
// 0x80D2 (the press, standard header) may be answered non-zero to keep the picker closed.
#pragma once

#include <cstdint>

#include "platform/core/messages.h"
#include "qvdlg/controls/qv_bitmap_button.h"
#include "qvdlg/qvdlg.h"

namespace qvdlg {

class CQVColorPickerCtrl : public CQVBitmapButton {
public:
    static const qvp::fw::RuntimeClass kClass;
    const qvp::fw::RuntimeClass* GetRuntimeClass() const override { return &kClass; }

    static constexpr qvp::UINT kNotifyColorChanged = 1;
    static constexpr QVCOLORREF kNoColor = 0xFFFFFFFFu;  // shows no swatch
    struct NMCOLORPICKER {
        qvp::NMHDR hdr;
        QVCOLORREF color;
    };
    // Every view, display model, both swatches and the name: what the picker is opened with.
    static constexpr uint32_t kPickerFlags = 0x1FFFEu;

    CQVColorPickerCtrl();
    ~CQVColorPickerCtrl() override;

    // Snaps the colour when a snap palette is set, stores it and, with `repaint`, redraws.
    void SetColor(QVCOLORREF color, bool repaint = true);
    QVCOLORREF GetColor() const { return color_; }

    // A snap palette with entries: copied, snapping on, the current colour snapped again and
    // kNotifyColorChanged sent. Otherwise a display palette: copied, snapping off. Neither:
    // snapping off. The caller keeps its palettes.
    void SetPalettes(qvp::HPALETTE snap, qvp::HPALETTE display);
    bool snapping() const { return snap_; }
    qvp::HPALETTE palette() const { return color_palette_; }

    void SetHelpCallback(QvHelpCallback callback, void* user_data);
    void SetContextHelp(bool on) { context_help_ = on; }
    // The view and display flags of the last OK in the picker (-1 before the first).
    int32_t last_view() const { return last_view_; }
    int32_t last_display() const { return last_display_; }
    // The record the picker is opened with (what a press hands to Q_DlgColor).
    QvColorParams PickerRecord() const;
    const qvp::RECT& swatch() const { return swatch_; }

    // ---- Drawing: the face, then the swatch in the content rectangle ----
    void Layout(const qvp::RECT& item, qvp::RECT* image, qvp::RECT* text, qvp::RECT* focus) const override;
    void DrawImage(qvp::HDC dc, const qvp::RECT& image, qvp::UINT itemState) override;
    qvp::HPALETTE SelectDrawingPalette(qvp::HDC dc) override;
    void RestoreDrawingPalette(qvp::HDC dc, qvp::HPALETTE previous) override;
    // Opens the picker (the press, once the parent let it).
    void OnDropDown() override;

protected:
    void PreSubclassWindow() override;
    int OnCreate(const qvp::CREATESTRUCT& cs) override;
    qvp::LRESULT WindowProc(qvp::UINT msg, qvp::WPARAM wp, qvp::LPARAM lp) override;

private:
    void SetUp();
    void NotifyColor();
    QVCOLORREF Snapped(QVCOLORREF color) const;
    void CopyPalette(qvp::HPALETTE from);

    QVCOLORREF color_ = kNoColor;
    qvp::HPALETTE color_palette_ = nullptr;  // the snap or display palette's copy (<= 256 entries)
    bool snap_ = false;
    int32_t last_view_ = -1, last_display_ = -1;
    QvHelpCallback help_ = nullptr;
    void* help_data_ = nullptr;
    bool context_help_ = false;
    qvp::RECT swatch_{0, 0, 0, 0};  // the swatch of the last drawing
};

}  // namespace qvdlg
