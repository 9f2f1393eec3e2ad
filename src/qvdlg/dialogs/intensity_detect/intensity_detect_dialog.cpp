/*
 * Lets the user choose an intensity band, a channel mask and two colours, and runs the detection
 * with them. ReadRecord turns the host's record into members, OnInitDialog passes these to the
 * controls, and the message handlers bring each change back into the members. A handler asks for a
 * refresh only after the member holds the new value, since ApplyOperation reads nothing but the
 * members. WriteRecord finally copies them to the host's record. The channel mask doubles as the
 * mode: 0 means whole intensity, anything else colour channels.
 */
#include "qvdlg/dialogs/intensity_detect/intensity_detect_dialog.h"

#include <cstring>

#include "platform/controls/basic/control_defs.h"
#include "platform/controls/combobox/combobox_defs.h"
#include "platform/controls/commctrl.h"
#include "platform/core/message_api.h"
#include "platform/core/paint.h"
#include "platform/core/window_api.h"
#include "platform/dialog/dialog_defs.h"
#include "platform/dialog/dialog_manager.h"
#include "platform/framework/data_exchange.h"
#include "platform/gdi/objects.h"
#include "qvdlg/framework/dialog_texts.h"
#include "qvdlg/framework/kernel_texts.h"
#include "qvdlg/resources/intensity_detect_resources.h"
#include "qvtoolkit/qvdisplay.h"
#include "qvtoolkit/qvkernel.h"
#include "qvtoolkit/qvprocess.h"

