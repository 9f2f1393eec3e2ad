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
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Reads exactly `count` bytes unless the input ends first; answers whether all came.
bool ReadFull(const PaletteByteReader& read, uint8_t* buffer, size_t count)
{
    size_t got = 0;
    while (got < count) {
        const size_t n = read(buffer + got, count - got);
        if (n == 0)
            return false;
        got += std::min(n, count - got);
    }
    return true;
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

PaletteDecodeResult DecodePaletteFile(const PaletteByteReader& read, std::vector<uint32_t>& colors)
{
    PaletteDecodeResult result;
    uint8_t signature[kPaletteSignatureSize];
    if (!ReadFull(read, signature, sizeof signature) ||
        std::memcmp(signature, kPaletteSignature, kPaletteSignatureSize) != 0)
        return result;  // wrong_signature: the list stays as it was
    result.status = PaletteDecodeStatus::ok;
    colors.clear();
    uint8_t word[4];
    if (!ReadFull(read, word, sizeof word)) {
        result.truncated = true;
        return result;
    }
    result.stored_count = static_cast<int32_t>(LittleEndian32(word));
    const int64_t wanted = std::clamp<int64_t>(result.stored_count, 0, kMaxPaletteColors);
    colors.reserve(static_cast<size_t>(wanted));
    for (int64_t i = 0; i < wanted; ++i) {
        if (!ReadFull(read, word, sizeof word)) {
            result.truncated = true;
            break;
        }
        colors.push_back(LittleEndian32(word));
    }
    return result;
}

PaletteDecodeResult DecodePaletteBytes(std::span<const uint8_t> bytes, std::vector<uint32_t>& colors)
{
    size_t position = 0;
    const PaletteByteReader read = [&](void* buffer, size_t count) {
        const size_t n = std::min(count, bytes.size() - position);
        if (n > 0)
            std::memcpy(buffer, bytes.data() + position, n);
        position += n;
        return n;
    };
    return DecodePaletteFile(read, colors);
}

}  // namespace qvdlg::palette
