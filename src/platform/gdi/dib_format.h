// Reading and writing device-independent bitmap rows: headers of 40 bytes (and larger
// versions) or 12 bytes, 1/4/8 bits with colour tables, 16 (5-5-5 or bit fields), 24, 32.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/gdi_defs.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp::gdi {

struct DcObj;

struct DibFormat {
    int width = 0, height = 0;  // height positive
    bool topDown = false;
    int bpp = 0;
    std::vector<uint32_t> colors;  // colour table as pixels 0x00RRGGBB
    uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};  // 16/32-bit channel masks (R, G, B)
    bool bitfields = false;
    int rowBytes = 0;
    size_t imageBytes() const { return static_cast<size_t>(rowBytes) * height; }
    // Stored row index of picture row y (0 = top).
    int storedRow(int y) const { return topDown ? y : height - 1 - y; }
};

// Validates the header and reads the colour table. DIB_PAL_COLORS indexes dc's palette.
// false for unsupported formats (compressed rows, bad sizes, widths over 1 << 20).
bool ParseDib(const BITMAPINFO* info, UINT usage, DcObj* dc, DibFormat* out);

// Converts `count` pixels of a stored row starting at column x0 into pixels.
void ReadDibRow(const DibFormat& f, const uint8_t* row, int x0, int count, uint32_t* out);
// The same for a table of columns (x_of[i] = source column of output i): the stretch path.
void ReadDibRowMapped(const DibFormat& f, const uint8_t* row, const int* x_of, int count, uint32_t* out);
// Writes `count` pixels into a stored row from column 0 (palette formats: nearest entry).
void WriteDibRow(const DibFormat& f, const uint32_t* in, int count, uint8_t* row);

}  // namespace qvp::gdi
QVP_EXPORT_END
