// CQVImageComboBox: it takes images only with the owner-drawn-fixed and has-strings styles,
// sizes its items to them, and draws an item's image before its text or, without text,
// centred; the selected item in the highlight colours.
#include <gtest/gtest.h>

#include "platform/controls/gdi_helpers.h"
#include "platform/controls/commctrl.h"
#include "platform/controls/imagelist/image_list.h"
#include "platform/controls/tooltip/tool_tip.h"
#include "platform/core/window_api.h"
#include "platform/gdi/sys_color.h"
#include "qvdlg/controls/shared/button_fixture.h"

namespace {

using namespace qvdlg;
using namespace qvdlg::testing;

// RedBoxOfItem compares pixels with this colour for equality, so an image pixel blended with the
// background would not be counted.
constexpr qvp::COLORREF kRed = qvp::RGB(255, 0, 0);

// `count` 16 × 16 images, all red.
qvp::HIMAGELIST RedImages(int count)
{
    // The list is created without a mask, which is why ImageList_Add below gets a null one.
    qvp::HIMAGELIST list = qvp::ImageList_Create(16, 16, qvp::ILC_COLOR32, count, 1);
    // The screen DC supplies the colour format; a bitmap made compatible with a fresh memory DC
    // would be monochrome.
    qvp::HDC screen = qvp::GetDC(nullptr);
    qvp::HBITMAP bm = qvp::CreateCompatibleBitmap(screen, 16, 16);
    qvp::ReleaseDC(nullptr, screen);
    {
        // The inner block ends the memory DC's life before the bitmap is added to the list and
        // deleted, since a bitmap should not be selected into a DC for either.
        qvp::MemoryDC dc(nullptr);
        dc.Select(bm);
        qvp::FillSolidRect(dc.get(), qvp::RECT{0, 0, 16, 16}, kRed);
    }
    // ImageList_Add copies the pixels, so one bitmap fills every slot and can be deleted before
    // the list is used. The list itself belongs to the caller, who has to destroy it.
    for (int i = 0; i < count; ++i) qvp::ImageList_Add(list, bm, nullptr);
    qvp::DeleteObject(qvp::AsGdiObj(bm));
    return list;
}

// The bounding box of the red pixels when item `index` is drawn into a 100 × 20 rectangle.
qvp::RECT RedBoxOfItem(CQVImageComboBox& combo, int index, qvp::UINT state, qvp::COLORREF* corner)
{
    qvp::HDC screen = qvp::GetDC(nullptr);
    // Declared before the memory DC, so it is destroyed after it and not while still selected.
    qvp::GdiObject<qvp::HBITMAP> bm(qvp::CreateCompatibleBitmap(screen, 100, 20));
    qvp::ReleaseDC(nullptr, screen);
    qvp::MemoryDC dc(nullptr);
    dc.Select(bm.get());
    // The structure is filled by hand and passed straight to DrawItem, so the item is drawn off
    // screen in the state the caller names, without a paint message.
    qvp::DRAWITEMSTRUCT item{qvp::ODT_COMBOBOX, kComboId, static_cast<qvp::UINT>(index), qvp::ODA_DRAWENTIRE, state,
                             combo.hwnd(), dc.get(), {0, 0, 100, 20}, 0};
    combo.DrawItem(item);
    // The box starts inside out so that the first red pixel sets all four sides. With no red pixel
    // it stays {100, 20, -1, -1}, which the "no image for it" case expects. Right and bottom are
    // exclusive, hence the + 1 below.
    qvp::RECT box{100, 20, -1, -1};
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 100; ++x)
            if (qvp::GetPixel(dc.get(), x, y) == kRed) {
                box.left = std::min<int>(box.left, x), box.top = std::min<int>(box.top, y);
                box.right = std::max<int>(box.right, x + 1), box.bottom = std::max<int>(box.bottom, y + 1);
            }
    // The top right pixel lies clear of the image and of a short text, so it shows the item's
    // background.
    if (corner) *corner = qvp::GetPixel(dc.get(), 99, 0);
    return box;
}

