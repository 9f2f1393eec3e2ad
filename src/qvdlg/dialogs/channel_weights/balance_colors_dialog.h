// CQVBalanceColorsDialog: the Balance Colors dialog. Nine percentages (0 .. 100) in value
// combos, three for each output channel's weight record (the share of the input's red,
// green and blue). The dialog keeps them as doubles: a record's factor x 100, or 0 outside
// 0 .. 100. The combos show whole numbers; at initialisation a combo that changes from 0
// reports its whole number, which becomes the percentage, so an untouched 0.333 goes back
// as 0.33, while a percentage below 1 (the combo stays at 0, nothing is reported) keeps its
// fraction: 0.004 goes back as 0.004. The operation is the library's channel mixer with
// the percentages x 0.01.
#pragma once

#include <cstdint>

#include "platform/framework/control_objects.h"
#include "qvdlg/controls/value/value_combo.h"
#include "qvdlg/dialogs/channel_weights/channel_weight_ids.h"
#include "qvdlg/framework/processing_dialog.h"

namespace qvdlg {

class CQVBalanceColorsDialog : public CQVProcessingDialog {
public:
    CQVBalanceColorsDialog(qvp::UINT template_id, qvp::fw::WindowObject* parent, QvBitmap* host_bitmap,
                           int32_t help_id);

    int32_t ReadRecord(const void* record) override;
    int32_t WriteRecord(void* record) override;
    void LoadTexts() override;
    int32_t ApplyOperation(BitmapHolder& bitmap) override;

    // The percentage of input channel `in` in output channel `out` (0 red, 1 green, 2 blue).
    double percentage(int out, int in) const { return percent_[out][in]; }

protected:
    void DoDataExchange(qvp::fw::DataExchange& dx) override;
    bool OnInitDialog() override;
    bool OnNotify(qvp::WPARAM wp, qvp::LPARAM lp, qvp::LRESULT* result) override;

private:
    QvChannelWeights WeightsOf(int out) const;

    double percent_[3][3] = {};
    uint32_t record_flags_ = 0;
    bool initialising_ = false;
    CQVValueCombo combos_[3][3] = {
        {{0, 100, 0}, {0, 100, 0}, {0, 100, 0}},
        {{0, 100, 0}, {0, 100, 0}, {0, 100, 0}},
        {{0, 100, 0}, {0, 100, 0}, {0, 100, 0}},
    };
    qvp::fw::ButtonObject ok_, cancel_;
};

}  // namespace qvdlg
