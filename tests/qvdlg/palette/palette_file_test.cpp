// Palette files: the writer's exact bytes, the reader's rules (signature, count limits, short
// files), file errors with their texts, and the message boxes the editor's forms show.
#include "qvdlg/palette/palette_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/dialog/dialog_defs.h"
#include "platform/system/beep.h"
#include "qvdlg/framework/kernel_texts.h"
#include "qvdlg/palette/palette_file_format.h"
#include "qvdlgkernel/qvdlgkernel.h"
#include "qvplatform/qvp_automation.h"

namespace qvdlg::palette {
namespace {

namespace fs = std::filesystem;

// Checks the palette format from both sides: byte images assembled by hand go to the reader, and
// colour lists go to the writer, whose output is compared as raw bytes. The fixture gives its
// tests a scratch folder, where Put stores bytes and Bytes loads them again. The form-level calls
// run under an automation script that answers their message boxes. The corpus test at the end
// works without the fixture and sends stored files through decoder, encoder and file reader.
std::vector<uint8_t> Le32(uint32_t v) { return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}; }

// A file's bytes: `signature`, then `count`, then `entries` colour words 0x00000100 + i.
std::vector<uint8_t> FileBytes(const std::string& signature, int32_t count, int entries)
{
    // The signature goes in without a terminator. Count and entries are independent, so the header
    // can promise more or less than the body holds: count 5 with 3 entries gives 17 + 4 + 12 = 33
    // bytes.
    std::vector<uint8_t> out(signature.begin(), signature.end());
    const std::vector<uint8_t> c = Le32(static_cast<uint32_t>(count));
    out.insert(out.end(), c.begin(), c.end());
    for (int i = 0; i < entries; ++i) {
        const std::vector<uint8_t> w = Le32(0x100u + static_cast<uint32_t>(i));
        out.insert(out.end(), w.begin(), w.end());
    }
    return out;
}

// The colours a reader should return for the first n entries of FileBytes, so both must keep the
// same 0x100 + i formula.
std::vector<uint32_t> Ramp(int n)
{
    std::vector<uint32_t> out;
    for (int i = 0; i < n; ++i)
        out.push_back(0x100u + static_cast<uint32_t>(i));
    return out;
}

class PaletteFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes running at the same time out of each other's folder.
        dir_ = fs::path(::testing::TempDir()) / ("palette_file_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Put(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        const std::string path = (dir_ / name).string();
        // The temporary stream is closed at the end of this statement, so the bytes are in the
        // file before the path is handed out.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    static std::vector<uint8_t> Bytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path dir_;
};

TEST_F(PaletteFileTest, WritesTheLayoutByteForByte)
{
    const std::string path = (dir_ / "three.qvp").string();
    const std::vector<uint32_t> colors = {0x000000FF, 0x0000FF00, 0x00FF0000};
    ASSERT_TRUE(WritePaletteFileQuietly(path, colors).ok);
    std::vector<uint8_t> expected(kPaletteSignature, kPaletteSignature + 17);
    // The count 3, then one little-endian word per colour: 0x0000FF00 is stored as 00 FF 00 00.
    expected.insert(expected.end(), {3, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0xFF, 0});
    EXPECT_EQ(Bytes(path), expected);

    ASSERT_TRUE(WritePaletteFileQuietly(path, {}).ok);  // an existing file is truncated
    // Signature 17 plus count 4, with nothing left of the 33 bytes written before.
    EXPECT_EQ(Bytes(path).size(), 21u);
    ASSERT_TRUE(WritePaletteFileQuietly(path, Ramp(300)).ok);  // at most 256 are stored
    const std::vector<uint8_t> full = Bytes(path);
    // 17 + 4 + 256 * 4 bytes.
    ASSERT_EQ(full.size(), 1045u);
    // The stored count must be the clamped 256, not the 300 passed in, or header and body would
    // disagree.
    EXPECT_EQ(std::vector<uint8_t>(full.begin() + 17, full.begin() + 21), Le32(256));
}

TEST_F(PaletteFileTest, SaveAndReloadKeepEveryWordIncludingTheTopByte)
{
    const std::string path = (dir_ / "round.qvp").string();
    std::vector<uint32_t> colors;
    // An i of 2 gives 0x02060A0E; from 254 on the product wraps, which unsigned arithmetic
    // defines.
    for (uint32_t i = 0; i < 256; ++i)
        colors.push_back(i * 0x01030507u);  // top bytes all over the range
    ASSERT_TRUE(WritePaletteFileQuietly(path, colors).ok);
    // Starts non-empty, so a reader that appended instead of replacing would fail.
    std::vector<uint32_t> back = {1, 2, 3};
    ASSERT_TRUE(ReadPaletteFileQuietly(path, back).ok);
    EXPECT_EQ(back, colors);
}

TEST_F(PaletteFileTest, ReaderRules)
{
    const std::string sig = kPaletteSignature;
    // A marker list: a refused file must leave it as it is, while an accepted one must replace it,
    // even with an empty list.
    const std::vector<uint32_t> before = {0xDEAD, 0xBEEF};
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool ok;
        std::vector<uint32_t> colors;
    };
    std::vector<uint8_t> trailing = FileBytes(sig, 2, 3);
    // The count is limited three ways: above 256 it reads 256, below zero it reads none, and the
    // body's length caps it, so count 5 over 12 bytes gives three colours. A cut-off count also
    // means an empty list. Refusal depends on the first 17 bytes alone, compared with case; the
    // explicit length 17 in the terminated row keeps its zero byte in the string.
    const Case cases[] = {
        {"count 300 loads the first 256", FileBytes(sig, 300, 300), true, Ramp(256)},
        {"count -5 loads an empty list", FileBytes(sig, -5, 4), true, {}},
        {"the most negative count", FileBytes(sig, INT32_MIN, 1), true, {}},
        {"count 0", FileBytes(sig, 0, 0), true, {}},
        {"a huge count stops at the end", FileBytes(sig, INT32_MAX, 2), true, Ramp(2)},
        {"a short file gives what it holds", FileBytes(sig, 5, 3), true, Ramp(3)},
        {"a half entry at the end is dropped", {trailing.begin(), trailing.end() - 2}, true, Ramp(2)},
        {"entries beyond the count stay unread", FileBytes(sig, 1, 3), true, Ramp(1)},
        {"the signature alone", std::vector<uint8_t>(sig.begin(), sig.end()), true, {}},
        {"half a count", {trailing.begin(), trailing.begin() + 19}, true, {}},
        {"lower case signature", FileBytes("quarvento palette", 1, 1), false, before},
        {"one wrong letter", FileBytes("QUARVENTO PalettE", 1, 1), false, before},
        {"a terminated signature", FileBytes(std::string("QUARVENTO Palett\0", 17), 1, 1), false, before},
        {"shorter than the signature", {'Q', 'U', 'A', 'R'}, false, before},
        {"empty", {}, false, before},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint32_t> colors = before;
        EXPECT_EQ(DecodePaletteBytes(c.bytes, colors).status == PaletteDecodeStatus::ok, c.ok);
        EXPECT_EQ(colors, c.colors);
        // The file reader answers the same, and a refusal says so with texts 120/121.
        std::vector<uint32_t> from_file = before;
        // Every case reuses the same file name, which works because opening the output stream
        // truncates the old file.
        const PaletteFileOutcome outcome = ReadPaletteFileQuietly(Put("case.qvp", c.bytes), from_file);
        EXPECT_EQ(outcome.ok, c.ok);
        EXPECT_EQ(from_file, c.colors);
        if (!c.ok) {
            // The caption is a string number still to be looked up, whereas the text is already
            // the finished string.
            EXPECT_EQ(outcome.caption_string, 120);
            EXPECT_EQ(outcome.text, KernelText(121));
        }
    }
}

