// Host code for the GrayScale and Colored Gray dialogs: colour weights in thousandths
// (and, for Colored Gray, three grey weights).
#pragma once

#include "dialog_table.h"
#include "qvdlg/qvdlg.h"

namespace qvdemo {

class GrayScaleSession : public DialogSession {
public:
    void Fill(QvBitmap* image) override;
    void SetValue(int value) override;  // the red weight; green takes what keeps the sum at 1000
    int32_t Call(QVHWND parent) override { return Q_DlgGrayScale(parent, &record_); }
    std::string RecordText() const override;
    // Drags the first thumb (red | green) to the value.
    void ChangeSetting(qvp::automation::Script& script, int value) const override;

private:
    QvGrayScaleParams record_{};
};

class ColoredGraySession : public DialogSession {
public:
    void Fill(QvBitmap* image) override;
    void SetValue(int value) override { record_.gray_red = value; }
    int32_t Call(QVHWND parent) override { return Q_DlgColoredGray(parent, &record_); }
    std::string RecordText() const override;
    // Types the value into the grey red weight's box.
    void ChangeSetting(qvp::automation::Script& script, int value) const override;

private:
    QvColoredGrayParams record_{};
};

std::unique_ptr<DialogSession> MakeGrayScaleSession();
std::unique_ptr<DialogSession> MakeColoredGraySession();

}  // namespace qvdemo
