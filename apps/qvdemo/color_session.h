// Host code for the colour picker: its record, and the gallery's user who picks a colour
// in every view in turn (chosen from the view menu, as a user would).
#pragma once

#include <string>

#include "dialog_table.h"
#include "qvdlg/qvdlg.h"

namespace qvdemo {

class ColorSession : public DialogSession {
public:
    void Fill(QvBitmap* image) override;
    void SetValue(int value) override { record_.color = static_cast<QVCOLORREF>(value) & 0x00FFFFFFu; }
    int32_t Call(QVHWND parent) override { return Q_DlgColor(parent, &record_); }
    std::string RecordText() const override;
    void ChangeSetting(qvp::automation::Script& script, int value) const override;
    void AddGalleryShots(qvp::automation::Script& script, const std::string& base) const override;

private:
    QvColorParams record_{};
};

std::unique_ptr<DialogSession> MakeColorSession();

}  // namespace qvdemo