TEST_F(PaletteFileTest, FileErrorsAreDescribedAndLeaveTheListAlone)
{
    const std::vector<uint32_t> before = {7, 8};
    struct Case {
        const char* name;
        std::string path;
        // False for the missing file, because writing there would simply create it in the existing
        // folder.
        bool write_fails;
    };
    const Case cases[] = {
        {"a missing file", (dir_ / "missing.qvp").string(), false},
        {"a missing folder", (dir_ / "no" / "such.qvp").string(), true},
        {"a directory", dir_.string(), true},
        {"an empty name", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint32_t> colors = before;
        const PaletteFileOutcome read = ReadPaletteFileQuietly(c.path, colors);
        EXPECT_FALSE(read.ok);
        EXPECT_EQ(read.caption_string, 117);
        EXPECT_FALSE(read.text.empty());
        EXPECT_LT(read.text.size(), 200u);
        EXPECT_EQ(colors, before);
        if (!c.write_fails)
            continue;
        const PaletteFileOutcome write = WritePaletteFileQuietly(c.path, before);
        EXPECT_FALSE(write.ok);
        EXPECT_EQ(write.caption_string, 116);
        EXPECT_FALSE(write.text.empty());
    }
    // The failed write to the folder's own path must not have replaced or removed it.
    EXPECT_TRUE(fs::is_directory(dir_));
}

TEST_F(PaletteFileTest, LongPathsAreCutToTheBoxLimit)
{
    // The path alone is longer than 199 characters, so a message quoting it has to be shortened.
    const std::string path = (dir_ / std::string(400, 'x')).string() + "/p.qvp";
    std::vector<uint32_t> colors;
    const PaletteFileOutcome read = ReadPaletteFileQuietly(path, colors);
    EXPECT_FALSE(read.ok);
    EXPECT_LE(read.text.size(), 199u);
}

// The editor's forms show one exclamation box with the outcome's texts and answer 0.
TEST_F(PaletteFileTest, MessageBoxesOfTheEditorsForms)
{
    ASSERT_EQ(qvdk_init(), 1);
    const std::string bad = Put("bad.qvp", FileBytes("quarvento palette", 1, 1));
    const std::string good = Put("good.qvp", FileBytes(kPaletteSignature, 2, 2));
    std::vector<uint32_t> colors = {9};
    int answers[4] = {};
    namespace qa = qvp::automation;
    qa::Script s;
    // One click for each of the two failing reads; the two successful calls show no box.
    s.click(qvp::IDOK).click(qvp::IDOK);
    const qa::RunResult run = qa::Run(s, [&] {
        // The order matters: the failing reads come first, and the good one then fills the list
        // that the write stores.
        answers[0] = ReadPaletteFile(nullptr, bad, colors);
        answers[1] = ReadPaletteFile(nullptr, (dir_ / "none.qvp").string(), colors);
        answers[2] = ReadPaletteFile(nullptr, good, colors);
        answers[3] = WritePaletteFile(nullptr, (dir_ / "out.qvp").string(), colors);
    });
    EXPECT_TRUE(run.ok) << run.message();
    EXPECT_EQ(answers[0], 0);
    EXPECT_EQ(answers[1], 0);
    EXPECT_EQ(answers[2], 1);
    EXPECT_EQ(answers[3], 1);
    EXPECT_EQ(colors, Ramp(2));
    const auto& boxes = qa::MessageBoxesShown();
    // Stops here on a mismatch, since the lines below index both boxes.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, KernelText(121));
    EXPECT_EQ(boxes[0].caption, KernelText(120));
    EXPECT_EQ(boxes[0].type, qvp::MB_OK | qvp::MB_ICONEXCLAMATION);
    EXPECT_EQ(boxes[1].caption, KernelText(117));
    EXPECT_NE(boxes[1].text.find("none.qvp"), std::string::npos);
    qvdk_shutdown();
}

}  // namespace
}  // namespace qvdlg::palette

