// The string service: every number a dialog takes has an English text, and the
// length-then-text protocol answers as the dialogs expect.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "qvdlgkernel/qvdlgkernel.h"

namespace {

// The bounds drive the loop in EveryUsedNumberHasAText; the dialog name is used just in its
// failure message, to show who would miss the text.
struct UsedRange {
    const char* dialog;
    int32_t first;
    int32_t last;  // inclusive
};

// The numbers the dialogs read, by dialog (ranges are inclusive).
constexpr UsedRange kUsedNumbers[] = {
    {"shared: OK, Cancel, Help, Before, After, tool tips, viewer, status", 0, 14},
    {"colour picker and palette editor: view menus", 15, 21},
    {"colour picker: caption, name, display models", 24, 31},
    {"Customize Palette", 76, 145},
    {"Colored Gray", 398, 406},
    {"GrayScale", 457, 461},
    {"Local Histo Equalize", 481, 490},
    {"Balance Colors", 491, 497},
    {"Remap Intensity", 511, 536},
    {"Remap Hue", 537, 559},
    {"Remap Hue: curve-file messages", 562, 564},
    {"Intensity Detect", 1205, 1216},
    {"Solarize, Posterize, Brightness, Contrast, Hue, Saturation", 1217, 1228},
    {"Gamma Adjustment", 1229, 1233},
    {"Halftone", 1234, 1254},
    {"Color Resolution", 1255, 1297},
    {"HistoContrast", 1298, 1299},
    {"Window Level", 3696, 3714},
};

// Makes both calls of the protocol: the length first, then the copy into a buffer of that size. A
// refused number, a text of length 0 and a failed copy all come back as an empty string, so a test
// that must tell them apart calls the C functions itself.
std::wstring Fetch(int32_t number) {
    int32_t length = -1;
    if (qvdk_get_string_length(number, &length) != 1 || length <= 0) return {};
    // Each slot starts as a snowman, so one that the copy skipped ahead of the terminator stays
    // visible in the returned string. The extra slot is for the terminating null, which the
    // reported length leaves out.
    std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1, L'\u2603');
    if (qvdk_get_string(number, buffer.data()) != 1) return {};
    return std::wstring(buffer.data());
}

// Counts the percent signs that start a conversion. A doubled percent is literal text and is
// stepped over as a pair, so "%d%% of %d" gives 2. Comparing i + 1 with the size keeps the
// look-ahead in range and also works for an empty string, where size() - 1 would wrap.
int CountConversions(const std::wstring& format) {
    int count = 0;
    for (size_t i = 0; i + 1 < format.size(); ++i) {
        if (format[i] != L'%') continue;
        if (format[i + 1] == L'%') {
            ++i;
            continue;
        }
        ++count;
    }
    return count;
}

// Every test gets its own init and shutdown, so a text replaced in one test is gone in the next.
class DlgKernelStrings : public ::testing::Test {
protected:
    void SetUp() override { qvdk_init(); }
    void TearDown() override { qvdk_shutdown(); }
};

TEST_F(DlgKernelStrings, EveryUsedNumberHasAText) {
    for (const UsedRange& range : kUsedNumbers) {
        for (int32_t n = range.first; n <= range.last; ++n) {
            const std::wstring text = Fetch(n);
            // An expectation rather than an assertion, so that one run lists all the missing
            // numbers.
            EXPECT_FALSE(text.empty()) << "string " << n << " (" << range.dialog << ")";
            EXPECT_EQ(text.find(L'\u2603'), std::wstring::npos) << "string " << n << " not terminated";
        }
    }
}

TEST_F(DlgKernelStrings, KnownTexts) {
    EXPECT_EQ(Fetch(0), L"OK");
    EXPECT_EQ(Fetch(1), L"Cancel");
    EXPECT_EQ(Fetch(3), L"Before");
    EXPECT_EQ(Fetch(4), L"After");
    EXPECT_EQ(Fetch(1221), L"Brightness");
    EXPECT_EQ(Fetch(1219), L"Posterize");
    EXPECT_EQ(Fetch(492), L"&Red Weights:");
    EXPECT_EQ(Fetch(519), L"Curve Files (*.qri)|*.qri|All Files (*.*)|*.*|");
}

TEST_F(DlgKernelStrings, StatusPaneIsSizedByTheLongestStatusText) {
    // the pane is made as wide as text 13; the other two are shown in it
    EXPECT_GE(Fetch(13).size(), Fetch(12).size());
    // Equal lengths pass. The sizes compared are characters, not drawn pixels.
    EXPECT_GE(Fetch(13).size(), Fetch(14).size());
}

// A format reads one argument per conversion, so a text with more of them than the dialog passes
// would read arguments that were never given.
TEST_F(DlgKernelStrings, FormatsTakeTheArgumentsTheDialogsPass) {
    struct Format { int32_t number; int conversions; };
    constexpr Format kFormats[] = {
        {111, 3}, {112, 3}, {113, 1},  // palette readouts: HTML, RGB, index
        {133, 4},                      // source index, red, green, blue
        {135, 3},                      // red, green, blue
        {1254, 1},                     // Halftone hint: number of items
    };
    for (const Format& f : kFormats) {
        EXPECT_EQ(CountConversions(Fetch(f.number)), f.conversions) << "string " << f.number;
    }
    wchar_t out[64];
    // In hexadecimal 166 is A6, 222 is DE and 133 is 85, so this fixes the argument order and the
    // upper-case digits.
    std::swprintf(out, 64, Fetch(111).c_str(), 166, 222, 133);
    EXPECT_STREQ(out, L"HTML: #A6DE85");
}

