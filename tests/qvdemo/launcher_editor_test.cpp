// The demo's launcher as an editor, driven as a user would through the automation driver:
// Open, Run twice (dialogs chain), Undo, Save As with the alpha channel kept; files that
// cannot be opened; saving over the opened file and onto a JPEG.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <png.h>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "dialog_table.h"
#include "host_image.h"
#include "launcher_window.h"
#include "platform/controls/listbox/listbox_defs.h"
#include "platform/core/message_api.h"
#include "platform/dialog/dialog_defs.h"
#include "qvdlgkernel/qvdlgkernel.h"
#include "qvplatform/qvp_automation.h"
#include "qvtoolkit/qvkernel.h"
#include "qvtoolkit/qvprocess.h"

namespace qvdemo {
namespace {

namespace qa = qvp::automation;

// Differs from the 64 x 48 sample image, so the width tells which picture the launcher holds.
constexpr int kW = 40, kH = 30;

// Four bytes in the order of PNG_FORMAT_RGBA, which lets a vector of these serve directly as
// libpng's pixel buffer. Reordering or adding fields would break both PNG helpers.
struct Rgba {
    uint8_t r, g, b, a;
};

// Red runs from 30 to 225 and green from 200 down to 84 without wrapping, while blue and alpha
// wrap at 256. Pixel (39, 29) has alpha 360 % 256 = 104.
Rgba InputPixel(int x, int y)
{
    return Rgba{static_cast<uint8_t>(30 + x * 5), static_cast<uint8_t>(200 - y * 4), static_cast<uint8_t>((x * y) % 256),
                static_cast<uint8_t>((x * 7 + y * 3) % 256)};
}

bool WritePng(const std::string& path, const std::vector<Rgba>& pixels, int w, int h)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = PNG_FORMAT_RGBA;
    // A row stride of 0 means tightly packed rows.
    return png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr) != 0;
}

std::vector<Rgba> ReadPng(const std::string& path, int* w, int* h)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return {};
    // Asks for RGBA whatever the file holds, so a file without alpha reads as fully opaque and
    // shows up as wrong alpha values, not as a read error.
    image.format = PNG_FORMAT_RGBA;
    std::vector<Rgba> pixels(static_cast<size_t>(image.width) * image.height);
    // On failure the sizes are left untouched; callers start them at 0 so that their size checks
    // fail.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
        return {};
    *w = static_cast<int>(image.width);
    *h = static_cast<int>(image.height);
    return pixels;
}

// A file that cannot be opened gives an empty string, not an error.
std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// True for a folder as well as a file.
bool Exists(const std::string& path)
{
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0;
}

