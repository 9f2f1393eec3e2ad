// Resource modules: lookups by ID through the current resource handle, switching and
// restoring it, and making cursors, bitmaps and menus from the data.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "platform/menu/menu_api.h"
#include "platform/platform.h"
#include "platform/resources/resource_module.h"

namespace {

using namespace qvp;

// A 2 × 2, 1-bit DIB with a red/blue colour table: bottom row 10, top row 01.
std::vector<uint8_t> TwoByTwoDib()
{
    BITMAPINFOHEADER h{};
    h.biSize = sizeof h;
    h.biWidth = 2;
    h.biHeight = 2;
    h.biPlanes = 1;
    h.biBitCount = 1;
    // Header, colour table and rows must lie in one block without gaps, so the vector starts with
    // the header and the rest is appended.
    std::vector<uint8_t> dib(sizeof h);
    std::memcpy(dib.data(), &h, sizeof h);
    const uint8_t table[] = {0, 0, 255, 0, 255, 0, 0, 0};  // entry 0 red, entry 1 blue (B, G, R, 0)
    dib.insert(dib.end(), table, table + sizeof table);
    // Each row is padded to four bytes, and the leftmost pixel is the highest bit. 0x80 gives
    // entries 1, 0 (blue, red) and 0x40 gives 0, 1 (red, blue). The whole block is 40 + 8 + 8 = 56
    // bytes.
    const uint8_t rows[] = {0x80, 0, 0, 0, 0x40, 0, 0, 0};
    dib.insert(dib.end(), rows, rows + sizeof rows);
    return dib;
}

// Keeps a single copy for the whole run, so resource entries can refer to its bytes.
const std::vector<uint8_t>& Dib()
{
    static const std::vector<uint8_t> dib = TwoByTwoDib();
    return dib;
}

// 32 × 32 pixels at one bit each make 128 bytes per mask. They stay writable because the cursor
// test draws its mark at run time.
std::array<uint8_t, 128> g_and{}, g_xor{};
constexpr std::array<UINT, 3> kCommands{10, 0, 11};
constexpr std::array<StringEntry, 2> kStringsA{{{1, "first module"}, {2, "Status\nTip"}}};
constexpr std::array<StringEntry, 1> kStringsB{{{1, "second module"}}};
// The menu tables refer to one another, items to bar to menu, so each must be defined before the
// one that uses it.
constexpr std::array<MenuItemTemplate, 2> kMenuItems{{{MF_STRING, 40, "&Open"}, {MF_STRING, 41, "&Save"}}};
constexpr std::array<MenuItemTemplate, 1> kMenuBar{{{MF_POPUP, 0, "&File", kMenuItems}}};
constexpr std::array<MenuTemplate, 1> kMenus{{{300, kMenuBar}}};
constexpr std::array<ToolbarTemplate, 1> kToolbars{{{200, 20, 20, kCommands}}};

// Built on the first call and returned by reference, so both tests that use it register the same
// object.
const ResourceModule& ModuleA()
{
    static const std::array<CursorResource, 1> cursors{{{901, 8, 8, g_and.data(), g_xor.data()}}};
    static const std::array<BitmapResource, 1> bitmaps{{{500, Dib()}}};
    static const ResourceModule m{"resource-tests-a", {}, kMenus, kToolbars, kStringsA, cursors, bitmaps};
    return m;
}

// Only strings are given; lookups of other kinds in this module find nothing.
const ResourceModule kModuleB{"resource-tests-b", {}, {}, {}, kStringsB};

TEST(ResourceModules, LookupsFollowTheCurrentHandleAndTheScopeRestoresIt)
{
    HINSTANCE a = RegisterResourceModule(&ModuleA());
    HINSTANCE b = RegisterResourceModule(&kModuleB);
    ASSERT_TRUE(a && b);
    // Registering a module again yields the handle it already has.
    EXPECT_EQ(RegisterResourceModule(&kModuleB), b);
    EXPECT_EQ(FindResourceModule("resource-tests-b"), b);
    EXPECT_EQ(FindResourceModule("nothing"), nullptr);

    // The previous handle is kept and put back at the end, as the current handle is shared by the
    // whole process and would leak into other tests.
    const HINSTANCE before = SetResourceHandle(a);
    EXPECT_EQ(LoadStringText(nullptr, 1), "first module");
    {
        // Module b is current until the closing brace, where the scope's destructor brings a back.
        ResourceHandleScope scope(b);
        EXPECT_EQ(LoadStringText(nullptr, 1), "second module");
        EXPECT_EQ(LoadStringText(a, 1), "first module") << "an explicit module wins";
    }
    EXPECT_EQ(GetResourceHandle(), a);
    char small[7];
    // Seven bytes hold six characters and the terminator, so "first module" is cut after the blank
    // and the count excludes the terminator.
    EXPECT_EQ(LoadString(nullptr, 1, small, sizeof small), 6);
    EXPECT_STREQ(small, "first ");
    EXPECT_EQ(LoadString(nullptr, 99, small, sizeof small), 0);
    EXPECT_EQ(FindString(nullptr, 2), std::string("Status\nTip"));
    EXPECT_EQ(FindDialogTemplate(nullptr, 1), nullptr);
    const ToolbarTemplate* tb = FindToolbarTemplate(nullptr, 200);
    ASSERT_TRUE(tb);
    EXPECT_EQ(tb->commands.size(), 3u);
    EXPECT_EQ(FindToolbarTemplate(b, 200), nullptr);
    SetResourceHandle(before);
}

TEST(ResourceModules, CursorsBitmapsAndMenusAreMadeFromTheData)
{
    g_and.fill(0xFF);  // transparent everywhere but a black 2-pixel mark
    // 0x3F is 00111111: the two leftmost pixels of the top row become opaque, and black because
    // the XOR mask is zero. The masks must be ready before the first load, since the cursor is
    // made once.
    g_and[0] = 0x3F;
    HINSTANCE a = RegisterResourceModule(&ModuleA());
    HCURSOR c = LoadResourceCursor(a, 901);
    ASSERT_TRUE(c);
    EXPECT_EQ(LoadResourceCursor(a, 901), c) << "made once and shared";
    const CursorShape* shape = GetCursorShape(c);
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->width, 32);
    EXPECT_EQ(shape->hotSpot.x, 8);
    // With a null module, a system cursor ID gives the same shared cursor as LoadCursor.
    EXPECT_EQ(LoadResourceCursor(nullptr, static_cast<UINT>(IDC_WAIT_ID)), LoadCursor(nullptr, IDC_WAIT));

