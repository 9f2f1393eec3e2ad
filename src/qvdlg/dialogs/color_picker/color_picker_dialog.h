// CQVColorPickerDialog: the colour picker (template 3300, Q_DlgColor). The user picks one
// colour in any of the seven colour model views, switched in place, or from the colours of
// an image palette ("Image Colors"); the colour is shown as numbers in one display model
// (value fields that can be typed into), as old and new swatches and by name.
//
// The record (QvColorParams) says what is offered: views and display models by flag bits,
// the swatches and the name. A view or display model the flags do not offer falls back to
// the first one offered; OK hands back the colour, the view (-1 for the image colours) and
// the display model as flags. Cancel leaves the record as it was.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "qvdlg/color/color_model_view.h"
#include "qvdlg/controls/qv_bitmap_button.h"
#include "qvdlg/controls/value/value_combo.h"
#include "qvdlg/framework/base_dialog.h"
#include "qvdlg/palette/color_list_ctrl.h"

namespace qvdlg {

// Menu 3302 with the kernel's texts, the views the flags do not offer removed (with the
// separator under the hue entry when that goes or stands alone) and `current_kind` checked.
// The caller destroys it; its popup is submenu 0.
qvp::HMENU MakeViewMenu(uint32_t flags, int current_kind);

class CQVColorPickerDialog : public CQVBaseDialog {
public:
    static constexpr int32_t kHelpId = 54;
    static constexpr int kFirstViewId = 5000;  // hue 5000, brightness 5001, wheel 5002, RGB 5003,
                                               // CMYK 5004, CMY 5005, Lab 5006

    explicit CQVColorPickerDialog(qvp::fw::WindowObject* parent);
    ~CQVColorPickerDialog() override;

    int32_t ReadRecord(const void* record) override;
    int32_t WriteRecord(void* record) override;
    void LoadTexts() override;

    // ---- State, for the owner and tests ----
    int current_kind() const { return kind_; }
    int current_display() const { return display_; }
    CQVColorModelView* view(int kind) const;
    CQVColorListCtrl& image_list() { return list_; }
    // The colour now chosen: the current view's, or the list's first selected (black if none).
    QVCOLORREF CurrentColor() const;
    // Switches the view in place (kinds 1-7) and the display model (1-5, 7), as the menus do.
    void SwitchView(int kind);
    void SwitchDisplay(int model);

protected:
    void DoDataExchange(qvp::fw::DataExchange& dx) override;
    bool OnInitDialog() override;
    bool OnCommand(qvp::WPARAM wp, qvp::LPARAM lp) override;
    bool OnNotify(qvp::WPARAM wp, qvp::LPARAM lp, qvp::LRESULT* result) override;
    void OnDrawItem(int id, qvp::DRAWITEMSTRUCT* item) override;
    void OnRButtonUp(qvp::UINT flags, qvp::POINT pt) override;

private:
    bool Offers(uint32_t bit) const { return (flags_ & bit) != 0; }
    bool HasImageList() const { return image_palette_ != nullptr; }
    void FillDisplayCombo();
    void LayOutOptionalControls();
    void CentreButtonsWithoutHelp();
    void ApplyDisplayModel();         // ranges, captions, the fourth field, values
    void ShowValuesFromColor();       // the current colour into the fields
    void TakeColorFromFields();       // the fields into the current view
    void RepaintNewSwatch();
    void ShowName(QVCOLORREF color);
    void ShowContextMenu(qvp::POINT screen, bool with_views);
    void ShowViewMenu();
    void PaintSwatch(const qvp::DRAWITEMSTRUCT& item, QVCOLORREF color) const;
    std::array<int, 4> FieldValues() const;
    void SetFieldsSilently(const std::array<int, 4>& values);

    std::array<std::unique_ptr<CQVColorModelView>, 8> views_;  // by kind, 0 unused
    std::array<CQVValueCombo, 4> fields_;
    CQVBitmapButton view_button_;
    CQVColorListCtrl list_;
    qvp::HPALETTE image_palette_ = nullptr;  // the dialog's own copy of the record's palette
    QVCOLORREF old_color_ = 0, initial_color_ = 0;
    uint32_t flags_ = 0;
    int32_t display_flag_ = 0;
    int kind_ = 1, display_ = 1;
    bool applied_ = false;
    QvStatusCallback saved_callback_ = nullptr;
    void* saved_user_data_ = nullptr;
};

}  // namespace qvdlg
