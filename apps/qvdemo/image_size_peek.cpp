/*
 * Multiplies the declared width by the declared height from header bytes alone, without decoding a
 * pixel. PeekPixelCount tells the format by its signature: a PNG is answered from the 24 bytes
 * already read, a JPEG is handed to JpegPixels with the file moved back to just past its two-byte
 * start marker. A short read or unknown signature gives nullopt.
 */
#include "image_size_peek.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

namespace qvdemo {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

uint32_t BigEndian(const unsigned char* p, int bytes)
{
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | p[i];
    return v;
}

// Walks the JPEG segments up to the first start-of-frame marker.
std::optional<long long> JpegPixels(std::FILE* f)
{
    unsigned char m[2];
    while (std::fread(m, 1, 2, f) == 2) {
        if (m[0] != 0xFF)
            return std::nullopt;
        const int marker = m[1];
        if (marker == 0xFF) {  // fill byte
            // Steps back one byte so the second 0xFF can open the next pair: FF FF C0 is read as
            // FF FF, then FF C0.
            std::fseek(f, -1, SEEK_CUR);
            continue;
        }
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01)
            continue;  // segments without a length
        unsigned char len[2];
        if (std::fread(len, 1, 2, f) != 2)
            return std::nullopt;
        const long length = static_cast<long>(BigEndian(len, 2));
        if (length < 2)
            return std::nullopt;
        // C4, C8 and CC lie inside the range but do not start a frame.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            unsigned char sof[5];
            if (std::fread(sof, 1, 5, f) != 5)
                return std::nullopt;
            // sof[0] is the sample precision; height and width follow, two bytes each.
            return static_cast<long long>(BigEndian(sof + 1, 2)) * BigEndian(sof + 3, 2);
        }
        // The length counts its own two bytes, which are already consumed.
        if (std::fseek(f, length - 2, SEEK_CUR) != 0)
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

std::optional<long long> PeekPixelCount(const std::string& path)
{
    std::unique_ptr<std::FILE, FileCloser> f(std::fopen(path.c_str(), "rb"));
    if (!f)
        return std::nullopt;
    unsigned char head[24];
    const size_t n = std::fread(head, 1, sizeof head, f.get());
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (n == sizeof head && std::memcmp(head, kPng, 8) == 0 && std::memcmp(head + 12, "IHDR", 4) == 0)
        return static_cast<long long>(BigEndian(head + 16, 4)) * BigEndian(head + 20, 4);
    if (n >= 2 && head[0] == 0xFF && head[1] == 0xD8) {
        std::fseek(f.get(), 2, SEEK_SET);
        return JpegPixels(f.get());
    }
    return std::nullopt;
}

}  // namespace qvdemo