TEST(SharedImageComboBox, RefusesImagesWithoutOwnerDrawnFixedAndStrings)
{
    struct Case {
        qvp::DWORD style;
        int answer;
    };
    const Case cases[] = {{qvp::CBS_OWNERDRAWFIXED | qvp::CBS_HASSTRINGS, 1},
                          {qvp::CBS_OWNERDRAWFIXED, 0},
                          {qvp::CBS_HASSTRINGS, 0},
                          {qvp::CBS_OWNERDRAWVARIABLE | qvp::CBS_HASSTRINGS, 0},
                          {0, 0}};
    ButtonHostDialog dialog;
    qa::Script s;
    // The step is queued here and runs inside RunButtonHost, so the locals it captures by
    // reference must live until that returns. An ASSERT that fails in it leaves the lambda, not
    // the test.
    s.inspect([&] {
        qvp::HIMAGELIST images = RedImages(1);
        for (const Case& c : cases) {
            CQVImageComboBox combo;
            ASSERT_TRUE(combo.Create(qvp::CBS_DROPDOWNLIST | c.style | qvp::WS_VISIBLE, {10, 100, 120, 200},
                                     dialog.hwnd(), 700));
            combo.AddString("one");
            // Taken before SetImageList, to show that a refused list leaves the item height as it
            // was.
            const int heightBefore = combo.GetItemHeight(0);
            EXPECT_EQ(combo.SetImageList(images), c.answer) << std::hex << c.style;
            EXPECT_EQ(combo.GetImageList() != nullptr, c.answer == 1) << std::hex << c.style;
            // An accepted list makes the item 20 high: the 16 of the image and 2 pixels above and
            // below it.
            EXPECT_EQ(combo.GetItemHeight(0), c.answer ? 16 + 4 : heightBefore) << std::hex << c.style;
            combo.DestroyWindow();
        }
        EXPECT_EQ(dialog.combo.SetImageList(nullptr), 0) << "no list";
        qvp::ImageList_Destroy(images);
    });
    s.click(qvp::IDOK);
    ASSERT_TRUE(RunButtonHost(dialog, s));
}

TEST(SharedImageComboBox, ModePicturesFromTheLibrarysBitmaps)
{
    for (qvp::UINT id : {kIntensityModeBitmapId, kHueModeBitmapId}) {
        ButtonHostDialog dialog;
        qa::Script s;
        s.inspect([&] {
            CQVImageComboBox& combo = dialog.combo;
            for (const char* text : {"Curve Points", "Line Points", "Exponential", "Logarithm"}) combo.AddString(text);
            combo.SetCurSel(0);
            ASSERT_EQ(combo.LoadImageList(id, kModeImageSize, kModeImageSize, 4, kBitmapMaskGrey, 0), 1);
            EXPECT_EQ(qvp::ImageList_GetImageCount(combo.GetImageList()), kModeImageCount);
            EXPECT_EQ(qvp::ImageList_GetImageCount(combo.GetSelectedImageList()), kModeImageCount);
            EXPECT_EQ(combo.ImageWidth(), 16);
            // Index -1 asks for the height of the selection field, which is kept apart from that
            // of the list's items.
            EXPECT_EQ(combo.GetItemHeight(-1), 20) << "the selection field";
            for (int i = 0; i < 4; ++i) EXPECT_EQ(combo.GetItemHeight(i), 20);
            EXPECT_EQ(combo.LoadImageList(4711, 16, 16, 4, kBitmapMaskGrey, 0), 0) << "no such bitmap";
            // Focused, the field paints its item selected; reading the item's text while
            // painting must not ask for another paint (it once never settled).
            qvp::SetFocus(combo.hwnd());
        });
        s.wait(50);
        if (id == kIntensityModeBitmapId) s.snapshot(qa::Target::ActiveDialog(), "/tmp/qvdlg_image_combo.png");
        // Dropped, the list draws every item with its picture.
        s.key(qvp::VK_F4);
        s.inspect([&] { EXPECT_TRUE(dialog.combo.GetDroppedState()); });
        if (id == kIntensityModeBitmapId) s.snapshot("/tmp/qvdlg_image_combo_dropped.png");
        // Escape closes the open list first, so the dialog is still there for the click on OK.
        s.key(qvp::VK_ESCAPE);
        s.click(qvp::IDOK);
        ASSERT_TRUE(RunButtonHost(dialog, s));
    }
}