namespace qvdlg {

using namespace qvp;
using namespace intensity_detect_ids;

namespace {

bool InRange(int32_t v) { return v >= kMinimum && v <= kMaximum; }

// Accepts 0 or exactly one of the channel bits. The comparison is for equality, not a mask test,
// so 0x10 passes while 0x11 or 0x2 does not.
bool KnownChannel(int32_t c)
{
    if (c == 0)
        return true;
    for (int32_t bit : kChannelBits)
        if (c == bit)
            return true;
    return false;
}

}  // namespace

CQVIntensityDetectDialog::CQVIntensityDetectDialog(UINT template_id, fw::WindowObject* parent, QvBitmap* host_bitmap,
                                                   int32_t help_id)
    : CQVProcessingDialog(template_id, parent, host_bitmap, help_id)
{
    InitCommonControls();  // the template holds track bars
    SetTemplate(&kIntensityDetectTemplate);
    before_label_id_ = kBeforeLabelId;
    after_label_id_ = kAfterLabelId;
}

// ---- Record ------------------------------------------------------------------------------

int32_t CQVIntensityDetectDialog::ReadRecord(const void* record)
{
    QvIntensityDetectParams r;
    std::memcpy(&r, record, sizeof r);  // the host's record need not be aligned
    // An out-of-range value falls back to 0 and is not clamped to the nearer end: a high of 300
    // becomes 0, not 255.
    low_ = InRange(r.low) ? r.low : 0;
    high_ = InRange(r.high) ? r.high : 0;
    channel_ = KnownChannel(r.channel) ? r.channel : 0;
    in_color_ = r.in_color;
    out_color_ = r.out_color;
    set_zoom_choice(r.zoom);
    record_flags_ = r.flags;
    return 1;
}

int32_t CQVIntensityDetectDialog::WriteRecord(void* record)
{
    auto* bytes = static_cast<unsigned char*>(record);
    // Copies bytewise because the record may be unaligned. The number of bytes comes from the
    // argument's type, so each value passed must have exactly its field's width; hence the cast of
    // the zoom choice. The record's flags are not written and keep the host's value.
    const auto put = [bytes](size_t offset, auto v) { std::memcpy(bytes + offset, &v, sizeof v); };
    put(offsetof(QvIntensityDetectParams, zoom), static_cast<int32_t>(zoom_choice()));
    put(offsetof(QvIntensityDetectParams, low), low_);
    put(offsetof(QvIntensityDetectParams, high), high_);
    put(offsetof(QvIntensityDetectParams, channel), channel_);
    put(offsetof(QvIntensityDetectParams, in_color), in_color_);
    put(offsetof(QvIntensityDetectParams, out_color), out_color_);
    return processing_result();
}

// ---- Initialisation ---------------------------------------------------------------------

void CQVIntensityDetectDialog::DoDataExchange(fw::DataExchange& dx)
{
    // Ties the member objects to the template's controls; this must have happened before
    // OnInitDialog sets up the pairs and pickers.
    low_pair_.Exchange(dx, kLowEditId, kLowTrackBarId);
    high_pair_.Exchange(dx, kHighEditId, kHighTrackBarId);
    fw::ExchangeControl(dx, kInPickerId, in_picker_);
    fw::ExchangeControl(dx, kOutPickerId, out_picker_);
    fw::ExchangeControl(dx, IDOK, ok_);
    fw::ExchangeControl(dx, IDCANCEL, cancel_);
}

bool CQVIntensityDetectDialog::OnInitDialog()
{
    CQVProcessingDialog::OnInitDialog();
    // The base class's initialisation can leave the dialog without a window or already ended;
    // nothing below may touch the controls then.
    if (!hwnd() || IsDialogEnded(hwnd()))
        return true;
    low_pair_.SetUp(low_, kTextLimit, false);
    high_pair_.SetUp(high_, kTextLimit, false);
    // After ReadRecord the mask holds at most one bit, so at most one box starts checked: 0x10
    // checks only the box of that bit, 0 checks none.
    for (int i = 0; i < 3; ++i)
        CheckDlgButton(hwnd(), kChannelBoxIds[i], (channel_ & kChannelBits[i]) ? BST_CHECKED : BST_UNCHECKED);
    FillChannelList();
    // Done by hand because selecting a list entry from code sends no CBN_SELCHANGE, so
    // OnChannelModeChosen does not run for the initial mode.
    EnableColorControls(channel_ != 0);
    for (CQVColorPickerCtrl* p : {&in_picker_, &out_picker_})
        p->SetHelpCallback(help_callback(), help_data());
    // A snap palette makes each picker report its colour, which is none yet: the reports
    // are not the user's, and must not replace the record's colours.
    setting_up_pickers_ = true;
    if (host_bitmap())
        SetPickerPalettes();
    setting_up_pickers_ = false;
    // The record's colours go in after the palettes, so that they replace whatever colour a picker
    // took on while snapping.
    in_picker_.SetColor(in_color_);
    out_picker_.SetColor(out_color_);
    SetupFlags(record_flags_);
    FinishLayout();
    return true;
}

void CQVIntensityDetectDialog::FillChannelList()
{
    HWND list = GetDlgItem(kChannelListId);
    if (!list)
        return;
    qvp::SendMessage(list, CB_RESETCONTENT, 0, 0);
    const std::pair<int, int32_t> items[] = {{kIntensityItemString, kItemIntensity}, {kColorItemString, kItemColor}};
    for (const auto& [number, data] : items) {
        // The mode travels as item data, stored at the index the list returned, so
        // OnChannelModeChosen need not know the entries' positions.
        const std::string text = KernelText(number);
        const LRESULT index = qvp::SendMessage(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        qvp::SendMessage(list, CB_SETITEMDATA, static_cast<WPARAM>(index), data);
    }
    // This line does depend on positions: 0 is intensity and 1 is colour, the order of adding, so
    // the list must not sort its entries.
    qvp::SendMessage(list, CB_SETCURSEL, channel_ != 0 ? 1 : 0, 0);
}

void CQVIntensityDetectDialog::EnableColorControls(bool on)
{
    for (int id : {kColorGroupId, kInLabelId, kOutLabelId, kChannelBoxIds[0], kChannelBoxIds[1], kChannelBoxIds[2]})
        if (HWND w = GetDlgItem(id))
            qvp::EnableWindow(w, on);
    in_picker_.EnableWindow(on);
    out_picker_.EnableWindow(on);
}

// The pickers snap to the image's own colours where it has few (palette and grey images up
// to 8 bits, 12-bit and 16-bit grey through the display's palette for them); otherwise they
// show their swatches through the palette the image is displayed with.
void CQVIntensityDetectDialog::SetPickerPalettes()
{
    // The caller has checked that there is a host bitmap; it is dereferenced here without a
    // further test.
    const QvBitmap* bmp = host_bitmap();
    HDC screen = GetDC(nullptr);
    HPALETTE snap = nullptr, display = nullptr;
    if (bmp->bits_per_pixel <= 8)
        snap = qvk_bitmap_palette(bmp);
    else if (bmp->bits_per_pixel == 12 || (bmp->bits_per_pixel == 16 && bmp->order == QV_ORDER_GRAY))
        snap = qvdsp_create_paint_palette(screen, bmp);
    // Reached for images with many colours, and also when no snap palette could be had, so at most
    // one of the two handles is set. A 24-bit image, for example, gets only a display palette.
    if (!snap)
        display = qvdsp_create_paint_palette(screen, bmp);
    if (screen)
        ReleaseDC(nullptr, screen);
    in_picker_.SetPalettes(snap, display);
    out_picker_.SetPalettes(snap, display);
    // Both palettes belong to this function and are deleted once both pickers have been given
    // them; neither handle may be used after that.
    for (HPALETTE p : {snap, display})
        if (p)
            DeleteObject(p);
}

void CQVIntensityDetectDialog::LoadTexts()
{
    LoadDialogTexts(hwnd(), kTitleString, kBeforeLabelId, kAfterLabelId,
                    {{kLowGroupId, kLowString},
                     {kHighGroupId, kHighString},
                     {kChannelLabelId, kChannelString},
                     {kColorGroupId, kColorGroupString},
                     {kChannelBoxIds[0], kChannelBoxStrings[0]},
                     {kChannelBoxIds[1], kChannelBoxStrings[1]},
                     {kChannelBoxIds[2], kChannelBoxStrings[2]},
                     {kInLabelId, kInString},
                     {kOutLabelId, kOutString}});
}

// ---- Operation -----------------------------------------------------------------------------

int32_t CQVIntensityDetectDialog::ApplyOperation(BitmapHolder& bitmap)
{
    // The limits go in unsorted, and the operation's code is returned unchanged to the caller.
    // With channel 0 the two colours have no effect on the result.
    return qvip_intensity_detect(bitmap.Record(), low_, high_, in_color_, out_color_,
                                 static_cast<uint32_t>(channel_));
}

// ---- Controls ------------------------------------------------------------------------------

void CQVIntensityDetectDialog::OnHScroll(UINT, UINT, HWND)
{
    // Any scroll message: both bars are compared with their settings.
    const bool low_moved = low_pair_.TakeTrackBar(low_);
    if (low_moved)
        RequestRefresh();
    if (high_pair_.TakeTrackBar(high_))
        RequestRefresh();
}

bool CQVIntensityDetectDialog::OnCommand(WPARAM wp, LPARAM lp)
{
    const int id = LOWORD(wp);
    const UINT code = HIWORD(wp);
    if (code == EN_CHANGE && (id == kLowEditId || id == kHighEditId)) {
        // TakeTyped updates the setting through its reference and answers whether a refresh is
        // due. The message counts as handled either way.
        if (id == kLowEditId ? low_pair_.TakeTyped(low_) : high_pair_.TakeTyped(high_))
            RequestRefresh();
        return true;
    }
    if (id == kChannelListId && code == CBN_SELCHANGE) {
        OnChannelModeChosen();
        return true;
    }
    for (int i = 0; i < 3; ++i)
        if (id == kChannelBoxIds[i] && code == BN_CLICKED) {
            OnChannelBoxToggled(i);
            return true;
        }
    return CQVProcessingDialog::OnCommand(wp, lp);
}

bool CQVIntensityDetectDialog::OnNotify(WPARAM wp, LPARAM lp, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lp);
    if (!header)
        return CQVProcessingDialog::OnNotify(wp, lp, result);
    // Typed text is brought into range only when the box loses the focus, so that a half-typed
    // number is not altered under the user's hands.
    if (header->code == CQVEditCtrl::kNotifyKillFocus) {
        if (header->hwndFrom == low_pair_.edit().hwnd()) {
            low_pair_.ClampTyped();
            return true;
        }
        if (header->hwndFrom == high_pair_.edit().hwnd()) {
            high_pair_.ClampTyped();
            return true;
        }
    }
    if (header->code == CQVColorPickerCtrl::kNotifyColorChanged) {
        if (header->hwndFrom == in_picker_.hwnd()) {
            OnColorPicked(in_picker_, in_color_);
            return true;
        }
        if (header->hwndFrom == out_picker_.hwnd()) {
            OnColorPicked(out_picker_, out_color_);
            return true;
        }
    }
    return CQVProcessingDialog::OnNotify(wp, lp, result);
}

void CQVIntensityDetectDialog::OnChannelBoxToggled(int index)
{
    // The bit follows the box's present state instead of being flipped, so mask and box cannot
    // drift apart. With 0x1 set, checking the box of 0x100 gives 0x101.
    if (IsDlgButtonChecked(hwnd(), kChannelBoxIds[index]) == BST_CHECKED)
        channel_ |= kChannelBits[index];
    else
        channel_ &= ~kChannelBits[index];
    RequestRefresh();
}

void CQVIntensityDetectDialog::OnChannelModeChosen()
{
    HWND list = GetDlgItem(kChannelListId);
    const LRESULT index = qvp::SendMessage(list, CB_GETCURSEL, 0, 0);
    // With no entry selected the list answers CB_ERR, which is negative; the mode then stays as it
    // was.
    if (index < 0)
        return;
    const auto data = static_cast<int32_t>(qvp::SendMessage(list, CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
    if (data == kItemColor) {
        // Coming from whole intensity the mask is 0 and is rebuilt from the boxes. If colour mode
        // was already on, setting the same bits again changes nothing.
        for (int i = 0; i < 3; ++i)
            if (IsDlgButtonChecked(hwnd(), kChannelBoxIds[i]) == BST_CHECKED)
                channel_ |= kChannelBits[i];
        EnableColorControls(true);
    } else {
        // Only the mask is cleared. The boxes keep their checks while disabled, and the branch
        // above reads them when the user switches back.
        channel_ = 0;
        EnableColorControls(false);
    }
    RequestRefresh();
}

// The reference is the member belonging to the reporting picker, in_color_ or out_color_. A report
// of the colour already held is dropped, which spares a needless refresh.
void CQVIntensityDetectDialog::OnColorPicked(const CQVColorPickerCtrl& picker, QVCOLORREF& color)
{
    const QVCOLORREF picked = picker.GetColor();
    if (setting_up_pickers_ || picked == color)
        return;
    color = picked;
    RequestRefresh();
}

}  // namespace qvdlg
