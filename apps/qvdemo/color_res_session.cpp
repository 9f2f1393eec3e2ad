/*
 * Runs the colour depth dialog on a record that offers every option, and releases the palette the
 * dialog may leave in it. A setting packs two choices into one number, bits times 100 plus a
 * dithering index, and SetValue, ChangeSetting and GallerySettings all depend on that packing. The
 * scripted user works the lists by key presses, so positions in the tables here must agree with
 * the order of the dialog's lists.
 */
#include "color_res_session.h"

#include <array>
#include <cstdio>
#include <string>

#include "platform/gdi/objects.h"
#include "qvplatform/qvp_automation.h"
#include "slider_session.h"

namespace qvdemo {

namespace {

// The dialog's list IDs and what this host offers: every item of the options mask.
constexpr int kBitsList = 3501, kDitherList = 3502, kPaletteList = 3503;
// The list positions used below hold only while every item is offered; leaving one out would shift
// those after it.
constexpr uint32_t kAllOptions = 0x3FFFFFFF;
constexpr uint32_t kShowByteOrder = 0x10, kShowFileButton = 0x20;
constexpr uint32_t kLivePreview = 0x40, kSendPreview = 0x80;  // this dialog's toolbar bits
constexpr int kVirtualKeyReturn = 0x0D, kVirtualKeyHome = 0x24, kVirtualKeyDown = 0x28;

// The bits-per-pixel list with every item offered: 1 … 8, then 12, 16, 24, 32, 48, 64.
int BitsIndex(int bits)
{
    // The position is the list index: 4 bits gives 3, 12 gives 8 and 24 gives 10. A depth not in
    // the table falls back to 7, the entry for 8 bits.
    constexpr std::array<int, 14> kBits{1, 2, 3, 4, 5, 6, 7, 8, 12, 16, 24, 32, 48, 64};
    for (size_t i = 0; i < kBits.size(); ++i)
        if (kBits[i] == bits)
            return static_cast<int>(i);
    return 7;
}
constexpr int kOptimisedPaletteIndex = 1;  // after "Fixed Palette"

// The position is also the dithering index in a setting, so 804 stands for 8 bits with "sierra".
// The order must not change on its own.
constexpr std::array<const char*, 9> kDitherNames{"none",   "floyd-steinberg", "stucki",  "burkes",   "sierra",
                                                  "stevenson-arce", "jarvis", "ordered", "clustered"};

// Opens a list and moves to its item `index` with the keys, as a keyboard user does.
void ChooseIndex(qvp::automation::Script& script, int list, int index)
{
    // Home gives a known starting point whatever was selected before; index 0 then needs no Down
    // at all.
    script.click(list).key(kVirtualKeyHome);
    for (int i = 0; i < index; ++i)
        script.key(kVirtualKeyDown);
    script.key(kVirtualKeyReturn);
}

}  // namespace

std::unique_ptr<DialogSession> MakeColorResSession() { return std::make_unique<ColorResSession>(); }

ColorResSession::~ColorResSession()
{
    if (record_.palette)
        qvp::DeleteObject(record_.palette);  // palettes are the windowing layer's objects
}

void ColorResSession::Fill(QvBitmap* image)
{
    record_ = QvColorResParams{};
    record_.size = sizeof record_;
    record_.bitmap = image;
    record_.zoom = QVDLG_ZOOM_ACTUAL;
    record_.bits_per_pixel = 0;  // none: the dialog starts at the image's own depth
    record_.flags = QVDLG_FLAG_APPLY | QVDLG_FLAG_PREVIEWS | QVDLG_FLAG_ZOOM | kShowByteOrder | kShowFileButton |
                    kLivePreview | kSendPreview;
    record_.options = kAllOptions;
}

// 401 becomes 4 and 2400 becomes 24, while a plain 24 is kept as it is.
void ColorResSession::SetValue(int value) { record_.bits_per_pixel = value >= 100 ? value / 100 : value; }

std::string ColorResSession::RecordText() const
{
    // One buffer serves three numbers, so each is appended to the text before the next is printed.
    char hex[32];
    std::string s;
    s += "size      " + std::to_string(record_.size) + "\n";
    s += "bitmap    " + BitmapText(record_.bitmap) + "\n";
    s += "zoom      " + std::to_string(record_.zoom) + "\n";
    s += "bits      " + std::to_string(record_.bits_per_pixel) + "\n";
    std::snprintf(hex, sizeof hex, "0x%X", record_.conversion_flags);
    s += std::string("convert   ") + hex + "\n";
    s += std::string("palette   ") + (record_.palette ? "a palette (the host's)" : "none") + "\n";
    std::snprintf(hex, sizeof hex, "0x%X", record_.flags);
    s += std::string("flags     ") + hex + "\n";
    std::snprintf(hex, sizeof hex, "0x%X", record_.options);
    s += std::string("options   ") + hex + "\n";
    return s;
}

void ColorResSession::ChangeSetting(qvp::automation::Script& script, int value) const
{
    // Needs the packed form: 401 splits into 4 bits and index 1. Unlike SetValue, it does not
    // accept a bare depth such as 24, which would split into 0 bits and index 24.
    const int bits = value / 100, dither = value % 100;
    ChooseIndex(script, kBitsList, BitsIndex(bits));
    // Above 8 bits, the palette and dithering lists are left alone.
    if (bits > 8)
        return;
    ChooseIndex(script, kPaletteList, kOptimisedPaletteIndex);
    ChooseIndex(script, kDitherList, dither);
}

std::vector<GallerySetting> ColorResSession::GallerySettings(int sample_bits, int gallery_value) const
{
    if (sample_bits != 24)
        return DialogSession::GallerySettings(sample_bits, gallery_value);
    std::vector<GallerySetting> out;
    // Three depths with nine ditherings give 27 settings, from 100 to 808. The entry for 401 gets
    // the suffix "-4bpp-floyd-steinberg".
    for (int bits : {1, 4, 8})
        for (int d = 0; d < static_cast<int>(kDitherNames.size()); ++d) {
            const std::string b = std::to_string(bits) + "bpp";
            out.push_back({"-" + b + "-" + kDitherNames[static_cast<size_t>(d)],
                           ", " + std::to_string(bits) + " bits, " + kDitherNames[static_cast<size_t>(d)],
                           bits * 100 + d});
        }
    return out;
}

}  // namespace qvdemo
