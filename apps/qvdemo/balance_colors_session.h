// Host code for the Balance Colors dialog: three weight records of three factors each.
#pragma once

#include "dialog_table.h"
#include "qvdlg/qvdlg.h"

namespace qvdemo {

class BalanceColorsSession : public DialogSession {
public:
    void Fill(QvBitmap* image) override;
    void SetValue(int value) override { record_.red.red = value * 0.01; }  // red's share of red, percent
    int32_t Call(QVHWND parent) override { return Q_DlgBalanceColors(parent, &record_); }
    std::string RecordText() const override;
    // Types the value into the red weights' red box.
    void ChangeSetting(qvp::automation::Script& script, int value) const override;

private:
    QvBalanceColorsParams record_{};
};

std::unique_ptr<DialogSession> MakeBalanceColorsSession();

}  // namespace qvdemo
