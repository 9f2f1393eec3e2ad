/*
 * Binds the recording parent to a framework window object for the length of a test and supplies a
 * module with toolbar, bitmap and strings. SetUp attaches the object once the parent exists, and
 * TearDown detaches it before the parent is destroyed.
 */
#include "framework_fixture.h"

#include <cstring>

namespace ctltest {

std::vector<uint8_t> MakeToolbarDib(int count)
{
    // Rows are rounded up to four bytes: five images are 80 pixels wide, 240 bytes a row.
    const int w = 16 * count, h = 15, row = ((w * 24 + 31) / 32) * 4;
    std::vector<uint8_t> dib(40 + static_cast<size_t>(row * h), 0);
    BITMAPINFOHEADER header{40, w, h, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    std::memcpy(dib.data(), &header, sizeof header);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = dib.data() + 40 + static_cast<size_t>((h - 1 - y) * row + x * 3);  // bottom-up rows
            bool ink = x % 16 >= 4 && x % 16 < 12 && y >= 4 && y < 11;
            // The blue part runs 0, 60, 120, 180 and then starts again, so the fifth image matches
            // the first.
            uint8_t shade = static_cast<uint8_t>(60 * (x / 16 % 4));
            p[0] = ink ? shade : 192;                       // blue
            p[1] = ink ? 0 : 192;                           // green
            p[2] = ink ? static_cast<uint8_t>(200) : 192;   // red
        }
    return dib;
}

HINSTANCE FrameworkFixture::Module()
{
    // All of these are static because the module is registered by address and must outlive the
    // call. Five images serve the five non-zero commands.
    static const std::vector<uint8_t> dib = MakeToolbarDib(5);
    static const UINT commands[] = {26200, 26201, 0, 26202, 26203, 26212};
    static const ToolbarTemplate toolbars[] = {{21209, 16, 15, commands}};
    static const BitmapResource bitmaps[] = {{21209, dib}};
    static const StringEntry strings[] = {{21211, "<state>"}, {21212, "<progress>"}, {26200, "Actual size\nActual size"}};
    static const ResourceModule module{"controls-tests", {}, {}, toolbars, strings, {}, bitmaps};
    return RegisterResourceModule(&module);
}

void FrameworkFixture::SetUp()
{
    ControlsFixture::SetUp();
    ASSERT_TRUE(frame_.SubclassWindow(parent_hwnd()));
}

void FrameworkFixture::TearDown()
{
    frame_.UnsubclassWindow();
    ControlsFixture::TearDown();
}

}  // namespace ctltest
