// The call frame after the entry checks: the order of its steps, the result codes of the
// modal run and the write-back, and its exceptions (Window Level without the bitmap, Color
// Resolution's palette duplicate, Customize Palette's 100/102, the colour picker).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi/objects.h"
#include "platform/gdi/palette.h"
#include "qvdlg/api/call_frame.h"

namespace {

using namespace qvdlg::api;

// What the stand-ins did, in order.
std::vector<std::string> g_log;
intptr_t g_modal = 1;
int32_t g_read = 1;
int32_t g_write = 1;

struct FakeParent {};

// Stands in for the parent window's scope. It logs the detach once, at the first of an explicit
// Detach and the destructor, so the log shows when the frame let go of the parent.
struct FakeScope {
    explicit FakeScope(QVHWND) { g_log.push_back("attach"); }
    ~FakeScope() { Detach(); }
    FakeParent* get() { return &parent; }
    void Detach()
    {
        if (attached)
            g_log.push_back("detach");
        // Cleared so that the destructor adds no second entry after an explicit call.
        attached = false;
    }
    FakeParent parent;
    bool attached = true;
};

struct FakeDialog {
    FakeDialog(int tmpl, FakeParent*, QvBitmap* bmp, int help)
    {
        g_log.push_back("construct " + std::to_string(tmpl) + (bmp ? " bitmap " : " none ") + std::to_string(help));
    }
    FakeDialog(FakeParent*, uint32_t flags) { g_log.push_back("construct flags " + std::to_string(flags)); }
    explicit FakeDialog(FakeParent*) { g_log.push_back("construct picker"); }
    // Logged last in the expected sequences: the dialog has to outlive the write-back, which reads
    // from it.
    ~FakeDialog() { g_log.push_back("destroy"); }
    void SetHelpCallback(QvHelpCallback cb, void* data) { g_log.push_back(cb ? "help set" : "help none"); }
    int32_t ReadRecord(void*) { g_log.push_back("read"); return g_read; }
    intptr_t DoModal() { g_log.push_back("modal"); return g_modal; }
    int32_t WriteRecord(void*) { g_log.push_back("write"); return g_write; }
};

int32_t Help(int32_t, int32_t, void*) { return 1; }

struct FrameCase {
    const char* name;
    intptr_t modal;
    int32_t read;
    int32_t write;
    int32_t expected;
    std::vector<std::string> log;
};

class QvdlgCallFrame : public ::testing::TestWithParam<FrameCase> {};

TEST_P(QvdlgCallFrame, ProcessingStepsInOrder)
{
    const FrameCase& c = GetParam();
    g_log.clear();
    g_modal = c.modal;
    g_read = c.read;
    g_write = c.write;
    QvBitmap bmp{};
    QvSliderParams rec{sizeof rec, &bmp, 0, 0, 0, &Help, nullptr};
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_EQ((RunProcessingFrame<FakeScope, FakeDialog>(Info(Export::Brightness), nullptr, &rec)), c.expected);
    EXPECT_EQ(g_log, c.log);
}

// The steps shared by all outcomes, with the template and help numbers that Info holds for
// Brightness.
const std::vector<std::string> kHead{"attach", "construct 3100 bitmap 19", "help set", "read"};
// Appends the steps of one outcome to the shared four; a failed read adds detach and destroy, six
// in all.
std::vector<std::string> With(std::vector<std::string> tail)
{
    std::vector<std::string> all = kHead;
    all.insert(all.end(), tail.begin(), tail.end());
    return all;
}

// Only a modal result of 1 leads to the write-back, and the parent is detached before it. A failed
// read skips the modal run, and a failing read or write-back returns its own code.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, QvdlgCallFrame,
    ::testing::Values(FrameCase{"ok", 1, 1, 1, QVDLG_OK, With({"modal", "detach", "write", "destroy"})},
                      FrameCase{"cancel", 2, 1, 1, QVDLG_CANCEL, With({"modal", "detach", "destroy"})},
                      FrameCase{"notrun", -1, 1, 1, QVDLG_ERR_NOT_RUN, With({"modal", "detach", "destroy"})},
                      FrameCase{"ended152", -152, 1, 1, QVDLG_ERR_NOT_RUN, With({"modal", "detach", "destroy"})},
                      FrameCase{"readfails", 1, -7, 1, -7, With({"detach", "destroy"})},
                      FrameCase{"writefails", 1, 1, -14, -14, With({"modal", "detach", "write", "destroy"})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QvdlgCallFrameExceptions, WindowLevelIsBuiltWithoutTheBitmap)
{
    g_log.clear();
    // Cancelled, so no write-back takes place and g_write needs no value.
    g_modal = 2;
    g_read = 1;
    QvBitmap bmp{};
    QvWindowLevelParams rec{};
    rec.size = sizeof rec;
    rec.bitmap = &bmp;
    EXPECT_EQ((RunProcessingFrame<FakeScope, FakeDialog>(Info(Export::WindowLevel), nullptr, &rec)), QVDLG_CANCEL);
    // Entry 0 is the attach. The record does hold a bitmap, yet the constructor must receive none.
    EXPECT_EQ(g_log[1], "construct 13100 none 121");
    EXPECT_EQ(g_log[2], "help none");
}

TEST(QvdlgCallFrameExceptions, ColorResHandsTheHostADuplicatePalette)
{
    g_log.clear();
    g_modal = 1;
    g_read = g_write = 1;
    // A palette with a single entry, whose green value of 2 is looked up in the duplicate below.
    qvp::LOGPALETTE lp{0x300, 1, {{1, 2, 3, 0}}};
    QVHPALETTE mine = qvp::CreatePalette(&lp);
    QvColorResParams rec{};
    rec.size = sizeof rec;
    rec.palette = mine;
    EXPECT_EQ((RunProcessingFrame<FakeScope, FakeDialog>(Info(Export::ColorRes), nullptr, &rec)), QVDLG_OK);
    ASSERT_NE(rec.palette, nullptr);
    // A different handle with the same entry proves a copy, not the caller's palette handed back.
    EXPECT_NE(rec.palette, mine);
    qvp::PALETTEENTRY e{};
    EXPECT_EQ(qvp::GetPaletteEntries(rec.palette, 0, 1, &e), 1u);
    EXPECT_EQ(e.peGreen, 2);
    // The duplicate and the original are separate objects, so each is deleted on its own.
    qvp::DeleteObject(rec.palette);
    qvp::DeleteObject(mine);
    // Without a palette nothing is duplicated.
    rec.palette = nullptr;
    EXPECT_EQ((RunProcessingFrame<FakeScope, FakeDialog>(Info(Export::ColorRes), nullptr, &rec)), QVDLG_OK);
    EXPECT_EQ(rec.palette, nullptr);
}

TEST(QvdlgCallFrameExceptions, CustomizePaletteReadsFirstAndAnswers100Or102)
{
    struct Case {
        uint32_t flags;
        intptr_t modal;
        int32_t expected;
    };
    // With a modal result of 1 the flag 0x10000 decides between the two OK codes. A result of 2 is
    // a cancel even with the flag set, and 0 means the dialog did not run.
    for (const Case c : {Case{0x10000, 1, QVDLG_OK}, Case{0, 1, QVDLG_OK_NOT_APPLIED}, Case{0x10000, 2, QVDLG_CANCEL},
                         Case{0, 0, QVDLG_ERR_NOT_RUN}}) {
        g_log.clear();
        g_modal = c.modal;
        g_read = 1;
        QvCustomizePaletteParams rec{};
        rec.size = sizeof rec;
        rec.flags = c.flags;
        EXPECT_EQ((RunCustomizePaletteFrame<FakeScope, FakeDialog>(Info(Export::CustomizePalette), nullptr, &rec)),
                  c.expected);
        // Unlike in the other frames, the record is read before the help callback is set.
        const std::vector<std::string> expected{"attach", "construct flags " + std::to_string(c.flags), "read",
                                                "help none", "modal", "detach", "destroy"};
        EXPECT_EQ(g_log, expected);  // no write-back: the dialog writes the record itself
    }
}

TEST(QvdlgCallFrameExceptions, ColorPickerRunsReadModalWrite)
{
    g_log.clear();
    g_modal = 1;
    g_read = 1;
    g_write = 1;
    QvColorParams rec{};
    rec.size = sizeof rec;
    rec.help = &Help;
    EXPECT_EQ((RunColorFrame<FakeScope, FakeDialog>(Info(Export::Color), nullptr, &rec)), QVDLG_OK);
    // The same order as the processing frame, but the dialog is built from the parent alone.
    const std::vector<std::string> expected{"attach", "construct picker", "help set", "read",
                                            "modal", "detach", "write", "destroy"};
    EXPECT_EQ(g_log, expected);
}

}  // namespace
