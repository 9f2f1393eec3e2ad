// Q_DlgCustomizePalette run end to end: the dialog kernel initialised, a record, palette
// files in a temporary folder, and script helpers that press cells, buttons and menu
// entries as a user does.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/window_api.h"
#include "platform/msgbox/message_box.h"
#include "platform/dialog/dialog_defs.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/palette.h"
#include "qvdlg/framework/kernel_texts.h"
#include "qvdlg/palette/customize_palette_dialog.h"
#include "qvdlg/resources/customize_palette_resources.h"
#include "qvdlg/qvdlg.h"
#include "qvdlgkernel/qvdlgkernel.h"
#include "qvplatform/qvp_automation.h"

namespace qvdlg::testing {

namespace qa = qvp::automation;
namespace cp = customize_palette;

// A test first fills a script with steps and then calls Run, which opens the dialog and plays
// them. The helpers that take a Script only queue work; Running() and EditColors() look at the
// live dialog and so belong inside an inspect step.
class CustomizePaletteFixture : public ::testing::Test {
protected:
    // Bits 1 to 15, with bit 0 left clear. Tests add kFlagOkCancel and kFlagApplyBox themselves,
    // because the dialog refuses the two together.
    static constexpr uint32_t kAllButtons = 0xFFFE;  // every optional button and readout

