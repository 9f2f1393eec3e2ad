// Color Resolution dialog (template 3500): labels, its four lists and the palette-file
// messages.
#include "dialogkernel/strings/string_entry.h"

namespace qvdk {

namespace {
constexpr StringEntry kColorRes[] = {
    {1255, u8"Color Resolution"},      // title
    {1256, u8"Bits Per Pixel:"},       // 3508
    {1257, u8"Dithering Method:"},     // 3509
    {1258, u8"Palette:"},              // 3510
    {1259, u8"Byte Order:"},           // 3511
    {1260, u8"Open Palette File..."},  // button 3505
    {1261, u8"Palette Files (*.qvp)|*.qvp|All Files (*.*)|*.*|"},  // file-open filter
    {1262, u8"Open Palette File"},     // caption of the palette-file messages
    {1263, u8"This file is not a palette file."},
    // bits-per-pixel list 3501 (item data = bits per pixel)
    {1264, u8"1-bit (2 colors)"},
    {1265, u8"2-bit (4 colors)"},
    {1266, u8"3-bit (8 colors)"},
    {1267, u8"4-bit (16 colors)"},
    {1268, u8"5-bit (32 colors)"},
    {1269, u8"6-bit (64 colors)"},
    {1270, u8"7-bit (128 colors)"},
    {1271, u8"8-bit (256 colors)"},
    {1272, u8"12-bit (gray scale)"},
    {1273, u8"16-bit (high color)"},
    {1274, u8"24-bit (true color)"},
    {1275, u8"32-bit (true color)"},
    {1276, u8"48-bit (deep color)"},
    {1277, u8"64-bit (deep color)"},
    // dithering list 3502 (item data 0, 0x10000 ... 0x80000)
    {1278, u8"No Dithering"},
    {1279, u8"Floyd-Steinberg"},
    {1280, u8"Stucki"},
    {1281, u8"Burkes"},
    {1282, u8"Sierra"},
    {1283, u8"Stevenson-Arce"},
    {1284, u8"Jarvis-Judice-Ninke"},
    {1285, u8"Ordered (Bayer)"},
    {1286, u8"Clustered Dot"},
    // palette list 3503 (item data = the conversion's palette values: 1 fixed, 2 optimised,
    // 64 web-safe cube, 8 identity; then the built-in palettes 200-202 and 203 from a file)
    {1287, u8"Fixed Palette"},
    {1288, u8"Optimized Palette"},
    {1289, u8"Web Palette (216 colors)"},
    {1290, u8"Identity Palette"},
    {1291, u8"Built-in Palette (253 colors)"},
    {1292, u8"Built-in Gray Ramp Palette"},
    {1293, u8"Built-in Color Cube Palette"},
    {1294, u8"Palette from File"},
    // byte-order list 3504 (item data = the conversion's byte-order values: 4 BGR, 0 RGB,
    // 128 grey for 16 bits)
    {1295, u8"Blue-Green-Red (BGR)"},
    {1296, u8"Red-Green-Blue (RGB)"},
    {1297, u8"Gray Scale"},
};
}  // namespace

std::span<const StringEntry> ColorResStrings() { return kColorRes; }

}  // namespace qvdk
