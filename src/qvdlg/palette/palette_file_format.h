// The byte layout of palette files (".qvp"), without any user interface: a 17-byte signature
// "QUARVENTO Palette" (no terminator, no length), a signed 32-bit little-endian count, then
// one 32-bit little-endian colour word per entry (byte 0 red, 1 green, 2 blue, 3 kept as it
// is). Nothing follows the last entry. A file of 0 colours is 21 bytes, one of 256 is 1045.
//
// Both the palette editor and the Color Resolution dialog read this layout; each shows its
// own messages around it (palette_file.h is the editor's).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace qvdlg::palette {

inline constexpr char kPaletteSignature[] = "QUARVENTO Palette";
inline constexpr size_t kPaletteSignatureSize = sizeof kPaletteSignature - 1;  // 17
inline constexpr size_t kPaletteHeaderSize = kPaletteSignatureSize + 4;        // 21
inline constexpr int kMaxPaletteColors = 256;    // written at most; read at most
inline constexpr size_t kMaxPaletteFileBytes = kPaletteHeaderSize + 4 * kMaxPaletteColors;  // 1045: all a reader needs
inline constexpr const char* kPaletteFilePattern = "*.qvp";
inline constexpr const char* kPaletteExtension = "qvp";

// The whole file for `colors`: header and the first 256 colour words at most.
std::vector<uint8_t> EncodePaletteFile(std::span<const uint32_t> colors);

enum class PaletteDecodeStatus {
    ok,               // `colors` holds what the file gave (possibly nothing)
    wrong_signature,  // `colors` untouched
};

struct PaletteDecodeResult {
    PaletteDecodeStatus status = PaletteDecodeStatus::wrong_signature;
    int64_t stored_count = 0;  // the count the file states (0 when it ends before it)
    bool truncated = false;    // the input ended before min(count, 256) entries were read
};

// The signature compared byte by byte, case-sensitively; on a match `colors` is emptied and
// gets min(count, 256) colour words (none for a count of 0 or below), fewer when the bytes
// end first. The count is never trusted for an allocation beyond 256 entries.
PaletteDecodeResult DecodePaletteBytes(std::span<const uint8_t> bytes, std::vector<uint32_t>& colors);

}  // namespace qvdlg::palette
