/*
 * Reads a palette file into a PaletteObject and tells the user when that fails. The file is
 * decoded to 32-bit colours, these become palette entries, and only then is the palette filled, so
 * a file refused while reading or decoding has not touched it.
 */
#include "qvdlg/dialogs/color_res/palette_file_reader.h"

#include <cstdint>
#include <vector>

#include "platform/msgbox/message_box.h"
#include "qvdlg/dialogs/color_res/color_res_options.h"
#include "qvdlg/framework/kernel_texts.h"
#include "qvdlg/palette/palette_file.h"
#include "qvdlg/palette/palette_file_format.h"

namespace qvdlg::color_res {

namespace {

// Returns false in every case, so that a caller can show the message and fail in one statement.
bool Refuse(qvp::HWND owner, const std::string& text)
{
    qvp::MessageBox(owner, text.c_str(), KernelText(kFileCaptionString).c_str(), qvp::MB_OK | qvp::MB_ICONHAND);
    return false;
}

}  // namespace

bool ReadPaletteFileInto(qvp::HWND owner, const std::string& path, PaletteObject& palette)
{
    std::vector<uint32_t> colors;
    try {
        qvp::File file(path, qvp::File::modeRead | qvp::File::shareDenyNone);
        if (palette::ReadAndDecodePalette(file, colors).status != palette::PaletteDecodeStatus::ok || colors.empty())
            return Refuse(owner, KernelText(kNotPaletteFileString));
    } catch (const qvp::FileException& e) {
        return Refuse(owner, palette::FileErrorDescription(e));
    }
    std::vector<qvp::PALETTEENTRY> entries;
    entries.reserve(colors.size());
    // The casts keep the lowest byte after each shift: 0x00FF8040 gives red 0x40, green 0x80 and
    // blue 0xFF.
    for (uint32_t c : colors)
        entries.push_back({static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c >> 16), 0});
    if (!palette.Fill(entries))
        return Refuse(owner, KernelText(kNotPaletteFileString));
    return true;
}

}  // namespace qvdlg::color_res
