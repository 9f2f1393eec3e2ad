// The Halftone dialog end to end through Q_DlgHalftone: the short form without an image set,
// the record's read-in, the angle's box and track bar, the enabling by type, and the list
// mode with a host's image set (Add on either side, Add All, Remove, the hint and the OK
// rule, the output list in Selected-list order, hostile sets). OK results are compared
// with the library's halftone called directly.
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/controls/combobox/combobox_defs.h"
#include "platform/controls/listbox/listbox_defs.h"
#include "platform/controls/trackbar/trackbar_defs.h"
#include "platform/core/message_api.h"
#include "platform/core/virtual_keys.h"
#include "platform/dialog/dialog_defs.h"
#include "qvdlg/dialogs/adjustment_fixture.h"
#include "qvdlg/dialogs/halftone/halftone_dialog.h"
#include "qvdlg/dialogs/halftone/halftone_ids.h"
#include "qvdlg/framework/kernel_texts.h"
#include "qvtoolkit/qvprocess.h"

namespace qvdlg::testing {
namespace {

namespace qa = qvp::automation;
using namespace halftone_ids;

constexpr int kListControls[] = {kAvailableLabelId, kSelectedLabelId, kHintId,          kAddId,
                                 kRemoveId,         kAddAllId,        kRemoveAllId,      kAvailableListId,
                                 kSelectedListId,   kSplitButtonId};

// A host's image set: `count` 2 x 2 grey patterns, pattern k with min(k, 4) white pixels,
// named "P0", "P1", ...
class ImageSet {
public:
    explicit ImageSet(int count) : bitmaps_(count), names_(count), images_(count)
    {
        for (int k = 0; k < count; ++k) {
            QvBitmap& b = bitmaps_[k];
            EXPECT_EQ(qvk_alloc_bitmap(&b, 164, 1, 2, 2, 8, QV_ORDER_GRAY, nullptr, 1, 0, 0), QV_SUCCESS);
            for (int i = 0; i < 4; ++i)
                qvk_put_pixel(&b, i / 2, i % 2, i < k ? QV_RGB(255, 255, 255) : 0);
            names_[k] = L"P" + std::to_wstring(k);
            images_[k].bitmap = &b;
            images_[k].name = names_[k].c_str();
        }
        set_.images = images_.data();
        set_.count = static_cast<uint32_t>(count);
    }
    ~ImageSet()
    {
        for (QvBitmap& b : bitmaps_)
            qvk_free_bitmap(&b);
    }
    QvHalftoneImageSet* set() { return &set_; }
    QvHalftoneImage& entry(int i) { return images_[i]; }
    QvBitmap& bitmap(int i) { return bitmaps_[i]; }

private:
    std::vector<QvBitmap> bitmaps_;
    std::vector<std::wstring> names_;
    std::vector<QvHalftoneImage> images_;
    QvHalftoneImageSet set_{};
};

class HalftoneDialog : public AdjustmentFixture {
protected:
    void SetUp() override
    {
        AdjustmentFixture::SetUp();
        MakeHost(48, 36);
        ASSERT_EQ(qvk_create_bitmap_list(&output), QV_SUCCESS);
    }
    void TearDown() override
    {
        qvk_free_bitmap_list(output);
        AdjustmentFixture::TearDown();
    }

    QvHalftoneParams Record(uint32_t flags, int dimension, int angle, int type, QvHalftoneImageSet* set = nullptr,
                            std::vector<int32_t>* selected = nullptr)
    {
        QvHalftoneParams p{};
        p.size = sizeof p;
        p.bitmap = &host;
        p.dimension = dimension;
        p.angle = angle;
        p.type = type;
        p.image_set = set;
        if (selected) {
            p.selected = selected->data();
            p.selected_count = static_cast<uint32_t>(selected->size());
        }
        p.output_list = output;
        p.flags = flags;
        return p;
    }

    int32_t Call(qa::Script& s, QvHalftoneParams& rec)
    {
        int32_t rc = 0;
        Run(s, [&] { rc = Q_DlgHalftone(nullptr, &rec); });
        return rc;
    }

