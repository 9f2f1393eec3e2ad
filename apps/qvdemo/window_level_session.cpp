/*
 * Prepares the window-level record from the depth and sign of the image, and scripts a
 * right-button drag that changes the window. Fill works out the value range first, because
 * SetValue places the window around the middle of that range. The record holds only a pointer to
 * the lookup table, whose storage belongs to the session, so the session must outlive the dialog
 * call.
 */
#include "window_level_session.h"

#include <cstdio>
#include <string>

#include "qvplatform/qvp_automation.h"
#include "qvtoolkit/qvkernel.h"
#include "slider_session.h"

namespace qvdemo {

namespace {
constexpr int kViewerId = 13119;
}  // namespace

void WindowLevelSession::Fill(QvBitmap* image)
{
    // Only 12- and 16-bit images decide the range themselves; a null image or another depth falls
    // back to unsigned 16 bits.
    const bool deep = image && (image->bits_per_pixel == 12 || image->bits_per_pixel == 16);
    const int bits = deep ? image->bits_per_pixel : 16;
    const bool is_signed = deep && (image->flags & QV_FLAG_SIGNED);
    // One entry for each possible value, 4096 for 12 bits. The size must be settled before the
    // record takes the data pointer below, since growing the vector later could move its storage.
    table_.assign(size_t{1} << bits, 0);
    // For 12 bits the range is -2048 to 2047 when signed and 0 to 4095 when not.
    minimum_ = is_signed ? -(1 << (bits - 1)) : 0;
    maximum_ = is_signed ? (1 << (bits - 1)) - 1 : (1 << bits) - 1;
    record_ = QvWindowLevelParams{};
    record_.size = sizeof record_;
    record_.bitmap = image;
    record_.zoom = QVDLG_ZOOM_ACTUAL;
    record_.table = table_.data();
    record_.table_length = static_cast<uint32_t>(table_.size());
    record_.low_bit = 0;
    record_.high_bit = -1;  // the bitmap's bits per pixel - 1
    record_.start_color = 0x000000;
    record_.end_color = 0xFFFFFF;
    record_.mode = 0x10 | 1;  // linear, values outside the window clamped to the end colours
    record_.flags = QVDLG_FLAG_APPLY | QVDLG_FLAG_PREVIEWS | QVDLG_FLAG_ZOOM | 0x10u;
    // The starting window spans a third of the range. Unsigned 12 bits give a width of 1365, a
    // centre of 2047 and levels 1365 to 2729.
    SetValue((maximum_ - minimum_) / 3);
}

void WindowLevelSession::SetValue(int value)
{
    const int32_t centre = minimum_ + (maximum_ - minimum_) / 2;
    // Halving drops the remainder, so an odd width ends up one level narrower: 1365 puts 682 on
    // either side.
    record_.low_level = centre - value / 2;
    record_.high_level = centre + value / 2;
}

std::string WindowLevelSession::RecordText() const
{
    std::string s;
    s += "size         " + std::to_string(record_.size) + "\n";
    s += "bitmap       " + BitmapText(record_.bitmap) + "\n";
    s += "zoom         " + std::to_string(record_.zoom) + "\n";
    s += "table length " + std::to_string(record_.table_length) + "\n";
    s += "bits         " + std::to_string(record_.low_bit) + " .. " + std::to_string(record_.high_bit) + "\n";
    s += "levels       " + std::to_string(record_.low_level) + " .. " + std::to_string(record_.high_level) + "\n";
    s += "colours      " + std::to_string(record_.start_color) + " -> " + std::to_string(record_.end_color) + "\n";
    s += "factor       " + std::to_string(record_.factor) + "\n";
    // std::to_string writes decimal only, so a small lambda formats the mode as hex.
    s += "mode         0x" + [](uint32_t m) {
        char b[16];
        std::snprintf(b, sizeof b, "%02X", m);
        return std::string(b);
    }(record_.mode) + " (carve mode, range choice)\n";
    s += "flags        " + FlagsText(record_.flags) + "\n";
    return s;
}

void WindowLevelSession::ChangeSetting(qvp::automation::Script& script, int value) const
{
    namespace qa = qvp::automation;
    const int x = 300, y = 200;
    script.press(qa::Target(kViewerId).at(x, y), qa::Button::Right);
    // Four moves make the drag gradual, with half as much travel upward as to the left. For 60 the
    // pointer passes (285, 193), (270, 185), (255, 178) and (240, 170), and the release repeats
    // the last point.
    for (int step = 1; step <= 4; ++step)
        script.move(qa::Target(kViewerId).at(x - value * step / 4, y - value * step / 8));
    script.release(qa::Target(kViewerId).at(x - value, y - value / 2), qa::Button::Right);
}

std::unique_ptr<DialogSession> MakeWindowLevelSession() { return std::make_unique<WindowLevelSession>(); }

}  // namespace qvdemo
