// Curve files: the writer byte for byte, rescaling between table lengths, and every
// refusal of the reader with its message and what it does to the curves.
#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/backend/headless/headless.h"
#include "platform/core/message_api.h"
#include "platform/msgbox/message_box.h"
#include "qvdlg/curves/curve_file.h"
#include "qvdlg/curves/curve_file_messages.h"
#include "qvdlg/framework/kernel_texts.h"
#include "qvdlgkernel/qvdlgkernel.h"

namespace qvdlg {
namespace {

using Bytes = std::vector<uint8_t>;

// Appends v as four bytes, lowest byte first. The cast to unsigned before the shift gives negative
// values their two's complement bytes, so -5 is written as FB FF FF FF.
void Put(Bytes& b, int32_t v)
{
    for (int s = 0; s < 32; s += 8)
        b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> s));
}

// A file of `kind` with length f and the given curves as {mode, factor, count, points...}.
Bytes FileOf(const char* header, int32_t f, const std::vector<std::vector<int32_t>>& curves)
{
    // strlen leaves the terminating zero out, so the table length follows directly on the header's
    // last letter.
    Bytes b(header, header + std::strlen(header));
    Put(b, f);
    // Nothing compares a curve's count with the points that follow it. That lets the refusal cases
    // build files that promise 33 points and hold none.
    for (const auto& c : curves)
        for (int32_t v : c)
            Put(b, v);
    return b;
}

// Curve Points with factor 1 and the two corner points (0, 0) and (f - 1, f - 1). The seven
// numbers take 28 bytes in a file.
std::vector<int32_t> Identity(int32_t f) { return {1, 1, 2, 0, 0, f - 1, f - 1}; }