    static CQVHalftoneDialog* Dialog() { return Running<CQVHalftoneDialog>(); }
    static int Count(int id, qvp::UINT message) { return static_cast<int>(qvp::SendMessage(qa::FindById(id), message, 0, 0)); }
    static int Position() { return Count(kAngleTrackBarId, qvp::TBM_GETPOS); }
    static std::vector<std::string> Items(int list_id)
    {
        std::vector<std::string> out;
        const int n = Count(list_id, qvp::LB_GETCOUNT);
        for (int i = 0; i < n; ++i) {
            const auto length = qvp::SendMessage(qa::FindById(list_id), qvp::LB_GETTEXTLEN, i, 0);
            std::vector<char> text(static_cast<size_t>(length > 0 ? length : 0) + 1);
            qvp::SendMessage(qa::FindById(list_id), qvp::LB_GETTEXT, i, reinterpret_cast<qvp::LPARAM>(text.data()));
            out.emplace_back(text.data());
        }
        return out;
    }
    // The bitmaps the host's output list holds, as indexes into `set`.
    std::vector<int> OutputIndexes(ImageSet& set, int count)
    {
        std::vector<int> out;
        uint32_t n = 0;
        qvk_get_bitmap_list_count(output, &n);
        for (uint32_t i = 0; i < n; ++i) {
            QvBitmap item{};
            qvk_get_bitmap_list_item(output, static_cast<int32_t>(i), &item);
            // The list holds handle copies: the same pixels as the set's bitmap.
            void* pixels = nullptr;
            qvk_get_row_address(&item, 0, &pixels);
            int found = -1;
            for (int k = 0; k < count; ++k) {
                void* own = nullptr;
                qvk_get_row_address(&set.bitmap(k), 0, &own);
                if (own == pixels)
                    found = k;
            }
            out.push_back(found);
        }
        return out;
    }
    // Selects item `index` of the list box `list_id`.
    static void ChooseItem(qa::Script& s, int list_id, int index)
    {
        s.wait(20).click(list_id).key(qvp::VK_HOME);
        for (int i = 0; i < index; ++i)
            s.key(qvp::VK_DOWN);
        s.wait(20);
    }
    QVHBITMAPLIST output = nullptr;
};

// The host after the halftone called directly.
QvBitmap Halftoned(const QvBitmap& host, int type, int angle, int dimension, QVHBITMAPLIST list)
{
    QvBitmap b{};
    EXPECT_EQ(qvk_copy_bitmap(&b, &host, 164), QV_SUCCESS);
    EXPECT_EQ(qvip_halftone(&b, type, angle, dimension, list), QV_SUCCESS);
    return b;
}

TEST_F(HalftoneDialog, ShortFormOffersTheScreensOnlyAndOkAppliesTheOperation)
{
    QvBitmap expected = Halftoned(host, 6, 3000, 5, nullptr);
    qa::Script s;
    s.wait(50).inspect([&] {
        CQVHalftoneDialog* d = Dialog();
        ASSERT_NE(d, nullptr);
        EXPECT_FALSE(d->list_mode());
        EXPECT_EQ(qa::Text(qa::Target::ActiveDialog()), KernelText(kTitleString));
        EXPECT_EQ(qa::Text(kAngleGroupId), KernelText(kAngleString));
        EXPECT_EQ(qa::Text(kDimensionLabelId), KernelText(kDimensionString));
        ASSERT_EQ(Count(kTypeListId, qvp::CB_GETCOUNT), 7);
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(qvp::SendMessage(qa::FindById(kTypeListId), qvp::CB_GETITEMDATA, i, 0), i);
        EXPECT_EQ(Count(kTypeListId, qvp::CB_GETCURSEL), 6);
        for (int id : kListControls)
            EXPECT_FALSE(qa::IsVisible(id)) << id;
        // The list area is gone: OK sits right under the angle and type controls.
        EXPECT_LT(qa::Rect(qvp::IDOK).top - qa::Rect(kAngleGroupId).bottom, 40);
        EXPECT_EQ(qa::Text(kAngleEditId), "30");
        EXPECT_EQ(Position(), 3000);
        EXPECT_EQ(qa::Focus(), qa::FindById(kAngleEditId));
        EXPECT_EQ(StoredBytes(*d->after_bitmap().Record()), StoredBytes(expected));
    });
    s.snapshot(qa::Target::ActiveDialog(), ::testing::TempDir() + "halftone_short_form.png").click(qvp::IDOK);
    QvHalftoneParams rec = Record(0x5, 5, 3000, 6);
    EXPECT_EQ(Call(s, rec), QVDLG_OK);
    EXPECT_EQ(StoredBytes(host), StoredBytes(expected));
    EXPECT_EQ(rec.type, 6);
    EXPECT_EQ(rec.angle, 3000);
    EXPECT_EQ(rec.dimension, 5);
    qvk_free_bitmap(&expected);
}

// Dimension, angle and type by their rules; type 7 without an image set becomes 0.
TEST_F(HalftoneDialog, RecordValuesAreReadByTheirRules)
{
    struct Case {
        const char* name;
        int dimension, angle, type;
        int want_dimension, want_angle, want_type;
    };
    const Case cases[] = {
        {"in range", 100, 36000, 4, 100, 36000, 4},
        {"dimension 1, angle 36001, type 8", 1, 36001, 8, 2, -36000, 0},
        {"dimension 101, angle -40000, type -1", 101, -40000, -1, 2, -36000, 0},
        {"type 7 in the short form", 7, 0, 7, 7, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qa::Script s;
        s.wait(50).inspect([&] {
            CQVHalftoneDialog* d = Dialog();
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->type(), c.want_type);
            EXPECT_EQ(Count(kTypeListId, qvp::CB_GETCURSEL), c.want_type);
            EXPECT_EQ(Position(), c.want_angle);
            EXPECT_EQ(qa::Text(ComboEdit(kDimensionComboId)), std::to_string(c.want_dimension));
        });
        s.click(qvp::IDOK);
        QvHalftoneParams rec = Record(0x4, c.dimension, c.angle, c.type);
        EXPECT_EQ(Call(s, rec), QVDLG_OK);
        EXPECT_EQ(rec.dimension, c.want_dimension);
        EXPECT_EQ(rec.angle, c.want_angle);
        EXPECT_EQ(rec.type, c.want_type);
    }
}

// Whole degrees typed become hundredths; beyond +-360 is not taken and is corrected on
// leaving the box; the track bar writes whole degrees back.
TEST_F(HalftoneDialog, AngleTypingAndTheTrackBar)
{
    qa::Script s;
    TypeIntoEdit(s, kAngleEditId, "45");
    s.wait(20).inspect([&] {
        EXPECT_EQ(Dialog()->angle(), 4500);
        EXPECT_EQ(Position(), 4500);
    });
    TypeIntoEdit(s, kAngleEditId, "400");
    s.wait(20).inspect([&] { EXPECT_EQ(Dialog()->angle(), 4000); });  // "40" was taken, "400" not
    s.key(qvp::VK_TAB).wait(50).inspect([&] {
        EXPECT_EQ(qa::Text(kAngleEditId), "360");
        EXPECT_EQ(Dialog()->angle(), 36000);
        EXPECT_EQ(Position(), 36000);
    });
    TypeIntoEdit(s, kAngleEditId, "-999");
    s.key(qvp::VK_TAB).wait(50).inspect([&] {
        EXPECT_EQ(qa::Text(kAngleEditId), "-360");
        EXPECT_EQ(Dialog()->angle(), -36000);
    });
    s.click(kAngleTrackBarId).key(qvp::VK_HOME).wait(20).inspect([&] {
        EXPECT_EQ(Dialog()->angle(), -36000);
        EXPECT_EQ(qa::Text(kAngleEditId), "-360");
    });
    s.click(qvp::IDOK);
    QvHalftoneParams rec = Record(0x4, 2, 0, 0);
    EXPECT_EQ(Call(s, rec), QVDLG_OK);
    EXPECT_EQ(rec.angle, -36000);
}

// The angle applies to the rotated screens (0, 1, 4, 6), the dimension to all but 0 and 1.
TEST_F(HalftoneDialog, EachTypeEnablesItsControls)
{
    struct Case {
        int type;
        bool angle, dimension;
    };
    const Case cases[] = {{0, true, false}, {1, true, false}, {2, false, true}, {3, false, true},
                          {4, true, true},  {5, false, true}, {6, true, true}};
    qa::Script s;
    for (const Case& c : cases) {
        ChooseListItem(s, kTypeListId, c.type);
        s.inspect([c] {
            SCOPED_TRACE("type " + std::to_string(c.type));
            EXPECT_EQ(Dialog()->type(), c.type);
            EXPECT_EQ(qa::IsEnabled(kAngleEditId), c.angle);
            EXPECT_EQ(qa::IsEnabled(kAngleTrackBarId), c.angle);
            EXPECT_EQ(qa::IsEnabled(kDimensionComboId), c.dimension);
        });
    }
    ChooseListItem(s, kTypeListId, 2);
    s.inspect([&] {
        QvBitmap expected = Halftoned(host, 2, 0, 4, nullptr);
        EXPECT_EQ(StoredBytes(*Dialog()->after_bitmap().Record()), StoredBytes(expected));
        qvk_free_bitmap(&expected);
    });
    s.click(qvp::IDOK);
    QvHalftoneParams rec = Record(0x4, 4, 0, 6);
    EXPECT_EQ(Call(s, rec), QVDLG_OK);
    EXPECT_EQ(rec.type, 2);
}

// List mode with type 7: dimension 3 asks for 10 patterns; OK stays disabled until the
// Selected list holds them, then the output list gets them in Selected-list order and the
// host's bitmap the halftone with them.
TEST_F(HalftoneDialog, PatternTypeWaitsForEnoughImagesAndHandsThemOverInOrder)
{
    ImageSet set(12);
    std::vector<int32_t> selected{4, 3, 2, 1, 0};
    qa::Script s;
    s.wait(50).inspect([&] {
        CQVHalftoneDialog* d = Dialog();
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->list_mode());
        EXPECT_EQ(Count(kTypeListId, qvp::CB_GETCOUNT), 8);
        EXPECT_EQ(qa::Text(kAvailableLabelId), KernelText(kAvailableString));
        EXPECT_EQ(Items(kAvailableListId).size(), 12u);
        EXPECT_EQ(Items(kSelectedListId), (std::vector<std::string>{"P4", "P3", "P2", "P1", "P0"}));
        for (int id : kListControls)
            EXPECT_TRUE(qa::IsEnabled(id)) << id;
        EXPECT_EQ(d->selection().ListCount(), 5u);
        EXPECT_FALSE(d->available_viewer().HasNoBitmap());  // the first image
        EXPECT_EQ(qa::Focus(), qa::FindById(kTypeListId));  // the angle box is disabled with type 7
    });
    TypeInto(s, kDimensionComboId, "3");
    s.key(qvp::VK_TAB).wait(50).inspect([&] {
        EXPECT_EQ(Dialog()->dimension(), 3);
        EXPECT_NE(qa::Text(kHintId).find("10"), std::string::npos) << qa::Text(kHintId);
        EXPECT_FALSE(qa::IsEnabled(qvp::IDOK));
        EXPECT_TRUE(Dialog()->after_viewer().HasNoBitmap());  // too few patterns: no picture
    });
    // Select the last entry, insert after it, and add P5 .. P9 one by one.
    ChooseItem(s, kSelectedListId, 4);
    qa::Answer after;
    after.code = kAfterCommand;
    s.answer("menu", after).click(kSplitButtonId).wait(20);
    for (int k = 5; k <= 9; ++k) {
        ChooseItem(s, kAvailableListId, k);
        ChooseItem(s, kSelectedListId, k - 1);
        s.click(kAddId).wait(30).inspect([k] { EXPECT_EQ(qa::IsEnabled(qvp::IDOK), k == 9) << k; });
    }
    QvBitmap expected{};
    s.inspect([&] {
        CQVHalftoneDialog* d = Dialog();
        EXPECT_EQ(d->insertion_side(), kAfterCommand);
        EXPECT_EQ(Items(kSelectedListId),
                  (std::vector<std::string>{"P4", "P3", "P2", "P1", "P0", "P5", "P6", "P7", "P8", "P9"}));
        expected = Halftoned(host, 7, 0, 3, d->selection().list());
        EXPECT_EQ(StoredBytes(*d->after_bitmap().Record()), StoredBytes(expected));
    });
    s.snapshot(qa::Target::ActiveDialog(), ::testing::TempDir() + "halftone_list_mode.png").click(qvp::IDOK);
    QvHalftoneParams rec = Record(0x5, 2, 0, 7, set.set(), &selected);
    EXPECT_EQ(Call(s, rec), QVDLG_OK);
    EXPECT_EQ(StoredBytes(host), StoredBytes(expected));
    EXPECT_EQ(rec.dimension, 3);
    EXPECT_EQ(OutputIndexes(set, 12), (std::vector<int>{4, 3, 2, 1, 0, 5, 6, 7, 8, 9}));
    for (int k = 0; k < 12; ++k)
        EXPECT_TRUE(set.bitmap(k).flags & QV_FLAG_ALLOCATED) << k;  // never freed by the dialog
    qvk_free_bitmap(&expected);
}

// Add goes before the Selected list's selection, or after it with "After"; Add All puts the
// whole set after it; Remove takes the selection out; Remove All empties the list.
TEST_F(HalftoneDialog, AddRemoveAndTheirPlaces)
{
    ImageSet set(4);
    std::vector<int32_t> selected{0, 1, 2};
    qa::Script s;
    ChooseItem(s, kSelectedListId, 1);
    ChooseItem(s, kAvailableListId, 3);
    s.click(kAddId).wait(20).inspect([&] {
        EXPECT_EQ(Items(kSelectedListId), (std::vector<std::string>{"P0", "P3", "P1", "P2"}));  // before P1
    });
    qa::Answer after;
    after.code = kAfterCommand;
    ChooseItem(s, kSelectedListId, 1);
    s.answer("menu", after).click(kSplitButtonId).wait(20);
    ChooseItem(s, kAvailableListId, 2);
    s.doubleClick(kAvailableListId).wait(20);  // a double click adds like the button
    s.inspect([&] {
        // After the second entry: the image goes third.
        const std::vector<std::string> items = Items(kSelectedListId);
        ASSERT_GE(items.size(), 3u);
        EXPECT_EQ(items[2], "P2");
        EXPECT_EQ(Dialog()->selection().size(), static_cast<int>(items.size()));
    });
    ChooseItem(s, kSelectedListId, 0);
    s.click(kAddAllId).wait(20).inspect([&] {
        const std::vector<std::string> items = Items(kSelectedListId);
        ASSERT_EQ(items.size(), 9u);
        EXPECT_EQ(std::vector<std::string>(items.begin() + 1, items.begin() + 5),
                  (std::vector<std::string>{"P0", "P1", "P2", "P3"}));
        EXPECT_EQ(Dialog()->selection().ListCount(), 9u);
    });
    ChooseItem(s, kSelectedListId, 0);
    s.click(kRemoveId).wait(20).inspect([&] {
        EXPECT_EQ(Items(kSelectedListId).size(), 8u);
        EXPECT_EQ(Dialog()->selection().ListCount(), 8u);
    });
    s.click(kRemoveAllId).wait(20).inspect([&] {
        EXPECT_TRUE(Items(kSelectedListId).empty());
        EXPECT_EQ(Dialog()->selection().ListCount(), 0u);
        EXPECT_FALSE(qa::IsEnabled(kRemoveId));
        EXPECT_FALSE(qa::IsEnabled(kRemoveAllId));
        EXPECT_FALSE(qa::IsEnabled(qvp::IDOK));  // 5 patterns needed at dimension 2
    });
    s.click(qvp::IDCANCEL);
    QvHalftoneParams rec = Record(0x5, 2, 0, 7, set.set(), &selected);
    const QvHalftoneParams before = rec;
    const std::vector<uint8_t> pixels = StoredBytes(host);
    EXPECT_EQ(Call(s, rec), QVDLG_CANCEL);
    EXPECT_EQ(std::memcmp(&rec, &before, sizeof rec), 0);
    EXPECT_EQ(StoredBytes(host), pixels);
    EXPECT_TRUE(OutputIndexes(set, 4).empty());  // the output list gets nothing on Cancel
}

// The list controls work with type 7 only; another type on OK hands nothing to the output.
TEST_F(HalftoneDialog, ListControlsFollowThePatternType)
{
    ImageSet set(6);
    std::vector<int32_t> selected{0, 1, 2, 3, 4};
    qa::Script s;
    ChooseListItem(s, kTypeListId, 3);
    s.inspect([&] {
        for (int id : kListControls)
            EXPECT_FALSE(qa::IsEnabled(id)) << id;
        EXPECT_EQ(qa::Text(kHintId), "");
        EXPECT_TRUE(qa::IsEnabled(qvp::IDOK));
    });
    s.click(qvp::IDOK);
    QvHalftoneParams rec = Record(0x4, 2, 0, 7, set.set(), &selected);
    EXPECT_EQ(Call(s, rec), QVDLG_OK);
    EXPECT_EQ(rec.type, 3);
    EXPECT_TRUE(OutputIndexes(set, 6).empty());
}

// Hostile image sets: an entry without pixels is neither shown nor added; selected indices
// outside the set and unreadable index arrays are dropped; a set whose entries cannot be
// read is no set (the short form).
TEST_F(HalftoneDialog, HostileImageSetsAreReadWithCare)
{
    ImageSet set(6);
    QvBitmap empty{};
    empty.size = 164;
    set.entry(0).bitmap = &empty;  // not allocated
    set.entry(1).name = nullptr;
    // A name without its terminator at the end of the host's memory, and an overlong one.
    const long page = sysconf(_SC_PAGESIZE);
    void* pages = mmap(nullptr, static_cast<size_t>(2 * page), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(pages, MAP_FAILED);
    ASSERT_EQ(mprotect(static_cast<char*>(pages) + page, static_cast<size_t>(page), PROT_NONE), 0);
    auto* unterminated = reinterpret_cast<wchar_t*>(static_cast<char*>(pages) + page) - 10;
    for (int i = 0; i < 10; ++i)
        unterminated[i] = L'A';
    set.entry(3).name = unterminated;
    const std::wstring overlong(5000, L'z');
    set.entry(4).name = overlong.c_str();
    std::vector<int32_t> selected{0, 5, 6, -1, 1000000, 2};
    qa::Script s;
    s.wait(50).inspect([&] {
        CQVHalftoneDialog* d = Dialog();
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->available_viewer().HasNoBitmap());  // entry 0 is not shown
        EXPECT_EQ(Items(kSelectedListId), (std::vector<std::string>{"P5", "P2"}));
        const std::vector<std::string> names = Items(kAvailableListId);
        ASSERT_EQ(names.size(), 6u);
        EXPECT_EQ(names[1], "");
        EXPECT_EQ(names[3], "AAAAAAAAAA");
        EXPECT_EQ(names[4], std::string(HalftoneImageSet::kMaxNameChars, 'z'));
        EXPECT_EQ(d->selection().ListCount(), 2u);
    });
    ChooseItem(s, kAvailableListId, 0);
    s.click(kAddId).wait(20).inspect([&] { EXPECT_EQ(Items(kSelectedListId).size(), 2u); });
    s.click(kAddAllId).wait(20).inspect([&] {
        EXPECT_EQ(Items(kSelectedListId).size(), 7u);  // every image but the empty one
        EXPECT_EQ(Dialog()->selection().ListCount(), 7u);
    });
    s.click(qvp::IDOK);
    QvHalftoneParams rec = Record(0x4, 2, 0, 7, set.set(), &selected);
    EXPECT_EQ(Call(s, rec), QVDLG_OK);
    EXPECT_EQ(OutputIndexes(set, 6).size(), 7u);
    munmap(pages, static_cast<size_t>(2 * page));

    // Entries that cannot be read, and an unreadable index array.
    QvHalftoneImageSet broken{0, reinterpret_cast<QvHalftoneImage*>(16), 5};
    qa::Script short_form;
    short_form.wait(50).inspect([&] { EXPECT_FALSE(Dialog()->list_mode()); }).click(qvp::IDOK);
    QvHalftoneParams rec2 = Record(0x4, 2, 0, 7, &broken);
    EXPECT_EQ(Call(short_form, rec2), QVDLG_OK);
    EXPECT_EQ(rec2.type, 0);
    qa::Script unreadable;
    unreadable.wait(50).inspect([&] { EXPECT_TRUE(Items(kSelectedListId).empty()); }).click(qvp::IDCANCEL);
    QvHalftoneParams rec3 = Record(0x4, 2, 0, 7, set.set());
    rec3.selected = reinterpret_cast<int32_t*>(16);
    rec3.selected_count = 3;
    EXPECT_EQ(Call(unreadable, rec3), QVDLG_CANCEL);
}

}  // namespace
}  // namespace qvdlg::testing
