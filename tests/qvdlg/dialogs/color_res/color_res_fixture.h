// Q_DlgColorRes run end to end: the dialog kernel initialised, a 24-bit host gradient (or
// its 8-bit conversion), a record, palette files in a temporary folder, and script helpers
// that choose list items as a user does (open the list, click the item).
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/controls/combobox/combobox_defs.h"
#include "platform/controls/listbox/listbox_defs.h"
#include "platform/core/message_api.h"
#include "platform/core/window_api.h"
#include "platform/dialog/dialog_defs.h"
#include "platform/framework/window_object.h"
#include "qvdlg/dialogs/color_res/color_res_dialog.h"
#include "qvdlg/palette/palette_file_format.h"
#include "qvdlg/qvdlg.h"
#include "qvdlgkernel/qvdlgkernel.h"
#include "qvplatform/qvp_automation.h"
#include "qvtoolkit/qvkernel.h"
#include "support/combo_choice.h"
#include "support/host_bitmaps.h"

namespace qvdlg::testing {

namespace qa = qvp::automation;

// Gives the colour resolution tests what they share: a started kernel, a host bitmap, a temporary
// folder, and builders for records and palette files. A test queues its steps in a script, builds
// a record that points at the host bitmap and passes both to Run, which blocks until the script
// closes the dialog. The static helpers look at the running dialog and so belong in inspect steps,
// apart from Choose and OpenFile, which add steps to a script.
class ColorResFixture : public ::testing::Test {
protected:
    // Bits 0 to 29. Bit 30 stays clear because it takes the grey byte order away instead of
    // offering an item.
    static constexpr uint32_t kAllOptions = 0x3FFFFFFF;

    void SetUp() override
    {
        ASSERT_EQ(qvdk_init(), 1);
        MakeHost(96, 64);
        // The process id in the name keeps test processes that run side by side out of each
        // other's folders.
        dir_ = std::filesystem::path(::testing::TempDir()) / ("color_res_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override
    {
        qvk_free_bitmap(&host);
        std::filesystem::remove_all(dir_);
    }

    void MakeHost(int w, int h) { ASSERT_TRUE(MakeGradientHost(host, w, h)); }
    void MakeHost8()
    {
        // Source and destination are the same record, so the host is converted in place.
        ASSERT_EQ(qvk_color_resolution(&host, &host, 164, 8, QV_PAL_OPTIMIZED, 0, nullptr, 0, 0, 0), QV_SUCCESS);
    }

    QvColorResParams Record(uint32_t flags, uint32_t options, int32_t bpp)
    {
        QvColorResParams r{};
        r.size = sizeof r;
        r.bitmap = &host;
        r.bits_per_pixel = bpp;
        r.flags = flags;
        r.options = options;
        // A marker value, so that a test can tell flags written by the dialog from flags left
        // alone.
        r.conversion_flags = 0xBEEF;
        return r;
    }

    int32_t Run(qa::Script& script, QvColorResParams& record)
    {
        int32_t result = 0;
        const qa::RunResult run = qa::Run(script, [&] { result = Q_DlgColorRes(nullptr, &record); });
        EXPECT_TRUE(run.ok) << run.message();
        return result;
    }

    static CQVColorResDialog* Running()
    {
        return dynamic_cast<CQVColorResDialog*>(
            qvp::fw::WindowObject::FromHandlePermanent(qa::Target::ActiveDialog().find()));
    }

    // The lists, as tests/support/combo_choice.h reads and works them.
    using Item = combo::Item;
    static std::vector<Item> Items(int list_id) { return combo::Items(list_id); }
    static std::vector<uint32_t> Data(int list_id) { return combo::Data(list_id); }
    static int Selection(int list_id) { return combo::Selection(list_id); }
    static int IndexOf(int list_id, uint32_t data) { return combo::IndexOf(list_id, data); }
    static void Choose(qa::Script& s, int list_id, uint32_t data) { combo::Choose(s, list_id, data); }

    // A palette file of `count` stated entries, `stored` of them present (0x00010203 * i).
    std::string PaletteFile(const std::string& name, int32_t count, int stored, const char* signature = nullptr)
    {
        std::vector<uint32_t> colors;
        // Entry 2 becomes 0xAB020406. The top byte 0xAB is there to show that a reader drops it.
        for (int i = 0; i < stored; ++i)
            colors.push_back(0x00010203u * static_cast<uint32_t>(i) | 0xAB000000u);
        std::vector<uint8_t> bytes(palette::kPaletteHeaderSize);
        std::memcpy(bytes.data(), signature ? signature : palette::kPaletteSignature, palette::kPaletteSignatureSize);
        // The stated count is stored apart from the entries and may disagree with them, even be
        // negative.
        std::memcpy(bytes.data() + 17, &count, 4);
        // The entries are written lowest byte first, whatever the machine's byte order.
        for (uint32_t c : colors)
            for (int b = 0; b < 4; ++b)
                bytes.push_back(static_cast<uint8_t>(c >> (8 * b)));
        const std::string path = (dir_ / name).string();
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is returned.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    // Presses "Open Palette File..." and answers the file dialog with `path`.
    static void OpenFile(qa::Script& s, const std::string& path)
    {
        // The answer is queued first, since the click opens the file dialog that needs it.
        s.answer("file", {qvp::IDOK, path, 0}).click(color_res::kOpenFileButton);
    }

    QvBitmap host{};
    std::filesystem::path dir_;
};

}  // namespace qvdlg::testing