namespace qvdlg::palette {
namespace {

// The fuzz target's seed corpus (and any finding added to it) replayed with its checks.
TEST(PaletteFileCorpus, EverySeedKeepsTheReadersRules)
{
    // Built from this source's own path, three folders up to the root.
    const auto corpus = std::filesystem::path(__FILE__).parent_path() / "../../../fuzz/palette_file/corpus";
    ASSERT_TRUE(std::filesystem::is_directory(corpus)) << corpus;
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        std::vector<uint32_t> colors = {0x12345678u};
        const PaletteDecodeResult r = DecodePaletteBytes(bytes, colors);
        if (r.status == PaletteDecodeStatus::wrong_signature) {
            EXPECT_EQ(colors, std::vector<uint32_t>{0x12345678u});
        } else {
            EXPECT_LE(colors.size(), 256u);
            // No colour may come from beyond the input. The max covers files shorter than the
            // header: 19 bytes allow 21, so the list must be empty.
            EXPECT_LE(kPaletteHeaderSize + 4 * colors.size(), std::max(bytes.size(), kPaletteHeaderSize));
            std::vector<uint32_t> back;
            // Whatever was accepted must survive encoding and decoding unchanged.
            EXPECT_EQ(DecodePaletteBytes(EncodePaletteFile(colors), back).status, PaletteDecodeStatus::ok);
            EXPECT_EQ(back, colors);
        }
        std::vector<uint32_t> from_file = {0x12345678u};
        EXPECT_EQ(ReadPaletteFileQuietly(entry.path().string(), from_file).ok, r.status == PaletteDecodeStatus::ok);
        EXPECT_EQ(from_file, colors);
        ++seeds;
    }
    // Keeps an empty corpus folder from passing without checking anything.
    EXPECT_GE(seeds, 8);
}

}  // namespace
}  // namespace qvdlg::palette