// Gives the tests a folder for their files and answers message boxes that would otherwise wait for
// a user. The list of shown boxes is emptied before a test starts, so the tests can count boxes
// from zero.
class CurveFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the test body, so no curve is touched when
        // the kernel did not start.
        ASSERT_EQ(qvdk_init(), 1);
        // One folder per process, so that two builds' suites can run side by side.
        dir_ = std::filesystem::path(::testing::TempDir()) / ("curve_file_test." + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        // Every message box is answered with OK as soon as it waits.
        qvp::SetStarvationHandler([] { return qvp::GetActiveMessageBox() && qvp::AnswerMessageBox(qvp::IDOK, nullptr); });
        qvp::ClearShownMessageBoxes();
    }
    void TearDown() override
    {
        // The handler is installed through a free function and would outlive the fixture, so it is
        // taken away here.
        qvp::SetStarvationHandler(nullptr);
        std::error_code ignored;
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not turn a passed test into a failure.
        std::filesystem::remove_all(dir_, ignored);
    }

    std::string Write(const char* name, const Bytes& bytes)
    {
        const std::string path = (dir_ / name).string();
        // The stream is a temporary and closes at the end of this statement, so the bytes are in
        // the file before the path is returned. Opening it also empties an older file, which lets
        // the refusal cases reuse one name. Binary mode keeps bytes that look like line ends as
        // they are.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                     static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    static Bytes ReadAll(const std::string& path)
    {
        // A file that cannot be opened gives an empty vector, which then fails the comparison with
        // the expected bytes.
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    // Four intensity curves, each different from the default.
    static std::array<RemapCurve, 4> Edited(uint32_t length)
    {
        std::array<RemapCurve, 4> c{RemapCurve(length), RemapCurve(length), RemapCurve(length), RemapCurve(length)};
        const int32_t top = static_cast<int32_t>(length) - 1;
        // For length 256 these are (0, 255), (85, 51) and (255, 7): a falling curve with both ends
        // off the default diagonal. The x values rise and end on the last column, as the reader
        // demands.
        const QvCurvePoint three[] = {{0, top}, {top / 3, top / 5}, {top, 7}};
        c[0].SetPoints(three, 3);
        // Same points as the first curve, so the two differ in the mode alone and a lost mode
        // would show.
        c[1].set_mode(4);
        c[1].SetPoints(three, 3);
        // The mode is changed before the factor is set, because entering a function mode puts the
        // factor back to 1. In the other order the -100 would be lost. The factors used here, -100
        // for Exponential and 100 for Logarithm, are limits of their ranges.
        c[2].ChangeMode(2);
        c[2].set_factor(-100);
        c[3].ChangeMode(3);
        c[3].set_factor(100);
        return c;
    }
    std::filesystem::path dir_;
};

TEST_F(CurveFileTest, DefaultFilesAreByteForByteTheLayout)
{
    std::array<RemapCurve, 4> curves{RemapCurve(256), RemapCurve(256), RemapCurve(256), RemapCurve(256)};
    const std::string path = (dir_ / "default.qri").string();
    // An empty result means that the file was written.
    ASSERT_TRUE(WriteCurveFile(path, kIntensityCurveFile, 256, curves).empty());
    const Bytes expected = FileOf("QUARVENTO Remap Intensity Curve", 256,
                                  {Identity(256), Identity(256), Identity(256), Identity(256)});
    // 31 bytes of header, 4 of table length and 4 curves of 28 bytes make 147.
    ASSERT_EQ(expected.size(), 147u);
    EXPECT_EQ(ReadAll(path), expected);

    // The curves were made for 256 entries but are written with length 65536. The expected points
    // still end at 255, so the writer stores points as they are and leaves rescaling to the
    // reader. The size is 25 + 4 + 3 * 28 = 113.
    const Bytes hue = CurveFileBytes(kHueCurveFile, 65536, std::span(curves).first(3));
    EXPECT_EQ(hue.size(), 113u);
    EXPECT_EQ(hue, FileOf("QUARVENTO Remap Hue Curve", 65536, {{1, 1, 2, 0, 0, 255, 255}, {1, 1, 2, 0, 0, 255, 255},
                                                                {1, 1, 2, 0, 0, 255, 255}}));
}

TEST_F(CurveFileTest, SaveThenLoadRoundTripsEveryCurve)
{
    // Saving and loading use the same length, so no coordinate is rescaled and the curves must
    // come back exactly equal, modes and factors included.
    for (uint32_t length : {256u, 4096u, 65536u}) {
        const std::array<RemapCurve, 4> saved = Edited(length);
        const std::string path = (dir_ / "round.qri").string();
        ASSERT_TRUE(SaveCurvesShowingErrors(nullptr, kIntensityCurveFile, path, length, saved));
        std::array<RemapCurve, 4> loaded{RemapCurve(length), RemapCurve(length), RemapCurve(length), RemapCurve(length)};
        ASSERT_TRUE(LoadCurvesShowingErrors(nullptr, kIntensityCurveFile, path, length, loaded));
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(loaded[i], saved[i]) << "curve " << i << " length " << length;
    }
    // Checked once after the three lengths, since the list of boxes is not cleared in between.
    EXPECT_TRUE(qvp::ShownMessageBoxes().empty());
}

TEST_F(CurveFileTest, PointsAreRescaledToTheDialogsLength)
{
    // A file of length f is read into curves of length l, and the point `in` must arrive as `out`.
    // Coordinates are multiplied by (l - 1) / (f - 1) and cut off, not rounded: 128 * 4095 / 255 =
    // 2055.5 gives 2055, and 2048 * 255 / 4095 = 127.5 gives 127.
    struct Case {
        int32_t f;
        uint32_t l;
        QvCurvePoint in, out;
    } cases[] = {
        {256, 4096, {128, 64}, {2055, 1027}},
        {4096, 256, {4095, 4095}, {255, 255}},
        {4096, 256, {2048, 1}, {127, 0}},
        {256, 65536, {255, 0}, {65535, 0}},
        {65536, 4096, {32768, 65535}, {2047, 4095}},  // 4095 * 32768 / 65535 = 2047.5
    };
    for (const Case& k : cases) {
        // The point sits at the end of a Line Points curve when it is at the far end, else inside.
        const bool at_end = k.in.x == k.f - 1;
        // The reader refuses a curve whose last x is not f - 1, so a point inside the range needs
        // a closing point after it. A point already at the far end closes the curve itself.
        std::vector<int32_t> curve = at_end ? std::vector<int32_t>{4, 1, 2, 0, 0, k.in.x, k.in.y}
                                            : std::vector<int32_t>{4, 1, 3, 0, 0, k.in.x, k.in.y, k.f - 1, k.f - 1};
        const std::vector<std::vector<int32_t>> four = {curve, Identity(k.f), Identity(k.f), Identity(k.f)};
        const Bytes file = FileOf(kIntensityCurveFile.header, k.f, four);
        std::array<RemapCurve, 4> c{RemapCurve(k.l), RemapCurve(k.l), RemapCurve(k.l), RemapCurve(k.l)};
        CurveMemorySource source(file.data(), file.size());
        ASSERT_EQ(ReadCurves(source, kIntensityCurveFile, k.l, c).status, CurveReadStatus::kOk);
        const QvCurvePoint got = c[0].points()[at_end ? 1 : 1];
        EXPECT_EQ(got.x, k.out.x) << k.f << " -> " << k.l;
        EXPECT_EQ(got.y, k.out.y) << k.f << " -> " << k.l;
        // The end of an identity curve must land exactly on the last column of the new length,
        // with no loss from the cut.
        EXPECT_EQ(c[1].points()[1].x, int32_t(k.l - 1));
    }
}

TEST_F(CurveFileTest, RefusalsShowTheirMessageAndResetOnlyForBadContent)
{
    const char* intensity = kIntensityCurveFile.header;
    // The text shown for a wrong header and for bad content alike; the two differ in what happens
    // to the curves.
    const std::string bad = KernelText(535);
    const auto id = Identity(256);
    std::vector<int32_t> thirty_three = {1, 1, 33};  // no points follow: refused before reading them
    // `what` names the case in failure output, and `reset` tells whether loading through a file
    // puts the curves back. A file that fails before its table length is complete, or has the
    // wrong header, leaves the curves alone. From the table length on, a failure resets them. A
    // file that ends inside the curves shows two boxes, the file error first and then the text for
    // bad content.
    struct Case {
        const char* what;
        Bytes bytes;
        CurveReadStatus status;
        bool reset;
        std::vector<std::string> texts;  // the boxes' texts, in order ("" = a file error text)
    } cases[] = {
        {"hue header", FileOf(kHueCurveFile.header, 256, {id, id, id}), CurveReadStatus::kWrongHeader, false, {bad}},
        {"header off by one letter", FileOf("QUARVENTO Remap Intensity Curvf", 256, {id, id, id, id}),
         CurveReadStatus::kWrongHeader, false, {bad}},
        {"empty file", {}, CurveReadStatus::kCannotRead, false, {""}},
        {"header cut short", Bytes(intensity, intensity + 10), CurveReadStatus::kCannotRead, false, {""}},
        {"no table length", Bytes(intensity, intensity + 31), CurveReadStatus::kCannotRead, false, {""}},
        {"table length 1024", FileOf(intensity, 1024, {id, id, id, id}), CurveReadStatus::kBadContent, true, {bad}},
        {"table length 0", FileOf(intensity, 0, {}), CurveReadStatus::kBadContent, true, {bad}},
        {"33 points", FileOf(intensity, 256, {thirty_three}), CurveReadStatus::kBadContent, true, {bad}},
        {"1 point", FileOf(intensity, 256, {{1, 1, 1, 0, 0}, id, id, id}), CurveReadStatus::kBadContent, true, {bad}},
        {"negative count", FileOf(intensity, 256, {{1, 1, -5}}), CurveReadStatus::kBadContent, true, {bad}},
        {"last x at F - 2", FileOf(intensity, 256, {id, {1, 1, 2, 0, 0, 254, 255}, id, id}),
         CurveReadStatus::kBadContent, true, {bad}},
        {"first x not 0", FileOf(intensity, 256, {{4, 1, 2, 1, 0, 255, 255}, id, id, id}),
         CurveReadStatus::kBadContent, true, {bad}},
        {"y beyond F - 1", FileOf(intensity, 256, {{1, 1, 3, 0, 0, 9, 256, 255, 255}, id, id, id}),
         CurveReadStatus::kBadContent, true, {bad}},
        {"exponential factor 150", FileOf(intensity, 256, {id, id, {2, 150, 2, 0, 0, 255, 255}, id}),
         CurveReadStatus::kBadContent, true, {bad}},
        {"logarithm factor -1", FileOf(intensity, 256, {id, id, id, {3, -1, 2, 0, 0, 255, 255}}),
         CurveReadStatus::kBadContent, true, {bad}},
        {"exponential with 3 points", FileOf(intensity, 256, {{2, 0, 3, 0, 0, 9, 9, 255, 255}, id, id, id}),
         CurveReadStatus::kBadContent, true, {bad}},
        {"logarithm not on the diagonal", FileOf(intensity, 256, {{3, 5, 2, 0, 0, 255, 254}, id, id, id}),
         CurveReadStatus::kBadContent, true, {bad}},
        {"mode 5", FileOf(intensity, 256, {{5, 1, 2, 0, 0, 255, 255}, id, id, id}), CurveReadStatus::kBadContent,
         true, {bad}},
        {"ends inside the third curve", FileOf(intensity, 256, {id, id, {1, 1, 2, 0, 0}}),
         CurveReadStatus::kEndedInCurve, true, {"", bad}},
        {"ends after two curves", FileOf(intensity, 256, {id, id}), CurveReadStatus::kEndedInCurve, true, {"", bad}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // In memory: the status, and the curves unchanged in every failing case.
        std::array<RemapCurve, 4> mem = Edited(256);
        CurveMemorySource source(k.bytes.data(), k.bytes.size());
        // ReadCurves reports by status; the boxes and the reset belong to LoadCurvesShowingErrors,
        // which is checked further down.
        EXPECT_EQ(ReadCurves(source, kIntensityCurveFile, 256, mem).status, k.status);
        // This also holds when the first two curves in the file were good, so the reader must not
        // hand over curves one at a time while it reads.
        EXPECT_EQ(mem, Edited(256));

        // Through a file and its messages: which boxes, and whether the curves were reset.
        const std::string path = Write("refused.qri", k.bytes);
        std::array<RemapCurve, 4> curves = Edited(256);
        // Without this the boxes of the case before would be counted again.
        qvp::ClearShownMessageBoxes();
        EXPECT_FALSE(LoadCurvesShowingErrors(nullptr, kIntensityCurveFile, path, 256, curves));
        const auto& boxes = qvp::ShownMessageBoxes();
        // Fatal, because the loop below uses the same index for both lists.
        ASSERT_EQ(boxes.size(), k.texts.size());
        for (size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_EQ(boxes[i].caption, KernelText(534));
            EXPECT_EQ(boxes[i].type, qvp::MB_OK | qvp::MB_ICONHAND);
            // The wording of a file error is not fixed here; it has to name the file.
            if (k.texts[i].empty()) {
                EXPECT_NE(boxes[i].text.find("refused.qri"), std::string::npos) << boxes[i].text;
            } else {
                EXPECT_EQ(boxes[i].text, k.texts[i]);
            }
        }
        if (k.reset) {
            for (const RemapCurve& c : curves) {  // Reset All: Curve Points, default points, factor kept
                // The expected curve borrows the factor of the curve under test, so this
                // comparison says nothing about factors. The check of curve 2 after the loop does:
                // its -100 from Edited must survive the reset.
                RemapCurve expected(256);
                expected.set_factor(c.factor());
                EXPECT_EQ(c, expected);
            }
            EXPECT_EQ(curves[2].factor(), -100);
        } else {
            EXPECT_EQ(curves, Edited(256));
        }
    }
}

TEST_F(CurveFileTest, MissingFilesAndFoldersAreFileErrorsThatChangeNothing)
{
    // This path exists, so testing for existence alone would not be enough to refuse it.
    std::filesystem::create_directories(dir_ / "a_folder.qri");
    const std::string paths[] = {(dir_ / "missing.qri").string(), (dir_ / "a_folder.qri").string()};
    for (const std::string& path : paths) {
        std::array<RemapCurve, 4> curves = Edited(4096);
        qvp::ClearShownMessageBoxes();
        EXPECT_FALSE(LoadCurvesShowingErrors(nullptr, kIntensityCurveFile, path, 4096, curves)) << path;
        // Fatal, because the first box is read next.
        ASSERT_EQ(qvp::ShownMessageBoxes().size(), 1u);
        const std::string name = std::filesystem::path(path).filename().string();
        EXPECT_NE(qvp::ShownMessageBoxes()[0].text.find(name), std::string::npos) << qvp::ShownMessageBoxes()[0].text;
        EXPECT_EQ(curves, Edited(4096));
    }
}

TEST_F(CurveFileTest, AFileThatCannotBeCreatedIsReportedWithTheSaveCaption)
{
    const std::array<RemapCurve, 3> curves{RemapCurve(256), RemapCurve(256), RemapCurve(256)};
    // The parent folder does not exist, so the file cannot be created.
    const std::string path = (dir_ / "no_such_folder" / "x.qrh").string();
    EXPECT_FALSE(SaveCurvesShowingErrors(nullptr, kHueCurveFile, path, 256, curves));
    ASSERT_EQ(qvp::ShownMessageBoxes().size(), 1u);
    // Saving has its own caption, 564, where loading uses 534.
    EXPECT_EQ(qvp::ShownMessageBoxes()[0].caption, KernelText(564));
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(CurveFileTest, PointsOutOfOrderAreKeptSorted)
{
    // The points are (0, 3), (100, 50), (30, 200) and (255, 9). The first and last stand in their
    // places and pass the checks on the ends; the two in the middle are swapped.
    const Bytes file = FileOf(kHueCurveFile.header, 256,
                              {{4, 1, 4, 0, 3, 100, 50, 30, 200, 255, 9}, Identity(256), Identity(256)});
    std::array<RemapCurve, 3> c{RemapCurve(256), RemapCurve(256), RemapCurve(256)};
    CurveMemorySource source(file.data(), file.size());
    ASSERT_EQ(ReadCurves(source, kHueCurveFile, 256, c).status, CurveReadStatus::kOk);
    const int32_t xs[] = {0, 30, 100, 255};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(c[0].points()[i].x, xs[i]);
}

}  // namespace
}  // namespace qvdlg
