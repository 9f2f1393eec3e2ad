// Host code for the Customize Palette dialog: every button and readout, OK/Cancel mode. The
// gallery's user adds a few cells of the standard palette, sorts them by RGB and saves them
// with Save As; the record text then reads the saved file back beside the result palette.
#pragma once

#include <string>

#include "dialog_table.h"
#include "qvdlg/qvdlg.h"

namespace qvdemo {

class PaletteSession : public DialogSession {
public:
    ~PaletteSession() override;
    void Fill(QvBitmap* image) override;
    void SetValue(int value) override { cells_ = value; }  // how many cells the user adds
    int32_t Call(QVHWND parent) override { return Q_DlgCustomizePalette(parent, &record_); }
    std::string RecordText() const override;
    void ChangeSetting(qvp::automation::Script& script, int value) const override;

private:
    QvCustomizePaletteParams record_{};
    int cells_ = 6;
    std::string saved_path_;  // where the user's Save As writes
};

std::unique_ptr<DialogSession> MakePaletteSession();

}  // namespace qvdemo
