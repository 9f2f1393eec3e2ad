// The Intensity Detect dialog end to end through Q_DlgIntensityDetect: the record's read-in,
// the two bands' boxes and track bars, the channel list and boxes, the colour pickers, and
// OK on the host's bitmap compared with the library's operation called directly.
#include <cstring>

#include "platform/controls/combobox/combobox_defs.h"
#include "platform/controls/trackbar/trackbar_defs.h"
#include "platform/core/message_api.h"
#include "platform/core/messages.h"
#include "platform/core/virtual_keys.h"
#include "platform/dialog/dialog_defs.h"
#include "qvdlg/dialogs/adjustment_fixture.h"
#include "qvdlg/dialogs/intensity_detect/intensity_detect_dialog.h"
#include "qvdlg/dialogs/intensity_detect/intensity_detect_ids.h"
#include "qvdlg/framework/kernel_texts.h"
#include "qvtoolkit/qvprocess.h"

namespace qvdlg::testing {
namespace {

namespace qa = qvp::automation;
using namespace intensity_detect_ids;

constexpr QVCOLORREF kYellow = 0x00FFFF, kDarkBlue = 0x400000;

class IntensityDetectDialog : public AdjustmentFixture {
protected:
    void SetUp() override
    {
        AdjustmentFixture::SetUp();
        MakeHost(64, 48);
    }

    QvIntensityDetectParams Record(uint32_t flags, int low, int high, int channel)
    {
        QvIntensityDetectParams p{};
        p.size = sizeof p;
        p.bitmap = &host;
        p.low = low;
        p.high = high;
        p.channel = channel;
        p.in_color = kYellow;
        p.out_color = kDarkBlue;
        p.flags = flags;
        return p;
    }

    int32_t Call(qa::Script& s, QvIntensityDetectParams& rec)
    {
        int32_t rc = 0;
        Run(s, [&] { rc = Q_DlgIntensityDetect(nullptr, &rec); });
        return rc;
    }

    // The host after the operation called directly with these settings.
    QvBitmap Expected(int low, int high, uint32_t channel, QVCOLORREF in = kYellow, QVCOLORREF out = kDarkBlue)
    {
        QvBitmap expected = CopyOfHost();
        EXPECT_EQ(qvip_intensity_detect(&expected, low, high, in, out, channel), QV_SUCCESS);
        return expected;
    }

