// Colour conversions through the C interface: known values, round trips over a grid,
// limits, clamping of bad input and the records' untouched bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>
#include <cstring>

#include "qvdlgkernel/qvdlgkernel.h"

namespace {

// The first field gets a fixed nonzero pattern so that a test can tell whether a conversion wrote
// to it. The channels are stored as given, so 300 or -20 can be passed on purpose to try clamping
// and masking.
QvdkRGB Rgb(int32_t r, int32_t g, int32_t b) { return {0xDEADBEEF, r, g, b}; }

// Compares the three channels only and leaves the reserved word out, so a record built by Rgb can
// be measured against a zero-initialised result.
int MaxChannelError(const QvdkRGB& x, const QvdkRGB& y) {
    return std::max({std::abs(x.red - y.red), std::abs(x.green - y.green), std::abs(x.blue - y.blue)});
}

// The expected components stand in the order the test reads the fields, so hls is hue, lightness,
// saturation. Hues are degrees, CMY is 0 to 255, and HSB, HLS and CMYK amounts are percentages.
struct Known {
    const char* name;
    QvdkRGB rgb;
    int32_t hsb[3];
    int32_t hls[3];
    int32_t cmy[3];
    int32_t cmyk[4];
    int32_t lab[3];
};

const Known kKnown[] = {
    {"red", Rgb(255, 0, 0), {0, 100, 100}, {0, 50, 100}, {0, 255, 255}, {0, 100, 100, 0}, {53, 80, 67}},
    {"white", Rgb(255, 255, 255), {0, 0, 100}, {0, 100, 0}, {0, 0, 0}, {0, 0, 0, 0}, {100, 0, 0}},
    {"black", Rgb(0, 0, 0), {0, 0, 0}, {0, 0, 0}, {255, 255, 255}, {0, 0, 0, 100}, {0, 0, 0}},
    {"mid grey", Rgb(128, 128, 128), {0, 0, 50}, {0, 50, 0}, {127, 127, 127}, {0, 0, 0, 50}, {54, 0, 0}},
    {"blue", Rgb(0, 0, 255), {240, 100, 100}, {240, 50, 100}, {255, 255, 0}, {100, 100, 0, 0}, {32, 79, -108}},
    {"dark olive", Rgb(128, 128, 0), {60, 100, 50}, {60, 25, 100}, {127, 127, 255}, {0, 0, 100, 50}, {52, -13, 57}},
    // Exact values rounded to nearest, where choosing components for the way back did not.
    {"olive grey", Rgb(51, 52, 41), {65, 21, 20}, {65, 18, 12}, {204, 203, 214}, {2, 0, 21, 80}, {21, -3, 7}},
    {"nearly grey cyan", Rgb(165, 167, 167), {180, 1, 65}, {180, 65, 1}, {90, 88, 88}, {1, 0, 0, 35}, {68, -1, 0}},
    {"darkest cyan", Rgb(0, 1, 1), {180, 100, 0}, {180, 0, 100}, {255, 254, 254}, {100, 0, 0, 100}, {0, 0, 0}},
    {"darkest blue", Rgb(1, 1, 2), {240, 50, 1}, {240, 1, 33}, {254, 254, 253}, {50, 50, 0, 99}, {0, 0, 0}},
};

TEST(DlgKernelColor, KnownValuesInEveryModel) {
    for (const Known& k : kKnown) {
        SCOPED_TRACE(k.name);
        QvdkHSB hsb{};
        QvdkHLS hls{};
        QvdkCMY cmy{};
        QvdkCMYK cmyk{};
        QvdkLab lab{};
        // A failed call ends the test here, because comparing a record that was not filled says
        // nothing; the comparisons below use EXPECT, so one wrong model does not hide the others.
        ASSERT_EQ(qvdk_rgb_to_hsb(&k.rgb, &hsb), QV_SUCCESS);
        ASSERT_EQ(qvdk_rgb_to_hls(&k.rgb, &hls), QV_SUCCESS);
        ASSERT_EQ(qvdk_rgb_to_cmy(&k.rgb, &cmy), QV_SUCCESS);
        ASSERT_EQ(qvdk_rgb_to_cmyk(&k.rgb, &cmyk), QV_SUCCESS);
        ASSERT_EQ(qvdk_rgb_to_lab(&k.rgb, &lab), QV_SUCCESS);
        EXPECT_EQ((std::array{hsb.hue, hsb.saturation, hsb.brightness}),
                  (std::array{k.hsb[0], k.hsb[1], k.hsb[2]}));
        EXPECT_EQ((std::array{hls.hue, hls.lightness, hls.saturation}),
                  (std::array{k.hls[0], k.hls[1], k.hls[2]}));
        EXPECT_EQ((std::array{cmy.cyan, cmy.magenta, cmy.yellow}),
                  (std::array{k.cmy[0], k.cmy[1], k.cmy[2]}));
        EXPECT_EQ((std::array{cmyk.cyan, cmyk.magenta, cmyk.yellow, cmyk.black}),
                  (std::array{k.cmyk[0], k.cmyk[1], k.cmyk[2], k.cmyk[3]}));
        // The element type is spelled out to convert the Lab fields to int32_t; arrays of
        // different element types cannot be compared.
        EXPECT_EQ((std::array<int32_t, 3>{lab.L, lab.a, lab.b}),
                  (std::array{k.lab[0], k.lab[1], k.lab[2]}));
    }
}

// Every 8th level of each channel plus neighbours of the extremes and the middle.
template <typename Visit>
void ForGrid(Visit visit) {
    // 32 multiples of 8 and 7 extra levels make 39 distinct levels, hence 39^3 = 59319 visits.
    std::vector<int32_t> levels;
    for (int32_t v = 0; v <= 255; v += 8) levels.push_back(v);
    // The steps of 8 end at 248, so 255 has to be added here for the grid to contain white and the
    // pure colours.
    for (int32_t v : {1, 2, 127, 129, 253, 254, 255}) levels.push_back(v);
    for (int32_t r : levels) {
        for (int32_t g : levels) {
            for (int32_t b : levels) visit(Rgb(r, g, b));
        }
    }
}

TEST(DlgKernelColor, RoundTripsStayWithinTheirTolerance) {
    int worst_hsb = 0, worst_hls = 0, worst_cmyk = 0;
    // An ASSERT inside the lambda returns from the lambda only: the grid goes on with the next
    // colour, and the failed one does not reach the worst-case figures.
    ForGrid([&](const QvdkRGB& rgb) {
        QvdkRGB back{};
        QvdkCMY cmy{};
        qvdk_rgb_to_cmy(&rgb, &cmy);
        qvdk_cmy_to_rgb(&cmy, &back);
        // CMY is the complement on the same 0 to 255 scale, so nothing is rounded and the way back
        // must be exact.
        ASSERT_EQ(MaxChannelError(rgb, back), 0) << rgb.red << "," << rgb.green << "," << rgb.blue;

        // One percent of brightness covers 2.55 levels, so different colours share a record:
        // levels 127 and 128 (49.8 and 50.2 percent) both become 50. The way back can therefore
        // only be held to a tolerance.
        QvdkHSB hsb{};
        qvdk_rgb_to_hsb(&rgb, &hsb);
        qvdk_hsb_to_rgb(&hsb, &back);
        worst_hsb = std::max(worst_hsb, MaxChannelError(rgb, back));

        QvdkHLS hls{};
        qvdk_rgb_to_hls(&rgb, &hls);
        qvdk_hls_to_rgb(&hls, &back);
        worst_hls = std::max(worst_hls, MaxChannelError(rgb, back));

        QvdkCMYK cmyk{};
        qvdk_rgb_to_cmyk(&rgb, &cmyk);
        qvdk_cmyk_to_rgb(&cmyk, &back);
        worst_cmyk = std::max(worst_cmyk, MaxChannelError(rgb, back));
    });
    // What rounding each component to nearest gives back (worst over every 24-bit colour:
    // HSB 3, HLS 5, CMYK 2).
    EXPECT_LE(worst_hsb, 3);
    EXPECT_LE(worst_hls, 5);
    EXPECT_LE(worst_cmyk, 2);
}

// Callers unpack this with structured bindings as hsb, hls, cmyk, which go by position; keep the
// member order.
struct HueAndInk {
    QvdkHSB hsb;
    QvdkHLS hls;
    QvdkCMYK cmyk;
};

// The result codes are not looked at here; KnownValuesInEveryModel asserts them for the same three
// calls.
HueAndInk HueAndInkModels(const QvdkRGB& rgb) {
    HueAndInk out{};
    qvdk_rgb_to_hsb(&rgb, &out.hsb);
    qvdk_rgb_to_hls(&rgb, &out.hls);
    qvdk_rgb_to_cmyk(&rgb, &out.cmyk);
    return out;
}

// The exact components, written independently in double precision (hexcone and double
// hexcone models, black generation with K = 1 - max).
struct Exact {
    // Hue is in degrees from 0 up to 360, the rest in percent. One hue serves both HSB and HLS,
    // since the two models share it.
    double hue, hsb_saturation, brightness, lightness, hls_saturation, cyan, magenta, yellow, black;
};

Exact ExactComponents(double r, double g, double b) {
    r /= 255, g /= 255, b /= 255;
    const double mx = std::max({r, g, b}), mn = std::min({r, g, b}), chroma = mx - mn;
    Exact e{};
    e.brightness = 100 * mx;
    e.lightness = 100 * (mx + mn) / 2;
    // For greys the hue and both saturations stay 0. The test also protects the divisions below:
    // with a positive chroma, mx is above 0 and l lies strictly between 0 and 1.
    if (chroma > 0) {
        // The hue is counted in sextants. Adding 6 before the fmod brings the negative side of red
        // into range: (255, 0, 128) gives -0.502 -> 5.498, or 329.9 degrees. When two channels tie
        // for the maximum, either branch gives the same angle; yellow is 1 by both.
        double h = mx == r ? std::fmod((g - b) / chroma + 6, 6.0) : (mx == g ? (b - r) / chroma + 2 : (r - g) / chroma + 4);
        e.hue = 60 * h;
        e.hsb_saturation = 100 * chroma / mx;
        const double l = (mx + mn) / 2;
        e.hls_saturation = 100 * chroma / (1 - std::fabs(2 * l - 1));
    }
    e.black = 100 * (1 - mx);
    // Black keeps its three inks at 0, which avoids 0 / 0.
    if (mx > 0) {
        // This is (1 - r - K) / (1 - K) with K = 1 - mx, reduced. For 165 against a maximum of 167
        // it gives 1.2 percent.
        e.cyan = 100 * (1 - r / mx);
        e.magenta = 100 * (1 - g / mx);
        e.yellow = 100 * (1 - b / mx);
    }
    return e;
}

TEST(DlgKernelColor, EveryComponentIsTheExactValueRoundedToNearest) {
    // Every level near the ends of each channel, every 3rd in between.
    std::vector<int32_t> levels;
    // The walk takes 0 to 12 singly, then 15 to 246 by threes, then 247 to 255 singly: 100 levels,
    // so a million colours.
    for (int32_t v = 0; v <= 255; v += (v < 12 || v > 243) ? 1 : 3) levels.push_back(v);
    const auto near = [](const char* what, int32_t got, double exact, bool circular) {
        double d = std::fabs(got - exact);
        // Hue wraps: (255, 0, 1) is exactly 359.76 degrees and rounds to 0, a plain distance of
        // 359.76 but only 0.24 around the circle.
        if (circular) d = std::min(d, 360 - d);
        // The small margin absorbs floating-point error and accepts a tie rounded either way, so
        // 12 and 13 both pass for 12.5.
        if (d <= 0.5 + 1e-9) return testing::AssertionSuccess();
        return testing::AssertionFailure() << what << " " << got << " for " << exact;
    };
    int failures = 0;
    for (int32_t r : levels) {
        for (int32_t g : levels) {
            for (int32_t b : levels) {
                const Exact e = ExactComponents(r, g, b);
                const auto [hsb, hls, cmyk] = HueAndInkModels(Rgb(r, g, b));
                for (const testing::AssertionResult& check :
                     {near("hsb hue", hsb.hue, e.hue, true), near("hsb saturation", hsb.saturation, e.hsb_saturation, false),
                      near("brightness", hsb.brightness, e.brightness, false), near("hls hue", hls.hue, e.hue, true),
                      near("lightness", hls.lightness, e.lightness, false),
                      near("hls saturation", hls.saturation, e.hls_saturation, false),
                      near("cyan", cmyk.cyan, e.cyan, false), near("magenta", cmyk.magenta, e.magenta, false),
                      near("yellow", cmyk.yellow, e.yellow, false), near("black", cmyk.black, e.black, false)}) {
                    // The counter moves only when a check fails, because && stops first on
                    // success. Ten failures are printed; the rest are only counted for the final
                    // check.
                    if (!check && failures++ < 10) ADD_FAILURE() << check.message() << " at " << r << "," << g << "," << b;
                }
            }
        }
    }
    EXPECT_EQ(failures, 0);
}

TEST(DlgKernelColor, ResultsStayInsideTheLimits) {
    // The hue limit is exclusive in the checks below, since 360 is the same angle as 0, while the
    // percentages may reach their limit.
    const int32_t hue_max = qvdk_component_limit(QVDK_LIMIT_HUE_MAX);
    const int32_t ink_max = qvdk_component_limit(QVDK_LIMIT_BLACK_MAX);
    ForGrid([&](const QvdkRGB& rgb) {
        const auto [hsb, hls, cmyk] = HueAndInkModels(rgb);
        ASSERT_TRUE(hsb.hue >= 0 && hsb.hue < hue_max && hsb.saturation >= 0 && hsb.saturation <= 100 &&
                    hsb.brightness >= 0 && hsb.brightness <= 100);
        ASSERT_TRUE(hls.hue >= 0 && hls.hue < hue_max && hls.lightness >= 0 && hls.lightness <= 100 &&
                    hls.saturation >= 0 && hls.saturation <= 100);
        for (int32_t c : {cmyk.cyan, cmyk.magenta, cmyk.yellow, cmyk.black}) ASSERT_TRUE(c >= 0 && c <= ink_max);
    });
}

TEST(DlgKernelColor, LimitsByIndex) {
    struct Limit { int32_t index, value; };
    constexpr Limit kLimits[] = {
        {6, 360}, {8, 100}, {10, 100}, {12, 100}, {14, 100}, {16, 100}, {18, 100}, {20, 100},
        {22, 100}, {23, 0}, {24, 127}, {25, -128}, {26, 127}, {27, -128},
        {7, 0}, {9, 0}, {21, 0},   // the other minimums
        {0, 255}, {1, 0},          // RGB
        {-1, 0}, {28, 0}, {1000, 0},  // unknown
    };
    // An unknown index answers 0, which is also a real minimum, so a caller cannot tell the two
    // apart by the value.
    for (const Limit& l : kLimits) EXPECT_EQ(qvdk_component_limit(l.index), l.value) << l.index;
}

TEST(DlgKernelColor, SourcesOutsideTheirRangeAreClamped) {
    QvdkRGB out{};
    const QvdkRGB wild = Rgb(300, -20, 128);
    QvdkHSB hsb{};
    qvdk_rgb_to_hsb(&wild, &hsb);
    qvdk_hsb_to_rgb(&hsb, &out);
    // Clamping gives (255, 0, 128), whose hue 329.9 is stored as 330; the tolerance covers that
    // rounding.
    EXPECT_LE(MaxChannelError(out, Rgb(255, 0, 128)), 2);

    const QvdkHSB turn = {0, 360 + 120, 100, 100};  // hue taken modulo a full turn
    qvdk_hsb_to_rgb(&turn, &out);
    EXPECT_EQ(MaxChannelError(out, Rgb(0, 255, 0)), 0);
    // -120 wraps to 240, which is blue, and the saturation of 150 counts as 100.
    const QvdkHSB negative = {0, -120, 150, 100};
    qvdk_hsb_to_rgb(&negative, &out);
    EXPECT_EQ(MaxChannelError(out, Rgb(0, 0, 255)), 0);

    // Black clamped to 100 leaves no light, whatever the other inks hold.
    const QvdkCMYK over = {0, 200, -5, 0, 300};
    qvdk_cmyk_to_rgb(&over, &out);
    EXPECT_EQ(MaxChannelError(out, Rgb(0, 0, 0)), 0);

    const QvdkLab bright = {0, 0xFF, 0, 0};  // L read as 255, clamped to 100
    qvdk_lab_to_rgb(&bright, &out);
    EXPECT_EQ(MaxChannelError(out, Rgb(255, 255, 255)), 0);
}

TEST(DlgKernelColor, ConversionsLeaveTheFirstWordAndNeighbouringBytesAlone) {
    // The guard bytes need no alignment, so they follow the record directly and a write past its
    // end changes them.
    struct Guarded {
        QvdkLab lab;
        uint8_t guard[9];
    } g;
    std::memset(&g, 0xA5, sizeof g);
    const QvdkRGB white = Rgb(255, 255, 255);
    ASSERT_EQ(qvdk_rgb_to_lab(&white, &g.lab), QV_SUCCESS);
    EXPECT_EQ(g.lab.reserved, 0xA5A5A5A5u);
    EXPECT_EQ(g.lab.L, 100);
    for (uint8_t byte : g.guard) EXPECT_EQ(byte, 0xA5);

    // Only the reserved word is set beforehand; the conversion has to fill the other fields before
    // the record is used as a source below.
    QvdkHSB hsb;
    hsb.reserved = 0x12345678;
    qvdk_rgb_to_hsb(&white, &hsb);
    EXPECT_EQ(hsb.reserved, 0x12345678u);
    QvdkRGB rgb;
    rgb.reserved = 0x87654321;
    qvdk_hsb_to_rgb(&hsb, &rgb);
    EXPECT_EQ(rgb.reserved, 0x87654321u);
}

TEST(DlgKernelColor, LabBytesReadSigned) {
    QvdkLab lab{};
    lab.L = 50;
    // Sets the bit pattern itself. Read as unsigned it would be +128, toward red, and the
    // comparison below would turn round.
    std::memset(&lab.a, 0x80, 1);  // -128
    lab.b = 0;
    QvdkRGB out{};
    ASSERT_EQ(qvdk_lab_to_rgb(&lab, &out), QV_SUCCESS);
    EXPECT_GT(out.green, out.red);  // a at its most negative is green
}

// Each refused call is given one valid record, whose old contents must survive the error.
TEST(DlgKernelColor, NullRecordsAreRefusedWithoutWriting) {
    QvdkRGB rgb = Rgb(1, 2, 3);
    QvdkHSB hsb = {7, 7, 7, 7};
    EXPECT_EQ(qvdk_rgb_to_hsb(nullptr, &hsb), QV_ERR_INV_PARAMETER);
    EXPECT_EQ(hsb.hue, 7);
    EXPECT_EQ(qvdk_rgb_to_hsb(&rgb, nullptr), QV_ERR_INV_PARAMETER);
    EXPECT_EQ(qvdk_lab_to_rgb(nullptr, &rgb), QV_ERR_INV_PARAMETER);
    EXPECT_EQ(rgb.red, 1);
}

TEST(DlgKernelColor, PackingMasksEachComponent) {
    QvdkRGB rgb = Rgb(0x12, 0x34, 300);
    // Red is the low byte, green the second and blue the third: 0x12, 0x34, 0x2C.
    EXPECT_EQ(qvdk_pack_record(&rgb), 0x002C3412u);  // 300 keeps its low byte 0x2C
    qvdk_unpack_to_record(0xFF0085DEu, &rgb);
    EXPECT_EQ(rgb.red, 0xDE);
    EXPECT_EQ(rgb.green, 0x85);
    EXPECT_EQ(rgb.blue, 0x00);
    EXPECT_EQ(rgb.reserved, 0xDEADBEEFu);
    // The flags byte belongs to the caller: unpacking keeps 0x44, and packing leaves it out, so
    // the top byte is 0 again.
    QVPALETTEENTRY entry = {0, 0, 0, 0x44};
    qvdk_unpack_to_palette_entry(0x0085DEA6u, &entry);
    EXPECT_EQ(entry.peRed, 0xA6);
    EXPECT_EQ(entry.peFlags, 0x44);
    EXPECT_EQ(qvdk_pack_palette_entry(&entry), 0x0085DEA6u);
}

}  // namespace
