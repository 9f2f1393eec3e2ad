// Colour models in the library: packing, Lab's signed bytes, the conversion path through
// RGB with its exact calls, clamping of out-of-range records, the numberings and the texts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "qvdlg/color/color_models.h"
#include "qvdlg/color/color_text.h"

namespace qvdlg::color {
namespace {

// Pack keeps the low 8 bits of each component, while ClampRecord limits the value instead. An
// out-of-range component therefore wraps within its own byte and never spills into its neighbour.
TEST(ColorModels, PackingMasksEachComponentAndUnpackingKeepsTheTopByteOut)
{
    struct Case {
        QvdkRGB rgb;
        QVCOLORREF packed;
    };
    // Red goes to the low byte, green to the next and blue to the third. Blue 300 is 0x12C, so its
    // low byte 0x2C gives 0x002C0201. Red -1 keeps 0xFF, and green 256 keeps 0.
    for (const Case c : {Case{{0xFFFFFFFF, 1, 2, 300}, 0x002C0201u}, Case{{0, 255, 255, 255}, 0x00FFFFFFu},
                         Case{{0, -1, 256, 0}, 0x000000FFu}, Case{{7, 0x12, 0x34, 0x56}, 0x00563412u}}) {
        EXPECT_EQ(Pack(c.rgb), c.packed);
        // The top byte stays 0 even for the first case, whose reserved field is all ones.
        EXPECT_EQ(Pack(c.rgb) >> 24, 0u);
    }
    // The low byte 0x12 comes back as red and the top byte 0xAB is dropped, so reserved is 0 and
    // not 0xAB.
    const QvdkRGB back = Unpack(0xAB563412u);
    EXPECT_EQ(back.reserved, 0u);
    EXPECT_EQ(back.red, 0x12);
    EXPECT_EQ(back.green, 0x34);
    EXPECT_EQ(back.blue, 0x56);
}

// The same byte means different numbers in different fields: 0x80 read as L would be 128, but read
// as a it is -128.
TEST(ColorModels, LabBytesReadUnsignedLAndSignExtendedAB)
{
    QvdkLab lab{};
    const uint8_t bytes[3] = {0xFF, 0x80, 0x7F};
    // Copying three bytes from the address of L relies on L, a and b being adjacent single bytes
    // in that order.
    std::memcpy(&lab.L, bytes, 3);
    const LabNumbers n = ReadLab(lab);
    EXPECT_EQ(n.L, 255);
    EXPECT_EQ(n.a, -128);
    EXPECT_EQ(n.b, 127);
    const ComponentLimits limits = KernelLimits();
    // MakeLab has to clamp before it narrows to a byte. Narrowing alone would turn 300 into 44 and
    // -500 into 12, both of which look like valid components.
    const LabNumbers clamped = ReadLab(MakeLab(300, -500, 500, limits));
    EXPECT_EQ(clamped.L, limits.l_max);
    EXPECT_EQ(clamped.a, limits.a_min);
    EXPECT_EQ(clamped.b, limits.b_max);
}

// Counts the calls of the kernel's conversions by name, passing each on to the kernel.
std::vector<std::string>* g_calls = nullptr;
// The function and its name are template arguments, so each instantiation is a plain function of
// its own and can stand in a table of function pointers. Src and Dst are deduced from the pointer
// type it is assigned to.
template <auto Fn, const char* Name, typename Src, typename Dst>
int32_t Counted(const Src* s, Dst* d)
{
    // g_calls is used without a null check, so a test must point it at a vector before any
    // conversion runs through kCounting.
    g_calls->push_back(Name);
    return Fn(s, d);
}
// The names are named arrays at namespace scope because a string literal cannot be passed as a
// template argument.
constexpr char kRgbToHsb[] = "rgb_to_hsb", kRgbToHls[] = "rgb_to_hls", kRgbToCmy[] = "rgb_to_cmy",
               kRgbToCmyk[] = "rgb_to_cmyk", kRgbToLab[] = "rgb_to_lab", kHsbToRgb[] = "hsb_to_rgb",
               kHlsToRgb[] = "hls_to_rgb", kCmyToRgb[] = "cmy_to_rgb", kCmykToRgb[] = "cmyk_to_rgb",
               kLabToRgb[] = "lab_to_rgb";
// The entries are matched by position, so their order has to follow the members of
// KernelConversions.
const KernelConversions kCounting{
    Counted<qvdk_rgb_to_hsb, kRgbToHsb>, Counted<qvdk_rgb_to_hls, kRgbToHls>, Counted<qvdk_rgb_to_cmy, kRgbToCmy>,
    Counted<qvdk_rgb_to_cmyk, kRgbToCmyk>, Counted<qvdk_rgb_to_lab, kRgbToLab>, Counted<qvdk_hsb_to_rgb, kHsbToRgb>,
    Counted<qvdk_hls_to_rgb, kHlsToRgb>, Counted<qvdk_cmy_to_rgb, kCmyToRgb>, Counted<qvdk_cmyk_to_rgb, kCmykToRgb>,
    Counted<qvdk_lab_to_rgb, kLabToRgb>};

// The converter is given the counting table, so the list of names shows both which kernel
// conversions ran and in which order.
TEST(ColorModels, EveryChangeOfModelGoesThroughRgbWithExactlyTheCallsNeeded)
{
    std::vector<std::string> calls;
    // The global points at a local vector and must be reset before the test returns. The checks
    // here are all EXPECT, so a failed one does not skip the reset.
    g_calls = &calls;
    const ColorConverter convert(kCounting);
    const QvdkCMYK cmyk{0, 10, 60, 20, 5};
    const QvdkHSB hsb = convert.Convert<QvdkHSB>(cmyk);
    EXPECT_EQ(calls, (std::vector<std::string>{"cmyk_to_rgb", "rgb_to_hsb"}));
    // The same result as the two kernel calls made by hand.
    QvdkRGB rgb{};
    QvdkHSB expected{};
    // These calls go straight to the kernel and not through kCounting, so they leave the recorded
    // list alone.
    qvdk_cmyk_to_rgb(&cmyk, &rgb);
    qvdk_rgb_to_hsb(&rgb, &expected);
    EXPECT_EQ(hsb.hue, expected.hue);
    EXPECT_EQ(hsb.saturation, expected.saturation);
    EXPECT_EQ(hsb.brightness, expected.brightness);

    // Emptied so that the next comparison covers just the four conversions that follow.
    calls.clear();
    (void)convert.FromPacked<QvdkLab>(0x00336699u);  // a packed colour is RGB already
    (void)convert.ToPacked(QvdkRGB{0, 1, 2, 3});
    (void)convert.Convert<QvdkRGB>(QvdkHLS{0, 200, 40, 50});
    (void)convert.Convert<QvdkCMY>(QvdkLab{0, 50, 10, -10});
    // Packed to Lab takes one call, RGB to packed none, HLS to RGB one, and Lab to CMY two by way
    // of RGB.
    EXPECT_EQ(calls, (std::vector<std::string>{"rgb_to_lab", "hls_to_rgb", "lab_to_rgb", "rgb_to_cmy"}));
    g_calls = nullptr;
}

TEST(ColorModels, OutOfRangeRecordsAreClampedToTheKernelLimits)
{
    const ComponentLimits l = KernelLimits();
    // The cases below spell out 359, 360 and 101, so the test stops here if the kernel's limits
    // differ from the ones those numbers assume.
    ASSERT_EQ(l.hue_max, 360);
    ASSERT_EQ(l.brightness_max, 100);
    struct HueCase {
        int32_t in, out;
    };
    // Hue is cyclic, so exactly 360 becomes 0, the same angle. Values beyond it are not wrapped
    // but held at 359: 361 gives 359, not 1. Negative values give 0.
    for (const HueCase c : {HueCase{-5, 0}, {0, 0}, {359, 359}, {360, 0}, {361, 359}, {100000, 359}})
        EXPECT_EQ(ClampRecord(QvdkHSB{0, c.in, 50, 50}, l).hue, c.out) << c.in;
    // Clamping copies the reserved field unchanged; only the components are limited.
    const QvdkHSB hsb = ClampRecord(QvdkHSB{9, 10, 101, -1}, l);
    EXPECT_EQ(hsb.reserved, 9u);
    EXPECT_EQ(hsb.saturation, l.saturation_max);
    EXPECT_EQ(hsb.brightness, 0);
    // The HLS record holds lightness before saturation, so 500 is the lightness and -500 the
    // saturation.
    const QvdkHLS hls = ClampRecord(QvdkHLS{0, 360, 500, -500}, l);
    EXPECT_EQ(hls.hue, 0);
    EXPECT_EQ(hls.lightness, l.lightness_max);
    EXPECT_EQ(hls.saturation, 0);
    const QvdkCMYK cmyk = ClampRecord(QvdkCMYK{0, -1, 101, 50, 1000}, l);
    EXPECT_EQ(cmyk.cyan, 0);
    EXPECT_EQ(cmyk.magenta, l.magenta_max);
    EXPECT_EQ(cmyk.yellow, 50);
    EXPECT_EQ(cmyk.black, l.black_max);
    // RGB needs no limits argument. Green 256 becomes 255 here, whereas Pack would turn it into 0.
    const QvdkRGB rgb = ClampRecord(QvdkRGB{0, -3, 256, 128});
    EXPECT_EQ(rgb.red, 0);
    EXPECT_EQ(rgb.green, 255);
    EXPECT_EQ(rgb.blue, 128);
}

TEST(ColorModels, NumberingsAndCaptions)
{
    EXPECT_STREQ(ViewClassName(kViewHsbHue), "HSB Hue ClassName");
    EXPECT_STREQ(ViewClassName(kViewLab), "LAB ClassName");
    EXPECT_STREQ(ViewClassName(kViewCmy), "CMY ClassName");
    // The palette view and the number 0 have no class name and give null, so a caller has to check
    // before using the result as a string.
    EXPECT_EQ(ViewClassName(kViewPalette), nullptr);
    EXPECT_EQ(ViewClassName(0), nullptr);
    EXPECT_EQ(FindDisplayModel(6), nullptr);
    // ASSERT, because the lines below dereference the result.
    ASSERT_NE(FindDisplayModel(kDisplayCmyk), nullptr);
    EXPECT_EQ(FindDisplayModel(kDisplayCmyk)->components, 4);
    // The ampersand marks the letter that follows as the keyboard mnemonic, as in Windows dialog
    // captions.
    EXPECT_STREQ(FindDisplayModel(kDisplayCmyk)->captions[3], "&K:");
    EXPECT_STREQ(FindDisplayModel(kDisplayHls)->captions[1], "&L:");
    EXPECT_STREQ(FindDisplayModel(kDisplayLab)->captions[2], "&b:");
    EXPECT_STREQ(FindDisplayModel(kDisplayRgb)->captions[3], "");
}

TEST(ColorText, TipAndReadoutsFromTheKernelTexts)
{
    // The low byte 0xFF is red 255, then come green 0x80 = 128 and blue 0x0A = 10. The top byte
    // does not appear in the text.
    EXPECT_EQ(CellTipText(0xFF0A80FFu), "RGB: 255, 128, 10");
    const PaletteReadouts shown = FormatReadouts(0x00102030u, 7);
    EXPECT_EQ(shown.rgb, "RGB: 48, 32, 16");
    // HTML order puts red first, so the bytes of 0x102030 appear reversed as 302010.
    EXPECT_EQ(shown.html, "HTML: #302010");
    EXPECT_EQ(shown.index, "Index: 7");
    // Without a colour the three labels remain without values. The index 7 is passed but not
    // shown.
    const PaletteReadouts none = FormatReadouts(std::nullopt, 7);
    EXPECT_EQ(none.rgb, "RGB:");
    EXPECT_EQ(none.html, "HTML:");
    EXPECT_EQ(none.index, "Index:");
}

// FormatIntegers takes a format that may have been replaced by another text. Conversions it does
// not handle, or for which no integer is left, are copied out as they stand.
TEST(ColorText, AReplacedFormatNeverReadsWhatWasNotPassed)
{
    struct Case {
        const char* format;
        const char* out;
    };
    // In the first case %s and %n use up no argument, so %d still gets 5. The fourth %d of the
    // second case finds no integer left and stays as text. A width of 999999 is not honoured
    // either, and that conversion is copied unchanged.
    for (const Case c : {Case{"%s %n %d", "%s %n 5"}, Case{"%d %d %d %d", "5 6 7 %d"}, Case{"100%% %x", "100% 5"},
                         Case{"%08X|%-3d|", "00000005|6  |"}, Case{"%", "%"}, Case{"%999999d", "%999999d"}})
        EXPECT_EQ(FormatIntegers(c.format, {5, 6, 7}), c.out) << c.format;
}

}  // namespace
}  // namespace qvdlg::color
