// CQVSingleSliderDialog: the Solarize, Posterize, Brightness, Contrast, Hue, Saturation
// and HistoContrast dialogs. One integer is set with a track bar or typed into an edit box;
// every change recomputes the After preview with the member's operation, and OK hands the
// value back in the 28-byte slider record (and, with record flag bit 0, applies the
// operation to the host's bitmap; its code becomes the export's result).
//
// The member (slider_members.h) is chosen by the template ID the export constructs with.
// The live switch is off while the dialog writes into the edit box itself, so that its own
// EN_CHANGE does not count as typing.
#pragma once

#include <cstdint>

#include "platform/framework/control_objects.h"
#include "qvdlg/controls/value/edit_ctrl.h"
#include "qvdlg/dialogs/single_slider/slider_members.h"
#include "qvdlg/framework/processing_dialog.h"

namespace qvdlg {

class CQVSingleSliderDialog : public CQVProcessingDialog {
public:
    // `template_id` must be one of kSliderMembers' templates.
    CQVSingleSliderDialog(qvp::UINT template_id, qvp::fw::WindowObject* parent, QvBitmap* host_bitmap,
                          int32_t help_id);

    int32_t ReadRecord(const void* record) override;
    int32_t WriteRecord(void* record) override;
    void LoadTexts() override;
    // The member's operation on `bitmap` with the value: the library's code, 1 for success.
    int32_t ApplyOperation(BitmapHolder& bitmap) override;

    const SliderMember& member() const { return member_; }
    int32_t value() const { return value_; }

protected:
    void DoDataExchange(qvp::fw::DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(qvp::WPARAM wp, qvp::LPARAM lp) override;
    bool OnNotify(qvp::WPARAM wp, qvp::LPARAM lp, qvp::LRESULT* result) override;
    void OnHScroll(qvp::UINT code, qvp::UINT pos, qvp::HWND bar) override;

private:
    void OnEditChanged();
    void OnEditLostFocus();
    void ShowValueInEdit(int32_t v);
    int32_t TrackBarPosition() const;
    void SetTrackBarPosition(int32_t v) const;

    const SliderMember& member_;
    QvBitmap* host_ = nullptr;  // the host's bitmap when it holds an image; never freed here
    int32_t value_ = 0;
    uint32_t record_flags_ = 0;
    int32_t processing_result_ = 1;  // the operation's code on the host's bitmap at OK
    bool live_ = true;
    CQVEditCtrl edit_;
    qvp::fw::WindowObject trackbar_;
    qvp::fw::ButtonObject ok_, cancel_;
};

}  // namespace qvdlg
