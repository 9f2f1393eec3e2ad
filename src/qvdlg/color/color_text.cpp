/*
 * Builds the text forms of colours from fixed and replaceable formats. FormatReadouts fetches
 * captions or formats from the kernel by number and sends each format through FormatIntegers,
 * which walks the text once, passes one integer conversion at a time to snprintf and copies the
 * rest. CellTipText uses a format of its own.
 */
#include "qvdlg/color/color_text.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

#include "qvdlg/framework/kernel_texts.h"

namespace qvdlg::color {

std::string CellTipText(QVCOLORREF color)
{
    char text[40];
    std::snprintf(text, sizeof text, "RGB: %d, %d, %d", static_cast<int>(color & 0xFF),
                  static_cast<int>((color >> 8) & 0xFF), static_cast<int>((color >> 16) & 0xFF));
    return text;
}

std::string FormatIntegers(const std::string& format, std::initializer_list<int32_t> args)
{
    const std::vector<int32_t> values(args);
    size_t next = 0;
    std::string out;
    for (size_t i = 0; i < format.size();) {
        if (format[i] != '%') {
            out += format[i++];
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            out += '%';
            i += 2;
            continue;
        }
        // %[flags][width][.precision]conversion, with small widths only.
        size_t j = i + 1;
        while (j < format.size() && std::strchr("-+ 0#", format[j]) && format[j] != '\0') ++j;
        // Two digits at most are taken for the width, so in "%123d" the 3 stands where the
        // conversion letter is expected; the sequence is then copied as text and uses no argument.
        size_t digits = 0;
        while (j < format.size() && std::isdigit(static_cast<unsigned char>(format[j])) && digits < 2) ++j, ++digits;
        if (j < format.size() && format[j] == '.') {
            ++j;
            digits = 0;
            while (j < format.size() && std::isdigit(static_cast<unsigned char>(format[j])) && digits < 2) ++j, ++digits;
        }
        // strchr also matches the terminating null of its list, so a null character in the format
        // has to be excluded separately.
        const bool integer = j < format.size() && std::strchr("diuxX", format[j]) && format[j] != '\0';
        if (!integer || next >= values.size()) {
            out += format[i++];  // not ours to interpret: copied as text
            continue;
        }
        const std::string conversion = format.substr(i, j + 1 - i);
        // A width of 99 needs more than this buffer; snprintf then cuts the piece to 63
        // characters.
        char piece[64];
        std::snprintf(piece, sizeof piece, conversion.c_str(), values[next++]);
        out += piece;
        i = j + 1;
    }
    return out;
}

PaletteReadouts FormatReadouts(std::optional<QVCOLORREF> color, int32_t index)
{
    if (!color)
        return {KernelText(readout::kRgbCaption), KernelText(readout::kHtmlCaption),
                KernelText(readout::kIndexCaption)};
    const int32_t r = static_cast<int32_t>(*color & 0xFF), g = static_cast<int32_t>((*color >> 8) & 0xFF),
                  b = static_cast<int32_t>((*color >> 16) & 0xFF);
    return {FormatIntegers(KernelText(readout::kRgbFormat), {r, g, b}),
            FormatIntegers(KernelText(readout::kHtmlFormat), {r, g, b}),
            FormatIntegers(KernelText(readout::kIndexFormat), {index})};
}

}  // namespace qvdlg::color
