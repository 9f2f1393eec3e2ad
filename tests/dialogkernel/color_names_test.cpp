// Colour names: exact matches, near matches within the documented distance, no name beyond.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qvdlgkernel/qvdlgkernel.h"

namespace {

std::wstring Name(QVCOLORREF color) {
    const int32_t length = qvdk_get_color_name_length(color);
    if (length <= 0) return {};
    std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1, L'\u2603');
    if (qvdk_get_color_name(color, buffer.data()) != 1) return L"<refused>";
    return std::wstring(buffer.data());
}

TEST(DlgKernelColorNames, KnownColours) {
    struct Case { QVCOLORREF color; const wchar_t* name; };
    const Case kCases[] = {
        {QV_RGB(255, 0, 0), L"Red"},
        {QV_RGB(0, 0, 0), L"Black"},
        {QV_RGB(255, 255, 255), L"White"},
        {QV_RGB(0, 255, 255), L"Cyan"},     // not "Aqua"
        {QV_RGB(255, 0, 255), L"Magenta"},  // not "Fuchsia"
        {QV_RGB(128, 128, 128), L"Gray"},
        {QV_RGB(0x64, 0x95, 0xED), L"Cornflower Blue"},
        {QV_RGB(0xFA, 0xFA, 0xD2), L"Light Goldenrod Yellow"},
        {QV_RGB(250, 5, 3), L"Red"},          // distance 7: near enough
        {QV_RGB(255, 0, 0) | 0x01000000u, L"Red"},  // top byte ignored
    };
    for (const Case& c : kCases) EXPECT_EQ(Name(c.color), c.name) << std::hex << c.color;
}

TEST(DlgKernelColorNames, FarFromEveryNamedColourHasNoName) {
    // (166, 222, 133) is more than 10 away from every named colour
    EXPECT_EQ(qvdk_get_color_name_length(0x0085DEA6u), 0);
    wchar_t buffer[4] = {L'x', L'x', L'x', L'x'};
    EXPECT_EQ(qvdk_get_color_name(0x0085DEA6u, buffer), 0);
    EXPECT_EQ(buffer[0], L'x');
    EXPECT_EQ(Name(QV_RGB(244, 0, 0)), L"");  // distance 11 from red
}

TEST(DlgKernelColorNames, NullBufferIsRefused) {
    EXPECT_EQ(qvdk_get_color_name(QV_RGB(255, 0, 0), nullptr), QV_ERR_INV_PARAMETER);
}

}  // namespace