    void SetUp() override
    {
        ASSERT_EQ(qvdk_init(), 1);
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        dir_ = std::filesystem::path(::testing::TempDir()) / ("customize_palette_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override
    {
        // Deleted only here, after the test's last Run has returned, so a dialog never loses its
        // source palette while open.
        for (qvp::HPALETTE p : palettes_)
            qvp::DeleteObject(p);
        std::filesystem::remove_all(dir_);
    }

    static QvCustomizePaletteParams Record(uint32_t flags, QVHPALETTE source = nullptr)
    {
        // Everything not set below starts as zero or null, so a result or apply value seen after
        // Run was put there by the dialog or the test.
        QvCustomizePaletteParams r{};
        r.size = sizeof r;
        r.source = source;
        r.flags = flags;
        return r;
    }

    // A palette the test owns, of packed colours.
    qvp::HPALETTE Palette(const std::vector<uint32_t>& colors)
    {
        // LOGPALETTE already contains one entry, so the block has room for one more than needed
        // and is valid for an empty vector too.
        std::vector<uint8_t> block(sizeof(qvp::LOGPALETTE) + colors.size() * sizeof(qvp::PALETTEENTRY), 0);
        auto* lp = reinterpret_cast<qvp::LOGPALETTE*>(block.data());
        lp->palVersion = 0x300;
        lp->palNumEntries = static_cast<qvp::WORD>(colors.size());
        // Red comes from the low byte, then green and blue; the top byte of a colour is dropped.
        for (size_t i = 0; i < colors.size(); ++i)
            lp->palPalEntry[i] = {static_cast<qvp::BYTE>(colors[i]), static_cast<qvp::BYTE>(colors[i] >> 8),
                                  static_cast<qvp::BYTE>(colors[i] >> 16), 0};
        palettes_.push_back(qvp::CreatePalette(lp));
        return palettes_.back();
    }
    static std::vector<uint32_t> Entries(qvp::HPALETTE p)
    {
        // The first call, without a buffer, returns the number of entries, which sizes the buffer
        // for the second.
        const qvp::UINT n = qvp::GetPaletteEntries(p, 0, 0, nullptr);
        std::vector<qvp::PALETTEENTRY> e(n);
        qvp::GetPaletteEntries(p, 0, n, e.data());
        std::vector<uint32_t> out;
        for (const auto& x : e)
            out.push_back(x.peRed | x.peGreen << 8 | x.peBlue << 16);
        return out;
    }

    // Q_DlgCustomizePalette returns only when the dialog has closed, and the script plays
    // meanwhile. A script failure is reported without stopping, so the caller still gets the
    // result and the record as the dialog left it.
    int32_t Run(qa::Script& script, QvCustomizePaletteParams& record)
    {
        int32_t result = 0;
        const qa::RunResult run = qa::Run(script, [&] { result = Q_DlgCustomizePalette(nullptr, &record); });
        EXPECT_TRUE(run.ok) << run.message();
        return result;
    }

    // Finds the dialog as the parent of the edit list, and returns null when no window has that id
    // or the parent is not this kind of dialog.
    static CQVCustomizePaletteDlg* Running()
    {
        const qvp::HWND list = qa::FindById(cp::kEditList);
        return list ? dynamic_cast<CQVCustomizePaletteDlg*>(qvp::fw::WindowObject::FromHandlePermanent(qvp::GetParent(list)))
                    : nullptr;
    }

    // Presses cell `index` of a list (scrolled to the top) with `modifiers`.
    static void ClickCell(qa::Script& s, int list_id, int index, unsigned modifiers = 0)
    {
        // The position is worked out when the step runs, because the layout and the selection
        // exist only in the open dialog. The clicks are added through the inner script for the
        // same reason.
        s.inspect([list_id, index, modifiers](qa::Script& more) {
            CQVCustomizePaletteDlg* d = Running();
            ASSERT_NE(d, nullptr);
            const CQVColorListCtrl& list = list_id == cp::kSourceList ? d->source_list() : d->edit_list();
            const qvp::RECT r = list.CellRect(index);
            const qa::Target cell = qa::Target(list_id).at((r.left + r.right) / 2, (r.top + r.bottom) / 2);
            // A plain press on a selected cell keeps the selection (to drag it); a second
            // press, after the double-click time, makes the cell the only one.
            const std::vector<int>& sel = list.selection();
            if (!modifiers && std::find(sel.begin(), sel.end(), index) != sel.end() && sel.size() > 1)
                more.click(cell).wait(600);
            more.click(cell, modifiers);
        });
    }
    // The first press is plain and drops the earlier selection; the others hold Ctrl and add to
    // it. The cells are therefore selected in the order given, which the edits depend on.
    static void ClickCells(qa::Script& s, int list_id, std::initializer_list<int> cells)
    {
        bool first = true;
        for (int c : cells) {
            ClickCell(s, list_id, c, first ? 0u : static_cast<unsigned>(qa::kCtrl));
            first = false;
        }
    }
    // Opens the menu of a drop-down button and chooses `command`.
    static void Menu(qa::Script& s, int button, qvp::UINT command)
    {
        // The answer is queued before the click because the click itself opens the menu.
        s.answer("menu", {static_cast<int>(command), "", 0}).click(button);
    }
    // Puts `colors` into the edit list as if they had been added.
    static void SetEdit(qa::Script& s, std::vector<uint32_t> colors)
    {
        // The colours are captured by value, since the step runs long after the caller's vector
        // may be gone. An empty vector gives last = -1, which SetColors accepts as nothing to set.
        s.inspect([colors] {
            CQVColorListCtrl& list = Running()->edit_list();
            list.Clear();
            list.SetColors(colors.data(), 0, static_cast<int>(colors.size()) - 1);
        });
    }
    static std::vector<uint32_t> EditColors()
    {
        CQVColorListCtrl& list = Running()->edit_list();
        std::vector<uint32_t> out;
        for (int i = 0; i < list.GetCount(); ++i)
            out.push_back(list.GetColor(i));
        return out;
    }

    std::string WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        const std::string path = (dir_ / name).string();
        // The temporary stream is closed at the end of the statement, so the file is complete on
        // disk when the path is returned.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    static std::vector<uint8_t> ReadBytes(const std::string& path)
    {
        // A file that cannot be opened reads as an empty vector, so a missing file shows up as a
        // failed comparison.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path dir_;
    // Palettes made by Palette(). The fixture owns them, so tests must not delete them.
    std::vector<qvp::HPALETTE> palettes_;
};

}  // namespace qvdlg::testing