    HBITMAP bmp = LoadResourceBitmap(a, 500);
    ASSERT_TRUE(bmp);
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, reinterpret_cast<HGDIOBJ>(bmp));
    // Row 1 is the lower one on screen and comes from 0x80, so its left pixel is entry 1, blue.
    EXPECT_EQ(GetPixel(mem, 0, 1), RGB(0, 0, 255)) << "bottom-up: the first stored row is the bottom one";
    EXPECT_EQ(GetPixel(mem, 1, 1), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(mem, 1, 0), RGB(0, 0, 255));
    // The old bitmap goes back first, since a bitmap can't be deleted while it is selected into a
    // device context.
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(reinterpret_cast<HGDIOBJ>(bmp));
    EXPECT_EQ(LoadResourceBitmap(a, 501), nullptr);

    HMENU menu = LoadMenu(a, 300);
    ASSERT_TRUE(menu);
    // Position 1 of the File popup is its second item, Save.
    EXPECT_EQ(GetMenuItemID(GetSubMenu(menu, 0), 1), 41u);
    DestroyMenu(menu);
    EXPECT_EQ(LoadMenu(a, 301), nullptr);
}

TEST(ResourceModules, TruncatedBitmapsAreRefused)
{
    // 51 of the 56 bytes remain: the header and colour table are whole, but only 3 of the 8 row
    // bytes are left.
    static std::vector<uint8_t> cut(Dib().begin(), Dib().end() - 5);
    static const std::array<BitmapResource, 1> bitmaps{{{7, cut}}};
    static const ResourceModule broken{"resource-tests-broken", {}, {}, {}, {}, {}, bitmaps};
    EXPECT_EQ(LoadResourceBitmap(RegisterResourceModule(&broken), 7), nullptr);
    EXPECT_EQ(RegisterResourceModule(nullptr), nullptr);
    // The address of an ordinary object was never registered, so it must not be taken for a module
    // handle.
    EXPECT_EQ(ResourceModuleFromHandle(reinterpret_cast<HINSTANCE>(&cut)), nullptr);
}

}  // namespace