// Gives each test its own temporary folder holding in.png, the pixels written to it, and a sample
// image for the launcher to start with.
class LauncherEditor : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(qvdk_init(), QV_SUCCESS);
        char tmpl[] = "/tmp/qvdemo_editor_XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        input_ = dir_ + "/in.png";
        // Stored row by row, so pixel (x, y) sits at y * kW + x; BrightenedInput and the
        // comparisons rely on that order.
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                input_pixels_.push_back(InputPixel(x, y));
        ASSERT_TRUE(WritePng(input_, input_pixels_, kW, kH));
        ASSERT_EQ(sample_.MakeSample(SampleKind::Rgb24, 64, 48), QV_SUCCESS);
    }
    void TearDown() override
    {
        qvdk_shutdown();
        std::system(("rm -rf '" + dir_ + "'").c_str());
    }

    // The position in DialogTable doubles as the row in the launcher's list, so the list must keep
    // the table's order. An unknown slug gives -1.
    static int RowOf(const std::string& slug)
    {
        const auto& table = DialogTable();
        for (size_t i = 0; i < table.size(); ++i)
            if (slug == table[i].slug)
                return static_cast<int>(i);
        return -1;
    }

    // Chooses the dialog in the list, presses Run, sets `value` and presses OK.
    static void RunDialog(qa::Script& user, const std::string& slug, int value)
    {
        const int row = RowOf(slug);
        // A failing ASSERT leaves only this helper; the calling test goes on with the steps queued
        // so far.
        ASSERT_GE(row, 0);
        ASSERT_NE(DialogTable()[static_cast<size_t>(row)].make_session, nullptr) << slug;
        // The row is captured by value because the step runs inside RunLauncher, after this helper
        // has returned.
        user.inspect([row] { qvp::SendMessage(qa::FindById(kLauncherList), qvp::LB_SETCURSEL, row, 0); });
        user.click(kLauncherRun).wait(100);
        // The session queues the steps that change the setting, so they land between opening the
        // dialog and pressing OK.
        DialogTable()[static_cast<size_t>(row)].make_session()->ChangeSetting(user, value);
        user.wait(500).click(qvp::IDOK).wait(50);
    }

    static void Open(qa::Script& user, const std::string& path)
    {
        // The answer is queued ahead of the click because the file dialog asks for it while the
        // click is being handled.
        user.answer("file", qa::Answer{qvp::IDOK, path, 0}).click(kLauncherOpen).wait(50);
    }

    // Call this after queuing all other steps: it adds the click on Close that ends the run, then
    // plays the script. Values captured by inspect steps are filled in only once it returns.
    int RunLauncherWith(qa::Script& user, const std::string& output = "")
    {
        user.click(kLauncherClose);
        // The output path is where Save writes when no file has been opened.
        return RunLauncher(sample_, LauncherOptions{"", output.empty() ? dir_ + "/start.png" : output, false}, &user);
    }

    // The input with brightness `value` applied to its colour channels by the toolkit.
    std::vector<Rgba> BrightenedInput(int value) const
    {
        // The expected colours come from calling the toolkit directly, so the test checks that the
        // launcher applies the same operation, not what brightness does to a pixel.
        QvBitmap bmp{};
        EXPECT_EQ(qvk_alloc_bitmap(&bmp, sizeof bmp, QV_MEMORY_CONVENTIONAL, kW, kH, 24, QV_ORDER_BGR, nullptr,
                                   QV_VIEW_TOP_LEFT, 0, 0),
                  QV_SUCCESS);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const Rgba p = input_pixels_[static_cast<size_t>(y) * kW + x];
                // The toolkit takes the row before the column, the reverse of InputPixel.
                qvk_put_pixel(&bmp, y, x, QV_RGB(p.r, p.g, p.b));
            }
        EXPECT_EQ(qvip_brightness(&bmp, value), QV_SUCCESS);
        // Starting from the input keeps its alpha, since only the three colour bytes are
        // overwritten below.
        std::vector<Rgba> out = input_pixels_;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                QVCOLORREF c = 0;
                qvk_get_pixel(&bmp, y, x, &c, nullptr);
                Rgba& o = out[static_cast<size_t>(y) * kW + x];
                // Red sits in the low byte: the first pixel, 30, 200, 0, is 0x00C81E.
                o.r = c & 0xFF;
                o.g = (c >> 8) & 0xFF;
                o.b = (c >> 16) & 0xFF;
            }
        qvk_free_bitmap(&bmp);
        return out;
    }

    std::string dir_, input_;
    std::vector<Rgba> input_pixels_;
    HostImage sample_;
};

