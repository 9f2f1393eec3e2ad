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
#include "support/host_bitmaps.h"

namespace qvdlg::testing {

namespace qa = qvp::automation;

class ColorResFixture : public ::testing::Test {
protected:
    static constexpr uint32_t kAllOptions = 0x3FFFFFFF;

    void SetUp() override
    {
        ASSERT_EQ(qvdk_init(), 1);
        MakeHost(96, 64);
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

    // The texts and data of a list's items.
    struct Item {
        std::string text;
        uint32_t data;
        bool operator==(const Item&) const = default;
    };
    static std::vector<Item> Items(int list_id)
    {
        const qvp::HWND list = qa::FindById(list_id);
        std::vector<Item> out;
        const int n = static_cast<int>(qvp::SendMessage(list, qvp::CB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            char text[128] = {};
            qvp::SendMessage(list, qvp::CB_GETLBTEXT, i, reinterpret_cast<qvp::LPARAM>(text));
            out.push_back({text, static_cast<uint32_t>(qvp::SendMessage(list, qvp::CB_GETITEMDATA, i, 0))});
        }
        return out;
    }
    static std::vector<uint32_t> Data(int list_id)
    {
        std::vector<uint32_t> out;
        for (const Item& i : Items(list_id))
            out.push_back(i.data);
        return out;
    }
    static int Selection(int list_id)
    {
        return static_cast<int>(qvp::SendMessage(qa::FindById(list_id), qvp::CB_GETCURSEL, 0, 0));
    }
    static int IndexOf(int list_id, uint32_t data)
    {
        const std::vector<uint32_t> d = Data(list_id);
        for (size_t i = 0; i < d.size(); ++i)
            if (d[i] == data)
                return static_cast<int>(i);
        return -1;
    }

    // Opens the list and clicks the item with `data`, as a user does.
    static void Choose(qa::Script& s, int list_id, uint32_t data)
    {
        s.click(list_id).inspect([list_id, data](qa::Script& more) {
            const int index = IndexOf(list_id, data);
            const qvp::HWND popup = qa::FindByClass("ComboLBox");
            ASSERT_GE(index, 0) << "no item " << data << " in " << list_id;
            ASSERT_NE(popup, nullptr);
            qvp::RECT r{};
            qvp::SendMessage(popup, qvp::LB_GETITEMRECT, index, reinterpret_cast<qvp::LPARAM>(&r));
            more.click(qa::Target::Window(popup).at((r.left + r.right) / 2, (r.top + r.bottom) / 2));
        });
    }

    // A palette file of `count` stated entries, `stored` of them present (0x00010203 * i).
    std::string PaletteFile(const std::string& name, int32_t count, int stored, const char* signature = nullptr)
    {
        std::vector<uint32_t> colors;
        for (int i = 0; i < stored; ++i)
            colors.push_back(0x00010203u * static_cast<uint32_t>(i) | 0xAB000000u);
        std::vector<uint8_t> bytes(palette::kPaletteHeaderSize);
        std::memcpy(bytes.data(), signature ? signature : palette::kPaletteSignature, palette::kPaletteSignatureSize);
        std::memcpy(bytes.data() + 17, &count, 4);
        for (uint32_t c : colors)
            for (int b = 0; b < 4; ++b)
                bytes.push_back(static_cast<uint8_t>(c >> (8 * b)));
        const std::string path = (dir_ / name).string();
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    // Presses "Open Palette File..." and answers the file dialog with `path`.
    static void OpenFile(qa::Script& s, const std::string& path)
    {
        s.answer("file", {qvp::IDOK, path, 0}).click(color_res::kOpenFileButton);
    }

    QvBitmap host{};
    std::filesystem::path dir_;
};

}  // namespace qvdlg::testing
