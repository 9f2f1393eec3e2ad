// Host code for the Local Histo Equalize dialog: window, extensions, smoothing, colour space.
#pragma once

#include "dialog_table.h"
#include "qvdlg/qvdlg.h"

namespace qvdemo {

class LocalHistoSession : public DialogSession {
public:
    void Fill(QvBitmap* image) override;
    void SetValue(int value) override { record_.width = value; }  // the window width
    int32_t Call(QVHWND parent) override { return Q_DlgLocalHistoEqualize(parent, &record_); }
    std::string RecordText() const override;
    // Types the value into the width's box.
    void ChangeSetting(qvp::automation::Script& script, int value) const override;

private:
    QvLocalHistoParams record_{};
};

std::unique_ptr<DialogSession> MakeLocalHistoSession();

}  // namespace qvdemo
