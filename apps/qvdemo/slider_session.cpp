/*
 * Keeps one slider record through a dialog run: it is filled with defaults, handed to the dialog
 * by pointer and turned into text. Fill clears the whole record, so a starting value set through
 * SetValue has to come after it. RecordText reads the same record that Call passes on, so it shows
 * the fields as they stand at that moment. The two text helpers at the end hold no state, and
 * other sessions use them for their own records.
 */
#include "slider_session.h"

#include <cstdio>
#include <string>

#include "qvplatform/qvp_automation.h"

namespace qvdemo {

namespace {
constexpr int kVirtualKeyA = 'A';
}

void SliderSession::Fill(QvBitmap* image)
{
    // What a host sets: the exact record size, its own bitmap, actual-size zoom, the
    // starting value, and every feature the dialog offers (Before/After previews, zoom,
    // the preview-callback buttons), applying the result on OK.
    record_ = QvSliderParams{};
    record_.size = sizeof record_;
    record_.bitmap = image;
    record_.zoom = QVDLG_ZOOM_ACTUAL;
    record_.value = 0;
    record_.flags = QVDLG_FLAG_APPLY | QVDLG_FLAG_PREVIEWS | QVDLG_FLAG_ZOOM | QVDLG_FLAG_LIVE_PREVIEW |
                    QVDLG_FLAG_SEND_PREVIEW;
    record_.help = nullptr;
    record_.help_data = nullptr;
}

std::string SliderSession::RecordText() const
{
    std::string s;
    s += "size      " + std::to_string(record_.size) + "\n";
    s += "bitmap    " + BitmapText(record_.bitmap) + "\n";
    // Only the two named zoom modes get a suffix; another value is shown as the bare number.
    s += "zoom      " + std::to_string(record_.zoom) +
         (record_.zoom == QVDLG_ZOOM_FIT ? " (fit)" : record_.zoom == QVDLG_ZOOM_ACTUAL ? " (actual size)" : "") +
         "\n";
    s += "value     " + std::to_string(record_.value) + "\n";
    s += "flags     " + FlagsText(record_.flags) + "\n";
    s += std::string("help      ") + (record_.help ? "set" : "none") + "\n";
    return s;
}

void SliderSession::ChangeSetting(qvp::automation::Script& script, int value) const
{
    namespace qa = qvp::automation;
    // The click puts the focus in the edit and Ctrl+A selects its content, so the new number
    // replaces the old one.
    script.click(edit_id_).key(kVirtualKeyA, qa::kCtrl).typeText(std::to_string(value));
}

std::string FlagsText(uint32_t flags)
{
    static const struct {
        uint32_t bit;
        const char* name;
    } kNames[] = {
        {QVDLG_FLAG_APPLY, "apply"},           {QVDLG_FLAG_CONTEXT_HELP, "context help"},
        {QVDLG_FLAG_PREVIEWS, "previews"},     {QVDLG_FLAG_ZOOM, "zoom"},
        {QVDLG_FLAG_LIVE_PREVIEW, "live preview"}, {QVDLG_FLAG_SEND_PREVIEW, "send preview"},
        {QVDLG_FLAG_SEND_ORIGINAL, "send original"},
    };
    char hex[16];
    // The hex form shows the complete value, so a bit without an entry in kNames can still be
    // seen.
    std::snprintf(hex, sizeof hex, "0x%02X", flags);
    std::string s = hex;
    // The separator also records progress: it opens the bracket for the first name and turns into
    // a comma afterwards. Apply and zoom together give " (apply, zoom)" after the number.
    const char* sep = " (";
    for (const auto& n : kNames)
        if (flags & n.bit) {
            s += sep;
            s += n.name;
            sep = ", ";
        }
    // A comma here means at least one name was written, so there is a bracket to close; with no
    // known bit set the text is the number alone.
    if (*sep == ',')
        s += ")";
    return s;
}

std::string BitmapText(const QvBitmap* bitmap)
{
    if (!bitmap)
        return "none";
    std::string s = "host image, " + std::to_string(bitmap->width) + " x " + std::to_string(bitmap->height) + ", " +
                    std::to_string(bitmap->bits_per_pixel) + " bits";
    if (bitmap->order == QV_ORDER_GRAY)
        s += " grey";
    return s;
}

}  // namespace qvdemo
