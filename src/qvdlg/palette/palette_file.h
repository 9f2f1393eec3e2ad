// The palette editor's palette files: write and read a colour list with the format of
// palette_file_format.h, reporting every failure in a message box owned by the editor
// (exclamation icon, OK button) whose texts come from the dialog kernel:
//   - a file error while writing: the error's description (at most 199 characters),
//     caption 116; the file may be left partly written;
//   - a file error while reading (cannot open, a read fails): the description, caption 117;
//     the list may already have been emptied and partly filled when it came after the
//     signature;
//   - a wrong signature: text 121, caption 120; the list is left untouched.
// A file shorter than its count promises gives the entries up to its end, without a message.
//
// The *Quietly forms do the same work and answer what the box would say instead of showing
// it (for callers with their own reporting, and for tests).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/file/file.h"
#include "platform/file/file_exception.h"
#include "platform/types.h"
#include "qvdlg/palette/palette_file_format.h"

namespace qvdlg::palette {

namespace text {
inline constexpr int kWriteErrorCaption = 116;
inline constexpr int kReadErrorCaption = 117;
inline constexpr int kSignatureCaption = 120;
inline constexpr int kSignatureText = 121;
}  // namespace text

// What a failure reports: the caption's string number and the text (empty when it worked).
struct PaletteFileOutcome {
    bool ok = false;
    int caption_string = 0;
    std::string text;
};

// The file error's description as the message boxes show it: at most 199 characters, cut at
// a character boundary.
std::string FileErrorDescription(const qvp::FileException& error);

// Decodes an open file: its first 1045 bytes at most (all that 256 colours need) are read in
// as few reads as the system allows. File errors raise qvp::FileException.
PaletteDecodeResult ReadAndDecodePalette(qvp::File& file, std::vector<uint32_t>& colors);

// Creates or truncates `path` (sharing denied to nobody) and writes the first 256 colours.
[[nodiscard]] PaletteFileOutcome WritePaletteFileQuietly(const std::string& path,
                                                         std::span<const uint32_t> colors);
// Opens `path` for reading (sharing denied to nobody) and reads it into `colors`.
[[nodiscard]] PaletteFileOutcome ReadPaletteFileQuietly(const std::string& path, std::vector<uint32_t>& colors);

// The same with the message box owned by `owner`: 1 on success, 0 after a reported failure.
int WritePaletteFile(qvp::HWND owner, const std::string& path, std::span<const uint32_t> colors);
int ReadPaletteFile(qvp::HWND owner, const std::string& path, std::vector<uint32_t>& colors);

}  // namespace qvdlg::palette
