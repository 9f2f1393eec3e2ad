// CQVGammaDialog: the Gamma Adjustment dialog. One gamma per colour channel (gamma x 100,
// 10 .. 500) in three value combos, each with a calibration swatch (gamma_swatch.h), and an
// "All Channels" check box that links them: a linked change moves all three by the same
// amount, and is refused as a whole when any channel would leave 10 .. 500. Grey and 12-bit
// images, and records with flag 0x10, are always linked and show no check box. The
// operation is the gamma procedure of gamma_procedure.h; at OK (flag bit 0) it replaces the
// host's image, and a failure makes the export answer 0.
//
// Record flags: bits 0-3 as for every processing dialog; 0x10 linked; the preview-callback
// buttons are 0x20, 0x40, 0x80 here.
//
// A refused linked change leaves the typed number in its combo while the gammas stay (so
// that typing "120" is not broken at "12"); when the combo's editing finishes (it loses the
// focus) it shows its channel's gamma again. A linked change rewrites the other two combos
// only, so a number typed digit by digit ends where typing it at once would.
#pragma once

#include <cstdint>

#include "platform/framework/control_objects.h"
#include "qvdlg/controls/value/value_combo.h"
#include "qvdlg/dialogs/gamma/gamma_ids.h"
#include "qvdlg/dialogs/gamma/gamma_swatch.h"
#include "qvdlg/framework/processing_dialog.h"

namespace qvdlg {

class CQVGammaDialog : public CQVProcessingDialog {
public:
    CQVGammaDialog(qvp::UINT template_id, qvp::fw::WindowObject* parent, QvBitmap* host_bitmap, int32_t help_id);

    int32_t ReadRecord(const void* record) override;
    int32_t WriteRecord(void* record) override;
    void LoadTexts() override;
    int32_t ApplyOperation(BitmapHolder& bitmap) override;

    int32_t gamma(int channel) const { return gamma_[channel]; }  // 0 red, 1 green, 2 blue
    bool linked() const { return linked_ != 0; }
    const CQVGammaSwatch& swatch(int channel) const { return swatches_[channel]; }

protected:
    void DoDataExchange(qvp::fw::DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnNotify(qvp::WPARAM wp, qvp::LPARAM lp, qvp::LRESULT* result) override;

private:
    static bool InRange(int32_t v) { return v >= gamma_ids::kMinimum && v <= gamma_ids::kMaximum; }
    void OnGammaChanged(int channel);
    void ShowGammasSilently(int except = -1);  // all combos but `except`
    void Refresh();
    void LinkForGood();
    int ChannelOfCombo(qvp::HWND combo) const;

    int32_t gamma_[3] = {gamma_ids::kDefault, gamma_ids::kDefault, gamma_ids::kDefault};
    int linked_ = 0;
    uint32_t record_flags_ = 0;
    int32_t processing_result_ = 1;
    bool initialising_ = false;
    CQVValueCombo combos_[3] = {{gamma_ids::kMinimum, gamma_ids::kMaximum, gamma_ids::kMinimum},
                                {gamma_ids::kMinimum, gamma_ids::kMaximum, gamma_ids::kMinimum},
                                {gamma_ids::kMinimum, gamma_ids::kMaximum, gamma_ids::kMinimum}};
    CQVGammaSwatch swatches_[3];
    qvp::fw::ButtonObject ok_, cancel_;
};

}  // namespace qvdlg
