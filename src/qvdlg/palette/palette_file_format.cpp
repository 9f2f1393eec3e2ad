/*
 * Converts a list of packed colours to the bytes of a palette file and back, entirely in memory.
 * Both directions go through one pair of little-endian helpers, so they agree on byte order
 * whatever the host uses. Encoding caps the list, while decoding flags a short input in its result
 * and keeps the colours that did arrive.
 */
#include "qvdlg/palette/palette_file_format.h"

#include <algorithm>
#include <cstring>

namespace qvdlg::palette {

namespace {

void PutLittleEndian32(std::vector<uint8_t>& out, uint32_t v)
{
    out.insert(out.end(), {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)});
}

uint32_t LittleEndian32(const uint8_t* p)
{
    // Each byte is widened to unsigned before the shift; as a plain int, a top byte of 0x80 or
    // more would be shifted into the sign bit.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

}  // namespace

std::vector<uint8_t> EncodePaletteFile(std::span<const uint32_t> colors)
{
    const size_t count = std::min(colors.size(), size_t{kMaxPaletteColors});
    std::vector<uint8_t> out;
    out.reserve(kPaletteHeaderSize + 4 * count);
    out.insert(out.end(), kPaletteSignature, kPaletteSignature + kPaletteSignatureSize);
    PutLittleEndian32(out, static_cast<uint32_t>(count));
    for (size_t i = 0; i < count; ++i)
        PutLittleEndian32(out, colors[i]);
    return out;
}

PaletteDecodeResult DecodePaletteBytes(std::span<const uint8_t> bytes, std::vector<uint32_t>& colors)
{
    PaletteDecodeResult result;
    if (bytes.size() < kPaletteSignatureSize ||
        std::memcmp(bytes.data(), kPaletteSignature, kPaletteSignatureSize) != 0)
        return result;  // wrong_signature: the list stays as it was
    result.status = PaletteDecodeStatus::ok;
    colors.clear();
    if (bytes.size() < kPaletteHeaderSize) {
        result.truncated = true;
        return result;
    }
    // The cast to signed turns a stored 0xFFFFFFFF into -1, which the clamp below makes 0 entries
    // instead of 256.
    result.stored_count = static_cast<int32_t>(LittleEndian32(bytes.data() + kPaletteSignatureSize));
    const size_t wanted = static_cast<size_t>(std::clamp<int64_t>(result.stored_count, 0, kMaxPaletteColors));
    // The header check above keeps this subtraction from wrapping. The division drops a partial
    // last entry: 30 bytes leave 9 after the header, which is 2 colours.
    const size_t present = std::min(wanted, (bytes.size() - kPaletteHeaderSize) / 4);
    result.truncated = present < wanted;
    colors.reserve(present);
    for (size_t i = 0; i < present; ++i)
        colors.push_back(LittleEndian32(bytes.data() + kPaletteHeaderSize + 4 * i));
    return result;
}

}  // namespace qvdlg::palette
