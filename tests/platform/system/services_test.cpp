// Cursors, beeps, clipboard text and system metrics.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/platform.h"

namespace {

using namespace qvp;

TEST(SystemCursor, StandardAndMadeCursors)
{
    HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(LoadCursor(nullptr, IDC_ARROW), arrow);  // shared
    EXPECT_EQ(LoadCursor(nullptr, reinterpret_cast<const char*>(uintptr_t{12345})), nullptr);
    // The shared standard cursor cannot be destroyed, so other users of the handle keep a valid
    // one.
    EXPECT_FALSE(DestroyCursor(arrow));

    // A 32 x 32 cursor: AND plane all ones but one black pixel at the hot spot.
    std::vector<uint8_t> andPlane(32 * 4, 0xFF), xorPlane(32 * 4, 0x00);
    // At one bit a pixel, a row of 32 takes 4 bytes, so row 5 starts at byte 20. 0xFB is 11111011,
    // and counting from the top bit as 0 the clear bit is pixel 5. AND 0 with XOR 0 gives black;
    // AND 1 with XOR 0 leaves the screen as it is.
    andPlane[5 * 4 + 0] = 0xFB;  // row 5, pixel 5
    HCURSOR made = CreateCursor(nullptr, 5, 5, 32, 32, andPlane.data(), xorPlane.data());
    ASSERT_NE(made, nullptr);
    const CursorShape* shape = GetCursorShape(made);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->width, 32);
    EXPECT_EQ(shape->hotSpot.x, 5);
    EXPECT_EQ(shape->andPlane, andPlane);
    EXPECT_EQ(CreateCursor(nullptr, 40, 5, 32, 32, andPlane.data(), xorPlane.data()), nullptr);  // hot spot outside
    EXPECT_EQ(CreateCursor(nullptr, 0, 0, 0, 32, andPlane.data(), xorPlane.data()), nullptr);
    EXPECT_EQ(CreateCursor(nullptr, 0, 0, 32, 32, nullptr, xorPlane.data()), nullptr);

    // The current cursor is shared state, so the old one is kept here and put back at the end.
    const HCURSOR before = SetCursor(made);
    EXPECT_EQ(GetCursor(), made);
    // Even a refused call returns the current cursor.
    EXPECT_EQ(SetCursor(reinterpret_cast<HCURSOR>(uintptr_t{777})), made);  // unknown: no change
    EXPECT_EQ(GetCursor(), made);
    EXPECT_TRUE(DestroyCursor(made));
    EXPECT_EQ(GetCursor(), arrow);  // the destroyed current cursor gave way to the arrow
    EXPECT_FALSE(DestroyCursor(made));
    EXPECT_EQ(GetCursorShape(made), nullptr);
    SetCursor(before);
}

TEST(SystemBeep, BeepsAreRecordedInOrder)
{
    // Beeps from earlier tests in the same process would otherwise lead the list.
    ClearRecordedBeeps();
    MessageBeep(MB_ICONHAND);
    MessageBeep(0xFFFFFFFF);
    EXPECT_EQ(RecordedBeeps(), (std::vector<UINT>{MB_ICONHAND, 0xFFFFFFFF}));
    ClearRecordedBeeps();
    EXPECT_TRUE(RecordedBeeps().empty());
}

TEST(SystemClipboard, TextRoundTripsThroughBothForms)
{
    // SetClipboardText leaves the clipboard closed afterwards, which is why SetClipboardData below
    // is refused and OpenClipboard can then succeed.
    EXPECT_TRUE(SetClipboardText("12.5 ü"));
    EXPECT_EQ(GetClipboardText(), std::optional<std::string>("12.5 ü"));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));

    EXPECT_EQ(SetClipboardData(CF_TEXT, nullptr), nullptr);  // not open
    ASSERT_TRUE(OpenClipboard(nullptr));
    // A second open fails while the first is still in effect, even with the same null owner.
    EXPECT_FALSE(OpenClipboard(nullptr));
    HGLOBAL data = GetClipboardData(CF_TEXT);
    ASSERT_NE(data, nullptr);
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(data)), "12.5 ü");
    GlobalUnlock(data);
    ASSERT_TRUE(EmptyClipboard());
    // Three characters and the terminating zero.
    HGLOBAL mine = GlobalAlloc(GMEM_MOVEABLE, 4);
    std::memcpy(GlobalLock(mine), "-42", 4);
    GlobalUnlock(mine);
    // As in Win32, a successful call hands the block over to the clipboard, so the test does not
    // free it.
    EXPECT_EQ(SetClipboardData(CF_TEXT, mine), mine);
    EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, nullptr), nullptr);
    EXPECT_TRUE(CloseClipboard());
    EXPECT_EQ(GetClipboardText(), std::optional<std::string>("-42"));
    // Empty text reads back as no text at all, not as an empty string.
    SetClipboardText("");
    EXPECT_FALSE(GetClipboardText().has_value());
}

TEST(SystemMetrics, ClassicSizesAndTheConfiguredScreen)
{
    ASSERT_TRUE(headless::ConfigureScreen(800, 600, 24));
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 600);
    EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 16);
    EXPECT_EQ(GetSystemMetrics(SM_CXEDGE), 2);
    EXPECT_EQ(GetSystemMetrics(SM_CXCURSOR), 32);
    // An index that is not known yields 0.
    EXPECT_EQ(GetSystemMetrics(9999), 0);
    EXPECT_EQ(GetDoubleClickTime(), 500u);
    // A zero width and a depth of 12 bits are both refused.
    EXPECT_FALSE(headless::ConfigureScreen(0, 600, 24));
    EXPECT_FALSE(headless::ConfigureScreen(800, 600, 12));
    // Configures the screen again so that the 800 by 600 size does not carry over into later
    // tests.
    ASSERT_TRUE(headless::ConfigureScreen(1024, 768, 24));
}

}  // namespace