    static CQVIntensityDetectDialog* Dialog() { return Running<CQVIntensityDetectDialog>(); }
    static int Selection()
    {
        return static_cast<int>(qvp::SendMessage(qa::FindById(kChannelListId), qvp::CB_GETCURSEL, 0, 0));
    }
    static int Position(int trackbar_id)
    {
        return static_cast<int>(qvp::SendMessage(qa::FindById(trackbar_id), qvp::TBM_GETPOS, 0, 0));
    }
    // What the dialog shows for the band and the channels.
    struct Shown {
        std::string low_text, high_text;
        int low_position, high_position;
        int item;
        int checks[3];
        bool colour_enabled;
    };
    static void ExpectShown(const Shown& want)
    {
        EXPECT_EQ(qa::Text(kLowEditId), want.low_text);
        EXPECT_EQ(qa::Text(kHighEditId), want.high_text);
        EXPECT_EQ(Position(kLowTrackBarId), want.low_position);
        EXPECT_EQ(Position(kHighTrackBarId), want.high_position);
        EXPECT_EQ(Selection(), want.item);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(qa::CheckState(kChannelBoxIds[i]), want.checks[i]) << "box " << i;
        for (int id : {kColorGroupId, kInLabelId, kOutLabelId, kChannelBoxIds[0], kChannelBoxIds[1],
                       kChannelBoxIds[2], kInPickerId, kOutPickerId})
            EXPECT_EQ(qa::IsEnabled(id), want.colour_enabled) << "control " << id;
    }
};

TEST_F(IntensityDetectDialog, ShowsItsTextsAndOkAppliesTheOperationToTheHost)
{
    QvBitmap expected = Expected(60, 180, QV_DETECT_GREEN);
    qa::Script s;
    s.wait(50).inspect([&] {
        CQVIntensityDetectDialog* d = Dialog();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(qa::Text(qa::Target::ActiveDialog()), KernelText(kTitleString));
        const std::pair<int, int> texts[] = {
            {kLowGroupId, kLowString},          {kHighGroupId, kHighString},       {kChannelLabelId, kChannelString},
            {kColorGroupId, kColorGroupString}, {kInLabelId, kInString},           {kOutLabelId, kOutString},
            {kChannelBoxIds[0], kChannelBoxStrings[0]}, {kChannelBoxIds[2], kChannelBoxStrings[2]}};
        for (const auto& [id, number] : texts)
            EXPECT_EQ(qa::Text(id), KernelText(number)) << id;
        qvp::HWND list = qa::FindById(kChannelListId);
        ASSERT_EQ(qvp::SendMessage(list, qvp::CB_GETCOUNT, 0, 0), 2);
        EXPECT_EQ(qvp::SendMessage(list, qvp::CB_GETITEMDATA, 0, 0), kItemIntensity);
        EXPECT_EQ(qvp::SendMessage(list, qvp::CB_GETITEMDATA, 1, 0), kItemColor);
        // 0x10 opens in colour mode with only Green checked.
        ExpectShown({"60", "180", 60, 180, 1, {0, 1, 0}, true});
        EXPECT_EQ(d->in_picker().GetColor(), kYellow);
        EXPECT_EQ(d->out_picker().GetColor(), kDarkBlue);
        EXPECT_EQ(StoredBytes(*d->after_bitmap().Record()), StoredBytes(expected));
    });
    s.snapshot(qa::Target::ActiveDialog(), ::testing::TempDir() + "intensity_detect_dialog.png").click(qvp::IDOK);
    QvIntensityDetectParams rec = Record(0x5, 60, 180, QVDLG_CHANNEL_GREEN);
    EXPECT_EQ(Call(s, rec), QVDLG_OK);
    EXPECT_EQ(StoredBytes(host), StoredBytes(expected));
    EXPECT_EQ(rec.low, 60);
    EXPECT_EQ(rec.high, 180);
    EXPECT_EQ(rec.channel, QVDLG_CHANNEL_GREEN);
    EXPECT_EQ(rec.in_color, kYellow);
    EXPECT_EQ(rec.out_color, kDarkBlue);
    qvk_free_bitmap(&expected);
}

// Out-of-range band ends read as 0; a channel word that is not one known bit (or 0) reads
// as the whole intensity, and OK hands the read values back.
TEST_F(IntensityDetectDialog, RecordValuesAreReadByTheirRules)
{
    struct Case {
        const char* name;
        int low, high, channel;
        Shown shown;
        int written_low, written_high, written_channel;
    };
    const Case cases[] = {
        {"low 300, high 128", 300, 128, 0, {"0", "128", 0, 128, 0, {0, 0, 0}, false}, 0, 128, 0},
        {"negative high", 20, -1, 0, {"20", "0", 20, 0, 0, {0, 0, 0}, false}, 20, 0, 0},
        {"channel 0x11", 10, 20, 0x11, {"10", "20", 10, 20, 0, {0, 0, 0}, false}, 10, 20, 0},
        {"channel 0x2", 10, 20, 0x2, {"10", "20", 10, 20, 0, {0, 0, 0}, false}, 10, 20, 0},
        {"channel 0x100", 10, 20, 0x100, {"10", "20", 10, 20, 1, {0, 0, 1}, true}, 10, 20, 0x100},
        {"low 200 above high 100", 200, 100, 0x1, {"200", "100", 200, 100, 1, {1, 0, 0}, true}, 200, 100, 0x1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QvBitmap expected = Expected(c.written_low, c.written_high, static_cast<uint32_t>(c.written_channel));
        qa::Script s;
        s.wait(50).inspect([&] {
            ExpectShown(c.shown);
            EXPECT_EQ(StoredBytes(*Dialog()->after_bitmap().Record()), StoredBytes(expected));
        });
        s.click(qvp::IDOK);
        QvIntensityDetectParams rec = Record(0x5, c.low, c.high, c.channel);
        EXPECT_EQ(Call(s, rec), QVDLG_OK);
        EXPECT_EQ(rec.low, c.written_low);
        EXPECT_EQ(rec.high, c.written_high);
        EXPECT_EQ(rec.channel, c.written_channel);
        EXPECT_EQ(StoredBytes(host), StoredBytes(expected));
        qvk_free_bitmap(&expected);
        MakeHost(64, 48);
    }
}

// A typed number outside 0 .. 255 is not taken; leaving the box writes the nearer end, which
// then is taken like typing it, and moves the track bar.
TEST_F(IntensityDetectDialog, TypedNumbersAreTakenInRangeAndClampedOnLeaving)
{
    qa::Script s;
    TypeIntoEdit(s, kHighEditId, "300");
    s.wait(20).inspect([&] {
        // Typed digit by digit: "30" was taken, "300" is not.
        EXPECT_EQ(Dialog()->high(), 30);
        EXPECT_EQ(Position(kHighTrackBarId), 30);
        EXPECT_EQ(qa::Text(kHighEditId), "300");
    });
    s.key(qvp::VK_TAB).wait(50).inspect([&] {
        EXPECT_EQ(qa::Text(kHighEditId), "255");
        EXPECT_EQ(Dialog()->high(), 255);
        EXPECT_EQ(Position(kHighTrackBarId), 255);
    });
    TypeIntoEdit(s, kLowEditId, "77");
    s.wait(20).inspect([&] {
        EXPECT_EQ(Dialog()->low(), 77);
        EXPECT_EQ(Position(kLowTrackBarId), 77);
    });
    // The track bar's keys move the setting and rewrite the box.
    s.click(kLowTrackBarId).key(qvp::VK_END).wait(20).inspect([&] {
        EXPECT_EQ(Dialog()->low(), 255);
        EXPECT_EQ(qa::Text(kLowEditId), "255");
    });
    s.click(qvp::IDOK);
    QvIntensityDetectParams rec = Record(0x4, 10, 128, 0);
    EXPECT_EQ(Call(s, rec), QVDLG_OK);
    EXPECT_EQ(rec.low, 255);
    EXPECT_EQ(rec.high, 255);
}

// Whole intensity clears the channel bits and disables the colour controls; going back to
// colour channels restores the bits of the boxes still checked.
TEST_F(IntensityDetectDialog, ChannelModeSwitchesRestoreTheCheckedBits)
{
    qa::Script s;
    s.wait(50).click(kChannelBoxIds[0]).wait(20).inspect([&] { EXPECT_EQ(Dialog()->channel(), 0x11); });
    ChooseListItem(s, kChannelListId, 0);
    s.inspect([&] {
        EXPECT_EQ(Dialog()->channel(), 0);
        ExpectShown({"10", "90", 10, 90, 0, {1, 1, 0}, false});
        QvBitmap expected = Expected(10, 90, 0);
        EXPECT_EQ(StoredBytes(*Dialog()->after_bitmap().Record()), StoredBytes(expected));
        qvk_free_bitmap(&expected);
    });
    ChooseListItem(s, kChannelListId, 1);
    s.inspect([&] {
        EXPECT_EQ(Dialog()->channel(), 0x11);
        ExpectShown({"10", "90", 10, 90, 1, {1, 1, 0}, true});
    });
    s.click(kChannelBoxIds[1]).wait(20).click(kChannelBoxIds[2]).wait(20).inspect([&] {
        EXPECT_EQ(Dialog()->channel(), 0x101);
        QvBitmap expected = Expected(10, 90, 0x101);
        EXPECT_EQ(StoredBytes(*Dialog()->after_bitmap().Record()), StoredBytes(expected));
        qvk_free_bitmap(&expected);
    });
    s.click(qvp::IDOK);
    QvIntensityDetectParams rec = Record(0x4, 10, 90, QVDLG_CHANNEL_GREEN);
    EXPECT_EQ(Call(s, rec), QVDLG_OK);
    EXPECT_EQ(rec.channel, 0x101);
}

// A colour the picker reports replaces its colour and recomputes the preview; Cancel after
// every kind of change leaves record and host byte for byte as they were.
TEST_F(IntensityDetectDialog, PickedColoursReachThePreviewAndCancelKeepsEverything)
{
    const std::vector<uint8_t> pixels = StoredBytes(host);
    qa::Script s;
    s.wait(50).inspect([&] {
        CQVIntensityDetectDialog* d = Dialog();
        ASSERT_NE(d, nullptr);
        auto& picker = const_cast<CQVColorPickerCtrl&>(d->out_picker());
        picker.SetColor(0x123456);
        CQVColorPickerCtrl::NMCOLORPICKER n{{picker.hwnd(), static_cast<qvp::UINT_PTR>(kOutPickerId),
                                             CQVColorPickerCtrl::kNotifyColorChanged},
                                            0x123456};
        qvp::SendMessage(d->hwnd(), qvp::WM_NOTIFY, kOutPickerId, reinterpret_cast<qvp::LPARAM>(&n));
    });
    s.wait(50).inspect([&] {
        EXPECT_EQ(Dialog()->out_color(), 0x123456u);
        QvBitmap expected = Expected(0, 128, QV_DETECT_RED, kYellow, 0x123456);
        EXPECT_EQ(StoredBytes(*Dialog()->after_bitmap().Record()), StoredBytes(expected));
        qvk_free_bitmap(&expected);
    });
    TypeIntoEdit(s, kLowEditId, "40");
    ChooseListItem(s, kChannelListId, 0);
    s.click(qvp::IDCANCEL);
    QvIntensityDetectParams rec = Record(0x5, 0, 128, QVDLG_CHANNEL_RED);
    const QvIntensityDetectParams before = rec;
    EXPECT_EQ(Call(s, rec), QVDLG_CANCEL);
    EXPECT_EQ(std::memcmp(&rec, &before, sizeof rec), 0);
    EXPECT_EQ(StoredBytes(host), pixels);
}

// On a palette image the pickers snap to its colours. Their set-up reports are not the
// user's: the record's colours stay what they were unless the user picks.
TEST_F(IntensityDetectDialog, PaletteImagesSnapThePickersWithoutLosingTheColours)
{
    MakeHost(32, 24, 8, QV_ORDER_BGR);
    qa::Script s;
    s.wait(50).inspect([&] {
        CQVIntensityDetectDialog* d = Dialog();
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->in_picker().snapping());
        EXPECT_TRUE(d->out_picker().snapping());
        EXPECT_EQ(d->in_color(), kYellow);
        EXPECT_EQ(d->out_color(), kDarkBlue);
    });
    s.click(qvp::IDOK);
    QvIntensityDetectParams rec = Record(0x4, 0, 128, QVDLG_CHANNEL_BLUE);
    EXPECT_EQ(Call(s, rec), QVDLG_OK);
    EXPECT_EQ(rec.in_color, kYellow);
    EXPECT_EQ(rec.out_color, kDarkBlue);
}

}  // namespace
}  // namespace qvdlg::testing