// Undo must take back the contrast step alone, so the saved file has to equal the input with only
// brightness 300 applied.
TEST_F(LauncherEditor, OpensChainsUndoesAndSavesAsWithTheAlphaChannel)
{
    const std::string output = dir_ + "/out.png";
    qa::Script user;
    std::string caption_after_open;
    user.wait(50);
    Open(user, input_);
    // Queued between Open and the first dialog, while the launcher itself is the active dialog.
    user.inspect([&] { caption_after_open = qa::Text(qa::Target::ActiveDialog()); });
    RunDialog(user, "brightness", 300);
    RunDialog(user, "contrast", 60);  // chained onto the brightened image, then undone
    std::string status_after_chain;
    // Read before Undo is pressed, so it shows the outcome of the second dialog.
    user.inspect([&] { status_after_chain = qa::Text(qa::Target::Id(kLauncherStatus)); });
    user.click(kLauncherUndo).wait(50);
    // The path steps out of the test's folder, so the picture outlasts the clean-up in TearDown.
    user.snapshot(qa::Target::ActiveDialog(), dir_ + "/../qvdemo_editor_after_undo.png");
    user.answer("file", qa::Answer{qvp::IDOK, output, 0}).click(kLauncherSaveAs).wait(50);
    ASSERT_EQ(RunLauncherWith(user), 0);
    EXPECT_NE(caption_after_open.find("in.png"), std::string::npos) << caption_after_open;
    EXPECT_NE(caption_after_open.find("alpha"), std::string::npos) << caption_after_open;
    EXPECT_EQ(status_after_chain, "Contrast: closed with OK.");

    int w = 0, h = 0;
    // If reading fails, w stays 0 and the next check stops the test.
    const std::vector<Rgba> saved = ReadPng(output, &w, &h);
    ASSERT_EQ(w, kW);
    ASSERT_EQ(h, kH);
    const std::vector<Rgba> expected = BrightenedInput(300);
    int wrong = 0;
    for (size_t i = 0; i < saved.size(); ++i)
        if (saved[i].r != expected[i].r || saved[i].g != expected[i].g || saved[i].b != expected[i].b ||
            saved[i].a != input_pixels_[i].a)
            ++wrong;
    EXPECT_EQ(wrong, 0) << "pixels differing from brightness 300 with the input's alpha";
    // The temporary name used while saving must be gone after a successful save too.
    EXPECT_FALSE(Exists(output + ".part~"));
}

// Each bad file gets a launcher run of its own and must cause exactly one message naming the path
// and the reason, with the sample image still loaded.
TEST_F(LauncherEditor, RefusesFilesThatAreNoImagesWithAMessageAndKeepsTheImage)
{
    const std::string text = dir_ + "/notes.png", truncated = dir_ + "/cut.png", huge = dir_ + "/huge.png";
    std::ofstream(text) << "not an image at all\n";
    const std::string whole = ReadBytes(input_);
    // The first half still starts with the PNG signature, so the file is recognised as a PNG and
    // fails later, for its missing data.
    std::ofstream(truncated, std::ios::binary) << whole.substr(0, whole.size() / 2);
    // A valid header declaring 20000 x 20000 pixels, then nothing.
    std::string header = whole.substr(0, 33);
    const unsigned char dims[8] = {0, 0, 0x4E, 0x20, 0, 0, 0x4E, 0x20};
    // The width starts at byte 16, after the 8-byte signature and the chunk's 4-byte length and
    // 4-byte type; the height follows it. The 33 bytes kept end with the header chunk's checksum.
    header.replace(16, 8, reinterpret_cast<const char*>(dims), 8);
    std::ofstream(huge, std::ios::binary) << header;
    // A JPEG whose frame header declares 30000 x 30000 pixels after an application segment.
    const std::string huge_jpeg = dir_ + "/huge.jpg";
    const unsigned char jpeg[] = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00, 0xFF, 0xC0, 0x00, 0x11, 0x08,
                                  0x75, 0x30, 0x75, 0x30, 0x03, 0x01, 0x11, 0x00, 0x02, 0x11, 0x01, 0x03, 0x11, 0x01};
    // Written with an explicit length, because streaming it as a string would stop at the first
    // zero byte.
    std::ofstream(huge_jpeg, std::ios::binary).write(reinterpret_cast<const char*>(jpeg), sizeof jpeg);

    const struct {
        std::string path;
        const char* reason;
    } kCases[] = {
        {text, "not a PNG or JPEG"}, {truncated, "truncated"}, {huge, "too large"}, {huge_jpeg, "too large"}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.path);
        qa::Script user;
        std::string caption;
        // Queued before Open, as the message appears while the launcher is still handling that
        // click.
        user.wait(50).answer("messagebox", qa::Answer{qvp::IDOK, "", 0});
        Open(user, c.path);
        user.inspect([&] { caption = qa::Text(qa::Target::ActiveDialog()); });
        ASSERT_EQ(RunLauncherWith(user), 0);
        const auto& boxes = qa::MessageBoxesShown();
        // Asserted because the checks below index the first box.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].text.find(c.path), std::string::npos) << boxes[0].text;
        EXPECT_NE(boxes[0].text.find(c.reason), std::string::npos) << boxes[0].text;
        EXPECT_NE(caption.find("sample image"), std::string::npos) << caption;
        EXPECT_EQ(sample_.bitmap()->width, 64);
    }
}

