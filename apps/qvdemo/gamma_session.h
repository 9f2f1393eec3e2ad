// Host code for the Gamma Adjustment dialog: three gammas and the "All Channels" box.
#pragma once

#include "dialog_table.h"
#include "qvdlg/qvdlg.h"

namespace qvdemo {

class GammaSession : public DialogSession {
public:
    void Fill(QvBitmap* image) override;
    void SetValue(int value) override { record_.red = value; }  // the red gamma (x 100)
    int32_t Call(QVHWND parent) override { return Q_DlgGammaAdjustment(parent, &record_); }
    std::string RecordText() const override;
    // Types the value into the red gamma's box.
    void ChangeSetting(qvp::automation::Script& script, int value) const override;

private:
    QvGammaParams record_{};
};

std::unique_ptr<DialogSession> MakeGammaSession();

}  // namespace qvdemo
