// CQVLocalHistoDialog: the Local Histo Equalize dialog. The neighbourhood window (width,
// height), its extensions in x and y and a smoothing value are value combos whose ranges
// come from the host's image or its region (local_histo_limits.h); a drop-down list chooses
// the colour space. Width and height always stay above the smoothing value: raising smooth
// raises them (and their ranges' lower ends) with it. The operation is the library's local
// histogram equalisation; with flag bit 0 OK applies it to the host's bitmap and its code
// becomes the export's result.
//
// Record read-in: width 0 or less reads as 1; a height not above 0 and above smooth reads
// as 1; the extensions and smooth as they are; a colour space other than 1, 2, 4 reads as 1.
// A value outside its combo's range is pulled into it by the combo's spin when the dialog
// shows it, and the field takes the number shown.
#pragma once

#include <cstdint>

#include "platform/framework/control_objects.h"
#include "qvdlg/controls/value/value_combo.h"
#include "qvdlg/dialogs/local_histo/local_histo_limits.h"
#include "qvdlg/framework/processing_dialog.h"

namespace qvdlg {

class CQVLocalHistoDialog : public CQVProcessingDialog {
public:
    CQVLocalHistoDialog(qvp::UINT template_id, qvp::fw::WindowObject* parent, QvBitmap* host_bitmap,
                        int32_t help_id);

    int32_t ReadRecord(const void* record) override;
    int32_t WriteRecord(void* record) override;
    void LoadTexts() override;
    int32_t ApplyOperation(BitmapHolder& bitmap) override;

    const LocalHistoLimits& limits() const { return limits_; }
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    int32_t x_extension() const { return x_ext_; }
    int32_t y_extension() const { return y_ext_; }
    int32_t smooth() const { return smooth_; }
    int32_t color_space() const { return color_space_; }

protected:
    void DoDataExchange(qvp::fw::DataExchange& dx) override;
    bool OnInitDialog() override;
    bool OnCommand(qvp::WPARAM wp, qvp::LPARAM lp) override;
    bool OnNotify(qvp::WPARAM wp, qvp::LPARAM lp, qvp::LRESULT* result) override;

private:
    void FillColorSpaces();
    void OnSizeChanged(CQVValueCombo& combo, int32_t& field);
    void OnSmoothChanged();
    void OnColorSpaceChosen();

    LocalHistoLimits limits_;
    int32_t width_ = 1, height_ = 1, x_ext_ = 0, y_ext_ = 0, smooth_ = 0, color_space_ = 1;
    uint32_t record_flags_ = 0;
    CQVValueCombo width_combo_, height_combo_, x_ext_combo_, y_ext_combo_;
    CQVValueCombo smooth_combo_{0, 9, 0};
    qvp::fw::ButtonObject ok_, cancel_;
};

}  // namespace qvdlg