TEST_F(DlgKernelStrings, FileFiltersArePairsEndingWithABar) {
    for (int32_t n : {104, 107, 519, 521, 545, 547, 1261}) {
        const std::wstring filter = Fetch(n);
        // Must stop here on an empty text, because back() on an empty string is undefined.
        ASSERT_FALSE(filter.empty()) << n;
        EXPECT_EQ(filter.back(), L'|') << n;
        // Each pair closes with its own bar, so text 519 with two pairs has four. An odd count
        // would put a description where a pattern is expected.
        size_t bars = 0;
        for (wchar_t c : filter) bars += c == L'|';
        EXPECT_EQ(bars % 2, 0u) << "string " << n << " pairs description and pattern";
    }
    EXPECT_NE(Fetch(545).find(L"*.qrh"), std::wstring::npos);
    EXPECT_NE(Fetch(1261).find(L"*.qvp"), std::wstring::npos);
}

TEST_F(DlgKernelStrings, UnknownNumberAnswersZeroAndWritesNothing) {
    // 22, 560 and 999 fall into gaps between the ranges of kUsedNumbers. Even -1 is answered with
    // 0 here, whereas qvdk_set_string refuses a negative number with an error.
    for (int32_t n : {-1, 22, 560, 999, 70000}) {
        int32_t length = 1234;
        EXPECT_EQ(qvdk_get_string_length(n, &length), 0) << n;
        EXPECT_EQ(length, 1234);
        wchar_t buffer[4] = {L'x', L'x', L'x', L'x'};
        EXPECT_EQ(qvdk_get_string(n, buffer), 0) << n;
        EXPECT_EQ(buffer[0], L'x');
    }
}

// Text 0 exists and the capacity of 10 is ample for it, so the null pointer is the one reason for
// refusal.
TEST_F(DlgKernelStrings, NullArgumentsAreRefused) {
    EXPECT_EQ(qvdk_get_string_length(0, nullptr), QV_ERR_INV_PARAMETER);
    EXPECT_EQ(qvdk_get_string(0, nullptr), QV_ERR_INV_PARAMETER);
    EXPECT_EQ(qvdk_get_string_bounded(0, nullptr, 10), QV_ERR_INV_PARAMETER);
}

// The capacity includes the terminator: "OK" fits exactly into 3. A text that does not fit is
// refused outright instead of being cut short.
TEST_F(DlgKernelStrings, BoundedFetchRefusesASmallBuffer) {
    wchar_t buffer[3] = {L'x', L'x', L'x'};
    EXPECT_EQ(qvdk_get_string_bounded(1, buffer, 3), QV_ERR_BAD_SIZE);  // "Cancel" needs 7
    EXPECT_EQ(buffer[0], L'x');
    EXPECT_EQ(qvdk_get_string_bounded(0, buffer, 3), 1);
    EXPECT_STREQ(buffer, L"OK");
}

TEST_F(DlgKernelStrings, ReplacementLastsUntilShutdown) {
    EXPECT_EQ(qvdk_set_string(0, L"Übernehmen"), QV_SUCCESS);
    EXPECT_EQ(Fetch(0), L"Übernehmen");
    int32_t length = 0;
    EXPECT_EQ(qvdk_get_string_length(0, &length), 1);
    // The first letter takes two bytes in UTF-8, so a byte count would be 11.
    EXPECT_EQ(length, 10);  // characters, not bytes

    EXPECT_EQ(qvdk_set_string(4000, L"new text"), QV_SUCCESS);  // a number without a default
    EXPECT_EQ(Fetch(4000), L"new text");

    // An empty text is a real replacement, while a null pointer removes one. The length call shows
    // the difference, since Fetch returns an empty string for an unknown number too.
    EXPECT_EQ(qvdk_set_string(2, L""), QV_SUCCESS);  // kept as empty
    EXPECT_EQ(qvdk_get_string_length(2, &length), 1);
    EXPECT_EQ(length, 0);

    EXPECT_EQ(qvdk_set_string(0, nullptr), QV_SUCCESS);  // back to English
    EXPECT_EQ(Fetch(0), L"OK");

    // Init must follow at once because the checks below and TearDown expect a running service.
    // Text 2 falls back to its default; 4000 has none and becomes unknown again.
    qvdk_shutdown();
    qvdk_init();
    EXPECT_EQ(Fetch(2), L"&Help");
    EXPECT_EQ(qvdk_get_string_length(4000, &length), 0);
}

TEST_F(DlgKernelStrings, ReplacementMustBeUnicode) {
    // 0xD800 is the first half of a surrogate pair, and with no second half after it the text is
    // not valid Unicode.
    const wchar_t surrogate[] = {L'a', static_cast<wchar_t>(0xD800), 0};
    EXPECT_EQ(qvdk_set_string(0, surrogate), QV_ERR_INV_PARAMETER);
    EXPECT_EQ(qvdk_set_string(-5, L"x"), QV_ERR_INV_PARAMETER);
    EXPECT_EQ(Fetch(0), L"OK");
}

}  // namespace