// The first run answers No to both questions and must change nothing on disk; the second answers
// Yes and must replace the file.
TEST_F(LauncherEditor, AsksBeforeReplacingTheOpenedFileAndBeforeDroppingAlphaInAJpeg)
{
    const std::string before = ReadBytes(input_), jpeg = dir_ + "/out.jpg";
    {
        qa::Script user;
        user.wait(50);
        Open(user, input_);
        RunDialog(user, "brightness", 300);
        user.answer("messagebox", qa::Answer{qvp::IDNO, "", 0}).click(kLauncherSave).wait(50);
        // This answer is for the alpha question, which follows once the file dialog has returned
        // the JPEG name.
        user.answer("messagebox", qa::Answer{qvp::IDNO, "", 0});
        user.answer("file", qa::Answer{qvp::IDOK, jpeg, 0}).click(kLauncherSaveAs).wait(50);
        ASSERT_EQ(RunLauncherWith(user), 0);
        const auto& boxes = qa::MessageBoxesShown();
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_NE(boxes[0].text.find("Replace"), std::string::npos) << boxes[0].text;
        EXPECT_NE(boxes[1].text.find("alpha"), std::string::npos) << boxes[1].text;
        // Byte equality shows the file was not even rewritten with the same pixels.
        EXPECT_EQ(ReadBytes(input_), before);
        EXPECT_FALSE(Exists(jpeg));
    }
    {
        // The first run left in.png as it was, so this one starts from the same input.
        qa::Script user;
        user.wait(50);
        Open(user, input_);
        RunDialog(user, "brightness", 300);
        user.answer("messagebox", qa::Answer{qvp::IDYES, "", 0}).click(kLauncherSave).wait(50);
        ASSERT_EQ(RunLauncherWith(user), 0);
        int w = 0, h = 0;
        const std::vector<Rgba> saved = ReadPng(input_, &w, &h);
        ASSERT_EQ(saved.size(), input_pixels_.size());
        // Pixel 5 is (5, 0), whose alpha is 5 * 7 = 35.
        EXPECT_EQ(saved[5].a, input_pixels_[5].a);
        // Shows that the save took place; the alpha check alone would also pass on an untouched
        // file.
        EXPECT_NE(ReadBytes(input_), before);
    }
}

// No file is opened here, so Save goes to the output path handed to RunLauncherWith.
TEST_F(LauncherEditor, AFailedSaveLeavesWhatWasThereAndNoTemporaryFile)
{
    // The output name is taken by a folder: the write to the temporary file succeeds, the
    // rename fails, and the folder and its file stay as they were.
    const std::string taken = dir_ + "/taken.png";
    ASSERT_EQ(::mkdir(taken.c_str(), 0755), 0);
    // Reading this file back afterwards shows that the folder was neither replaced nor emptied.
    std::ofstream(taken + "/keep.txt") << "keep";
    qa::Script user;
    user.wait(50).answer("messagebox", qa::Answer{qvp::IDOK, "", 0}).click(kLauncherSave).wait(50);
    ASSERT_EQ(RunLauncherWith(user, taken), 0);
    const auto& boxes = qa::MessageBoxesShown();
    // One box only: the failure is reported once, with the path that could not be written.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find(taken), std::string::npos) << boxes[0].text;
    EXPECT_EQ(ReadBytes(taken + "/keep.txt"), "keep");
    EXPECT_FALSE(Exists(taken + ".part~"));
}

}  // namespace
}  // namespace qvdemo