TEST(SharedImageComboBox, ImageBeforeTheTextOrCentredWithoutText)
{
    struct Case {
        const char* name;
        int index;
        qvp::UINT state;
        qvp::RECT box;
        qvp::UINT background;
    };
    // A 16 pixel image in the 100 × 20 rectangle is centred at (100 - 16) / 2 = 42 and ends at 58;
    // before a text it starts 2 pixels from the left. The top is (20 - 16) / 2 = 2 in both
    // layouts.
    const Case cases[] = {
        {"with text", 0, 0, {2, 2, 18, 18}, qvp::COLOR_WINDOW},
        {"empty text: centred", 1, 0, {42, 2, 58, 18}, qvp::COLOR_WINDOW},
        {"selected", 0, qvp::ODS_SELECTED, {2, 2, 18, 18}, qvp::COLOR_HIGHLIGHT},
        {"no image for it", 2, 0, {100, 20, -1, -1}, qvp::COLOR_WINDOW},
    };
    ButtonHostDialog dialog;
    qa::Script s;
    s.inspect([&] {
        CQVImageComboBox& combo = dialog.combo;
        combo.AddString("Text");
        combo.AddString("");
        combo.AddString("Third");
        qvp::HIMAGELIST images = RedImages(2);  // none for the third item
        ASSERT_EQ(combo.SetImageList(images), 1);
        qvp::ImageList_Destroy(images);  // the combo keeps copies
        for (const Case& c : cases) {
            qvp::COLORREF corner = 0;
            const qvp::RECT box = RedBoxOfItem(combo, c.index, c.state, &corner);
            EXPECT_EQ(box.left, c.box.left) << c.name;
            EXPECT_EQ(box.top, c.box.top) << c.name;
            EXPECT_EQ(box.right, c.box.right) << c.name;
            EXPECT_EQ(box.bottom, c.box.bottom) << c.name;
            EXPECT_EQ(corner, qvp::GetSysColor(static_cast<int>(c.background))) << c.name;
        }
    });
    s.click(qvp::IDOK);
    ASSERT_TRUE(RunButtonHost(dialog, s));
}

}  // namespace

namespace {

using namespace qvdlg;
using namespace qvdlg::testing;

// The visible tool tip's text, "" when none shows.
std::string ShownToolTip()
{
    qvp::HWND tip = nullptr;
    qvp::EnumWindows(
        [](qvp::HWND h, qvp::LPARAM out) -> qvp::BOOL {
            char cls[32] = {};
            qvp::GetClassName(h, cls, sizeof cls);
            // The LPARAM carries the address of `tip`. The enumeration goes on after a match, so
            // with several visible tool tips the last one found is used.
            if (std::string(cls) == qvp::TOOLTIPS_CLASS && qvp::IsWindowVisible(h)) *reinterpret_cast<qvp::HWND*>(out) = h;
            return qvp::TRUE;
        },
        reinterpret_cast<qvp::LPARAM>(&tip));
    // The cast gives null for a window whose object is not a ToolTip, and the function then
    // returns "" as if none were shown.
    auto* object = tip ? dynamic_cast<qvp::ToolTip*>(qvp::GetWindowObject(tip)) : nullptr;
    return object ? object->shown_text() : "";
}

// The combo relays the pointer's messages to its tool tip, which shows after the delay.
TEST(SharedImageComboBox, ToolTipShowsWhileThePointerRests)
{
    ButtonHostDialog dialog;
    dialog.onInit = [](ButtonHostDialog& d) {
        d.combo.AddString("Curve Points");
        d.combo.SetToolTipText("Curve mode");
    };
    qa::Script s;
    // The wait has to outlast the tool tip's delay, or the next step finds no visible tip.
    s.move(qa::Target::Id(kComboId).at(10, 5)).wait(700);
    s.inspect([&] { EXPECT_EQ(ShownToolTip(), "Curve mode"); });
    s.click(qvp::IDOK);
    ASSERT_TRUE(RunButtonHost(dialog, s));
}

}  // namespace
