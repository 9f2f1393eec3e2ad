// Every processing dialog of the stress table with hostile host bitmaps: one pixel wide or high, a
// record whose public fields were scribbled over (sizes whose width x height x bytes
// overflow 32 and 64 bits, zero and negative sizes, unknown depths), and a bitmap field
// pointing at memory that cannot be read while no flag asks for a bitmap (a fuzz finding:
// the dialog's constructor read it).
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "platform/core/virtual_keys.h"
#include "platform/dialog/dialog_defs.h"
#include "qvdlg/framework/processing_dialog.h"
#include "qvdlgkernel/qvdlgkernel.h"
#include "qvplatform/qvp_automation.h"
#include "qvtoolkit/qvkernel.h"
#include "stress/dialog_stress.h"
#include "support/host_bitmaps.h"

namespace qvdlg::stress {
namespace {

namespace qa = qvp::automation;

class HostileBitmap : public ::testing::TestWithParam<size_t> {
protected:
    void SetUp() override { ASSERT_EQ(qvdk_init(), 1); }
    void TearDown() override { qvk_free_bitmap(&host); }

    const StressDialog& Dialog() const { return StressDialogs()[GetParam()]; }

    std::vector<uint8_t> Record(QvBitmap* bmp, uint32_t flags)
    {
        std::vector<uint8_t> record(Dialog().record_size, 0);
        Rng rng(7);
        Dialog().make(record.data(), bmp, flags, rng);
        return record;
    }

    // Runs the export under `script`; answers its result.
    int32_t Run(std::vector<uint8_t>& record, qa::Script& script)
    {
        int32_t rc = 0;
        qa::Run(script, [&] { rc = Dialog().run(record.data()); });
        EXPECT_EQ(qa::Target::ActiveDialog().find(), nullptr) << "a dialog stayed open";
        return rc;
    }

    QvBitmap host{};
};

TEST_P(HostileBitmap, OnePixelWideOrHighHostsArePreviewedAndProcessed)
{
    const std::pair<int, int> sizes[] = {{1, 1}, {1, 37}, {37, 1}};
    for (const auto& [w, h] : sizes) {
        SCOPED_TRACE(::testing::Message() << Dialog().name << " " << w << " x " << h);
        ASSERT_TRUE(testing::MakeGradientHost(host, w, h));
        std::vector<uint8_t> record = Record(&host, QVDLG_FLAG_APPLY | QVDLG_FLAG_PREVIEWS | QVDLG_FLAG_ZOOM);
        qa::Script script;
        script.wait(300).click(CQVProcessingDialog::kToolbarId).wait(300).click(qvp::IDOK);
        EXPECT_EQ(Run(record, script), QVDLG_OK);
        EXPECT_EQ(qvk_check_bitmap(&host), 1);
        if (Dialog().release != nullptr)
            Dialog().release(record.data());
    }
}

// The entry checks look only at the allocated flag; the kernel's own checks must then keep
// every use of such a record inside what was allocated. No crash, the pixels untouched, and
// either OK (nothing was applied) or a failure: a negative code, or 0 from Gamma, whose
// failing procedure at OK answers 0.
TEST_P(HostileBitmap, ScribbledBitmapRecordsNeverReachPastTheirPixels)
{
    struct Scribble {
        const char* what;
        int32_t width, height, bpp;
    };
    const Scribble cases[] = {
        {"w x h overflows 32 bits", 70000, 70000, 24},
        {"w x h x bytes overflows 64 bits", 0x7FFFFFFF, 0x7FFFFFFF, 64},
        {"zero width", 0, 20, 24},
        {"zero height", 20, 0, 24},
        {"negative height", 20, -5, 24},
        {"unknown depth", 20, 20, 13},
    };
    ASSERT_TRUE(testing::MakeGradientHost(host, 20, 20));
    const QvBitmap pristine = host;
    const std::vector<uint8_t> rows = testing::PixelBytes(host);
    for (const Scribble& c : cases) {
        SCOPED_TRACE(::testing::Message() << Dialog().name << ": " << c.what);
        for (const uint32_t flags : {QVDLG_FLAG_APPLY, QVDLG_FLAG_PREVIEWS, QVDLG_FLAG_APPLY | QVDLG_FLAG_PREVIEWS}) {
            QvBitmap scribbled = pristine;
            scribbled.width = c.width, scribbled.height = c.height, scribbled.bits_per_pixel = c.bpp;
            std::vector<uint8_t> record = Record(&scribbled, flags);
            qa::Script script;
            script.wait(300).click(qvp::IDOK);
            const int32_t rc = Run(record, script);
            EXPECT_TRUE(rc == QVDLG_OK || rc <= 0) << rc;
            if (Dialog().release != nullptr && rc == QVDLG_OK)
                Dialog().release(record.data());
        }
    }
    EXPECT_EQ(testing::PixelBytes(host), rows);
}

TEST_P(HostileBitmap, UnreadableBitmapIsIgnoredWhenNoFlagAsksForOne)
{
    const long page = sysconf(_SC_PAGESIZE);
    void* block = mmap(nullptr, static_cast<size_t>(page), PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(block, MAP_FAILED);
    std::vector<uint8_t> record = Record(static_cast<QvBitmap*>(block), 0);
    const std::vector<uint8_t> before = record;
    qa::Script script;
    script.key(qvp::VK_ESCAPE);
    EXPECT_EQ(Run(record, script), QVDLG_CANCEL) << Dialog().name;
    EXPECT_EQ(record, before);
    munmap(block, static_cast<size_t>(page));
}

// The processing dialogs' rows: the hooked rows take grey hosts of their own (Window Level)
// or no bitmap at all.
std::vector<size_t> ProcessingRows()
{
    std::vector<size_t> rows;
    for (size_t i = 0; i < StressDialogs().size(); ++i)
        if (StressDialogs()[i].hooks == nullptr)
            rows.push_back(i);
    return rows;
}

INSTANTIATE_TEST_SUITE_P(EveryDialog, HostileBitmap, ::testing::ValuesIn(ProcessingRows()),
                         [](const ::testing::TestParamInfo<size_t>& info) { return std::string(StressDialogs()[info.param].name); });

}  // namespace
}  // namespace qvdlg::stress
