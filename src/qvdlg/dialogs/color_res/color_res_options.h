// The Color Resolution dialog's declarations: control IDs, string numbers, record flag bits
// and the options mask, whose bits each offer one item of the four lists. Items are added
// in the table's order (so the dithering list puts 0x80000 after 0x70000, and the palette
// list the web palette before the identity palette).
#pragma once

#include <array>
#include <cstdint>

#include "qvdlg/framework/processing_dialog.h"

namespace qvdlg::color_res {

inline constexpr unsigned kTemplateId = 3500;
inline constexpr int32_t kHelpId = 3;

// Controls.
inline constexpr int kBitsList = 3501, kDitherList = 3502, kPaletteList = 3503, kByteOrderList = 3504;
inline constexpr int kOpenFileButton = 3505, kAfterLabel = 3506, kBeforeLabel = 3507;
inline constexpr int kBitsLabel = 3508, kDitherLabel = 3509, kPaletteLabel = 3510, kByteOrderLabel = 3511;

// Strings.
inline constexpr int kTitleString = 1255;
inline constexpr int kBitsLabelString = 1256, kDitherLabelString = 1257, kPaletteLabelString = 1258;
inline constexpr int kByteOrderLabelString = 1259, kOpenFileString = 1260, kFileFilterString = 1261;
inline constexpr int kFileCaptionString = 1262, kNotPaletteFileString = 1263;

// Record flags beyond the processing dialogs' own; bits 4-6 of the base move to 0x40-0x100.
inline constexpr uint32_t kFlagByteOrder = 0x10;  // show the byte-order list (not for 12 bits)
inline constexpr uint32_t kFlagOpenFile = 0x20;   // show "Open Palette File..."
inline constexpr ProcessingFlagBits kFlagBits{0x1, 0x2, 0x4, 0x8, 0x40, 0x80, 0x100};

enum class List { bits, dithering, palette };

struct Option {
    uint32_t mask;  // the options-mask bit that offers the item
    List list;
    uint32_t data;  // what the item stands for
    int string;     // its text
};

inline constexpr std::array<Option, 30> kOptions{{
    {0x1, List::bits, 1, 1264},
    {0x2, List::bits, 2, 1265},
    {0x4, List::bits, 3, 1266},
    {0x8, List::bits, 4, 1267},
    {0x10, List::bits, 5, 1268},
    {0x20, List::bits, 6, 1269},
    {0x40, List::bits, 7, 1270},
    {0x80, List::bits, 8, 1271},
    {0x100, List::bits, 12, 1272},
    {0x200, List::bits, 16, 1273},
    {0x400, List::bits, 24, 1274},
    {0x800, List::bits, 32, 1275},
    {0x1000, List::bits, 48, 1276},
    {0x2000, List::bits, 64, 1277},
    {0x4000, List::dithering, 0x00000, 1278},
    {0x8000, List::dithering, 0x10000, 1279},
    {0x10000, List::dithering, 0x20000, 1280},
    {0x20000, List::dithering, 0x30000, 1281},
    {0x40000, List::dithering, 0x40000, 1282},
    {0x80000, List::dithering, 0x50000, 1283},
    {0x100000, List::dithering, 0x60000, 1284},
    {0x400000, List::dithering, 0x70000, 1285},
    {0x200000, List::dithering, 0x80000, 1286},
    {0x800000, List::palette, 1, 1287},
    {0x1000000, List::palette, 2, 1288},
    {0x4000000, List::palette, 64, 1289},
    {0x2000000, List::palette, 8, 1290},
    {0x8000000, List::palette, 200, 1291},
    {0x10000000, List::palette, 201, 1292},
    {0x20000000, List::palette, 202, 1293},
}};

// Palette values and kinds.
inline constexpr uint32_t kUserPaletteBit = 0x100;
inline constexpr uint32_t kUserPalette = 256;       // the palette value while a user palette is chosen
inline constexpr uint32_t kWebPalette = 64;         // not offered for 7 bits per pixel or fewer
inline constexpr int kWebPaletteString = 1289;
inline constexpr int kFirstBuiltInKind = 200, kLastBuiltInKind = 202;
inline constexpr int kFileKind = 203;
inline constexpr int kFileItemString = 1294;

// The byte-order list: always 4 (BGR) and 0 (RGB); 128 (grey) for 16 bits unless the mask
// has kNoGrayByteOrder.
struct ByteOrderItem {
    uint32_t data;
    int string;
};
inline constexpr std::array<ByteOrderItem, 2> kByteOrders{{{4, 1295}, {0, 1296}}};
inline constexpr ByteOrderItem kGrayByteOrder{128, 1297};
inline constexpr uint32_t kNoGrayByteOrder = 0x40000000;

// 12 bits per pixel is always grey.
inline constexpr uint32_t kTwelveBitFlags = 0x80;

// Bits per pixel a record may ask for.
constexpr bool IsValidBitsPerPixel(int32_t bpp)
{
    return (bpp >= 1 && bpp <= 8) || bpp == 12 || bpp == 16 || bpp == 24 || bpp == 32 || bpp == 48 || bpp == 64;
}

}  // namespace qvdlg::color_res
