/*
 * Supplies the gamma dialog's record and the scripted edit of it. Fill must come before SetValue,
 * since it starts from a blank record and would wipe the value. Call passes the address of the
 * same record, so RecordText prints whatever it holds at that moment.
 */
#include "gamma_session.h"

#include <string>

#include "session_text.h"
#include "slider_session.h"

namespace qvdemo {

namespace {
constexpr int kRedCombo = 6204;  // the red gamma's value combo
}  // namespace

void GammaSession::Fill(QvBitmap* image)
{
    // Gammas at 1.0, channels not linked; the toolbar's preview buttons sit at 0x20/0x40 here.
    record_ = QvGammaParams{};
    record_.size = sizeof record_;
    record_.bitmap = image;
    record_.zoom = QVDLG_ZOOM_ACTUAL;
    record_.red = record_.green = record_.blue = 100;
    record_.all_channels = 0;
    record_.flags = QVDLG_FLAG_APPLY | QVDLG_FLAG_PREVIEWS | QVDLG_FLAG_ZOOM | 0x20u | 0x40u;
}

std::string GammaSession::RecordText() const
{
    return HeadLines(record_.size, record_.bitmap, record_.zoom) + FieldLine("red", record_.red) +
           FieldLine("green", record_.green) + FieldLine("blue", record_.blue) + FieldLine("linked", record_.all_channels) +
           FieldLine("flags", FlagsText(record_.flags) + " (0x20/0x40 are this dialog's preview buttons)");
}

// Adds steps to the script and leaves record_ alone, so the new red gamma can reach the record
// only through the dialog.
void GammaSession::ChangeSetting(qvp::automation::Script& script, int value) const
{
    TypeIntoCombo(script, kRedCombo, value);
}

std::unique_ptr<DialogSession> MakeGammaSession() { return std::make_unique<GammaSession>(); }

}  // namespace qvdemo
