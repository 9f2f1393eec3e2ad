// CQVIntensityDetectDialog: the Intensity Detect dialog. A low and a high intensity (0 .. 255,
// each a track bar beside an edit box) bound the band the operation detects; the channel
// list chooses the whole intensity (the band turns white, the rest black) or colour channels
// (each checked channel takes the "In" colour's value inside the band and the "Out" colour's
// outside). Low and high are independent: low above high is passed on as it is, and the
// operation then takes what lies outside high .. low.
//
// Record read-in: low or high outside 0 .. 255 reads as 0; a channel other than 0, 0x1,
// 0x10 and 0x100 reads as 0 (whole intensity); the colours as they are. Switching from whole
// intensity back to colour channels restores the bits of the boxes that are still checked.
// With flag bit 0 OK applies the operation to the host's bitmap and its code becomes the
// export's result.
#pragma once

#include <cstdint>

#include "platform/framework/control_objects.h"
#include "qvdlg/color/color_picker_ctrl.h"
#include "qvdlg/dialogs/intensity_detect/intensity_detect_ids.h"
#include "qvdlg/framework/processing_dialog.h"
#include "qvdlg/framework/slider_edit_pair.h"

namespace qvdlg {

class CQVIntensityDetectDialog : public CQVProcessingDialog {
public:
    CQVIntensityDetectDialog(qvp::UINT template_id, qvp::fw::WindowObject* parent, QvBitmap* host_bitmap,
                             int32_t help_id);

    int32_t ReadRecord(const void* record) override;
    int32_t WriteRecord(void* record) override;
    void LoadTexts() override;
    int32_t ApplyOperation(BitmapHolder& bitmap) override;

    int32_t low() const { return low_; }
    int32_t high() const { return high_; }
    int32_t channel() const { return channel_; }
    QVCOLORREF in_color() const { return in_color_; }
    QVCOLORREF out_color() const { return out_color_; }
    const CQVColorPickerCtrl& in_picker() const { return in_picker_; }
    const CQVColorPickerCtrl& out_picker() const { return out_picker_; }

protected:
    void DoDataExchange(qvp::fw::DataExchange& dx) override;
    bool OnInitDialog() override;
    bool OnCommand(qvp::WPARAM wp, qvp::LPARAM lp) override;
    bool OnNotify(qvp::WPARAM wp, qvp::LPARAM lp, qvp::LRESULT* result) override;
    void OnHScroll(qvp::UINT code, qvp::UINT pos, qvp::HWND bar) override;

private:
    void FillChannelList();
    void EnableColorControls(bool on);
    void SetPickerPalettes();
    void OnChannelBoxToggled(int index);
    void OnChannelModeChosen();
    void OnColorPicked(const CQVColorPickerCtrl& picker, QVCOLORREF& color);

    int32_t low_ = 0, high_ = 0, channel_ = 0;
    QVCOLORREF in_color_ = intensity_detect_ids::kDefaultIn, out_color_ = intensity_detect_ids::kDefaultOut;
    uint32_t record_flags_ = 0;
    bool setting_up_pickers_ = false;
    SliderEditPair low_pair_{intensity_detect_ids::kMinimum, intensity_detect_ids::kMaximum};
    SliderEditPair high_pair_{intensity_detect_ids::kMinimum, intensity_detect_ids::kMaximum};
    CQVColorPickerCtrl in_picker_, out_picker_;
    qvp::fw::ButtonObject ok_, cancel_;
};

}  // namespace qvdlg
