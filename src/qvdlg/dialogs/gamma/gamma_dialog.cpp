/*
 * Lets the user set a gamma value for each of red, green and blue, alone or linked, and applies
 * them to the preview and, on OK, to the host's image. Values come in through ReadRecord, are
 * shown in three combos and swatches, and return through WriteRecord. A combo's notification
 * reaches OnGammaChanged, which updates gamma_ and requests a preview. Since gamma_ holds the
 * values in effect, code that rewrites the combos silences them first.
 */
#include "qvdlg/dialogs/gamma/gamma_dialog.h"

#include <cstring>

#include "platform/controls/basic/control_defs.h"
#include "platform/core/input.h"
#include "platform/core/window_api.h"
#include "platform/dialog/dialog_defs.h"
#include "platform/dialog/dialog_manager.h"
#include "platform/framework/data_exchange.h"
#include "qvdlg/dialogs/gamma/gamma_procedure.h"
#include "qvdlg/framework/frame_texts.h"
#include "qvdlg/framework/kernel_texts.h"
#include "qvdlg/resources/gamma_resources.h"

namespace qvdlg {

using namespace qvp;
using namespace gamma_ids;

namespace {

// Pure and half-intensity colour of each channel (0x00BBGGRR), red, green, blue.
constexpr QVCOLORREF kPure[3] = {0x0000FF, 0x00FF00, 0xFF0000};
constexpr QVCOLORREF kHalf[3] = {0x000080, 0x008000, 0x800000};

}  // namespace

CQVGammaDialog::CQVGammaDialog(UINT template_id, fw::WindowObject* parent, QvBitmap* host_bitmap, int32_t help_id)
    : CQVProcessingDialog(template_id, parent, host_bitmap, help_id)
{
    SetTemplate(&kGammaTemplate);
    before_label_id_ = kBeforeLabelId;
    after_label_id_ = kAfterLabelId;
}

// ---- Record ------------------------------------------------------------------------------

int32_t CQVGammaDialog::ReadRecord(const void* record)
{
    QvGammaParams r;
    std::memcpy(&r, record, sizeof r);  // the host's record need not be aligned
    const int32_t in[3] = {r.red, r.green, r.blue};
    // Each channel is checked on its own: one value out of range becomes the default without
    // affecting the other two.
    for (int i = 0; i < 3; ++i)
        gamma_[i] = InRange(in[i]) ? in[i] : kDefault;
    linked_ = r.all_channels != 0;
    set_zoom_choice(r.zoom);
    record_flags_ = r.flags;
    return 1;
}

int32_t CQVGammaDialog::WriteRecord(void* record)
{
    auto* bytes = static_cast<unsigned char*>(record);
    const auto put = [bytes](size_t offset, int32_t v) { std::memcpy(bytes + offset, &v, sizeof v); };
    put(offsetof(QvGammaParams, zoom), zoom_choice());
    put(offsetof(QvGammaParams, red), gamma_[0]);
    put(offsetof(QvGammaParams, green), gamma_[1]);
    put(offsetof(QvGammaParams, blue), gamma_[2]);
    put(offsetof(QvGammaParams, all_channels), linked_);
    return processing_result_;
}

// ---- Initialisation ---------------------------------------------------------------------

void CQVGammaDialog::DoDataExchange(fw::DataExchange& dx)
{
    fw::ExchangeCheck(dx, kCheckId, linked_);
    for (int i = 0; i < 3; ++i) {
        fw::ExchangeControl(dx, kComboIds[i], combos_[i]);
        fw::ExchangeControl(dx, kSwatchIds[i], swatches_[i]);
    }
    fw::ExchangeControl(dx, IDOK, ok_);
    fw::ExchangeControl(dx, IDCANCEL, cancel_);
}

bool CQVGammaDialog::OnInitDialog()
{
    CQVProcessingDialog::OnInitDialog();
    // The base initialisation may have ended the dialog, and then there is nothing left to set up.
    if (!hwnd() || IsDialogEnded(hwnd()))
        return true;
    ProcessingFlagBits bits;
    bits.live_preview = kFlagLivePreview;
    bits.send_preview = kFlagSendPreview;
    bits.send_original = kFlagSendOriginal;
    SetupFlags(record_flags_, bits);
    if (record_flags_ & kFlagLinked)
        LinkForGood();
    if (const QvBitmap* host = host_bitmap(); host && (host->order == QV_ORDER_GRAY || host->bits_per_pixel == 12)) {
        // The red value stands for all three, so 120, 90, 100 becomes 120, 120, 120. Linking
        // afterwards keeps them equal, as each change then adds the same difference to all.
        gamma_[1] = gamma_[2] = gamma_[0];  // one value for the one grey channel
        ShowGammasSilently();
        LinkForGood();
    }
    for (CQVValueCombo& c : combos_)
        c.SetFlags(CQVValueCombo::kFlagNotifyOnRelease);
    for (int i = 0; i < 3; ++i)
        swatches_[i].Build(kPure[i], kHalf[i]);
    initialising_ = true;  // the first refresh follows the showing
    // gamma_ already holds the value being shown, so a linked change works out a difference of 0
    // and cannot shift the other channels.
    for (int i = 0; i < 3; ++i)
        combos_[i].SetValue(gamma_[i]);  // a change runs OnGammaChanged like the user's would
    initialising_ = false;
    // Done for all three explicitly, because a combo that already showed its value may have
    // reported no change.
    for (int i = 0; i < 3; ++i)
        swatches_[i].SetGamma(gamma_[i]);
    FinishLayout();
    qvp::SetFocus(combos_[0].edit().hwnd());  // the combos were placeholders when the focus was given
    // False tells the dialog manager that the focus has been set here and must not be moved to the
    // default control.
    return false;
}

// The box is checked as well as hidden, since OnGammaChanged reads the linked state from it each
// time. Setting linked_ alone would be undone by the first change.
void CQVGammaDialog::LinkForGood()
{
    linked_ = 1;
    CheckDlgButton(hwnd(), kCheckId, BST_CHECKED);
    if (HWND box = GetDlgItem(kCheckId))
        qvp::ShowWindow(box, SW_HIDE);
}

void CQVGammaDialog::LoadTexts()
{
    SetFrameTexts(hwnd(), kTitleString, kBeforeLabelId, kAfterLabelId);
    const auto set = [this](int id, int number) { SetKernelText(hwnd(), id, number); };
    for (int i = 0; i < 3; ++i)
        set(kLabelIds[i], kLabelStrings[i]);
    set(kCheckId, kCheckString);
}

// ---- Operation -----------------------------------------------------------------------------

int32_t CQVGammaDialog::ApplyOperation(BitmapHolder& bitmap)
{
    return ApplyGammaProcedure(bitmap.Record(), gamma_[0], gamma_[1], gamma_[2]);
}

void CQVGammaDialog::OnOK()
{
    if (!OkGate())
        return;  // posted again once the running preview has stopped
    QvBitmap* host = const_cast<QvBitmap*>(host_bitmap());
    if ((record_flags_ & ProcessingFlagBits{}.apply) && host) {
        // The procedure may replace the image (a new depth, a new palette): the wrapper's
        // record goes back into the host's record either way.
        BitmapHolder wrapper;
        // Counts as failed until the procedure succeeds, so a TakeOver that fails is reported as 0
        // too. Without the apply flag this block is skipped and the result is not touched.
        processing_result_ = 0;
        if (wrapper.TakeOver(host, nullptr)) {
            const int32_t rc = ApplyGammaProcedure(wrapper.Record(), gamma_[0], gamma_[1], gamma_[2]);
            wrapper.HandBack(host);
            processing_result_ = rc == QV_SUCCESS ? 1 : 0;
        }
    }
    OkEnd();
}

// ---- Value combos ------------------------------------------------------------------------

int CQVGammaDialog::ChannelOfCombo(HWND combo) const
{
    // The answer is the index into gamma_, combos_ and swatches_ alike, or -1 for a window that is
    // none of the combos.
    for (int i = 0; i < 3; ++i)
        if (combos_[i].hwnd() == combo)
            return i;
    return -1;
}

bool CQVGammaDialog::OnNotify(WPARAM wp, LPARAM lp, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lp);
    const int channel = header ? ChannelOfCombo(header->hwndFrom) : -1;
    // Notifications from other controls belong to the base class. Those of the three combos end
    // here, whatever their code.
    if (channel < 0)
        return CQVProcessingDialog::OnNotify(wp, lp, result);
    if (header->code == CQVValueCombo::kNotifyValueChanged)
        OnGammaChanged(channel);
    else if (header->code == CQVValueCombo::kNotifyEditFinished && combos_[channel].GetValue() != gamma_[channel])
        ShowGammasSilently();  // a refused linked number gives way to the gamma in effect
    return true;
}

// Unlinked, only the one channel takes the new value. Linked, all three move by the same
// difference and so keep their distances: with 100, 120, 90 and the first set to 110, d is 10 and
// the result 110, 130, 100, provided all are in range.
void CQVGammaDialog::OnGammaChanged(int channel)
{
    linked_ = IsDlgButtonChecked(hwnd(), kCheckId) == BST_CHECKED ? 1 : 0;
    const int32_t v = combos_[channel].GetValue();
    if (!linked_) {
        gamma_[channel] = v;
        swatches_[channel].SetGamma(v);
        Refresh();
        return;
    }
    const int32_t d = v - gamma_[channel];
    // All three sums are tested before the first is stored, so a refusal leaves no channel half
    // moved. The combo goes on showing the refused number until its editing is finished, when
    // OnNotify restores it.
    for (int32_t g : gamma_)
        if (!InRange(g + d))
            return;  // a linked change that would push a channel past its limits changes nothing
    for (int i = 0; i < 3; ++i) {
        gamma_[i] += d;
        swatches_[i].SetGamma(gamma_[i]);
    }
    ShowGammasSilently(channel);  // the box typed into shows v already; rewriting it would move the caret
    Refresh();
}

// Holds back the requests that setting the combos during initialisation would cause.
void CQVGammaDialog::Refresh()
{
    if (!initialising_)
        RequestRefresh();
}

// Writes gamma_ back into the combos, leaving out the one with index except. All three are
// silenced before the first is written, as otherwise a rewritten value would come back through
// OnNotify as a change by the user.
void CQVGammaDialog::ShowGammasSilently(int except)
{
    for (CQVValueCombo& c : combos_)
        c.SetFlags(c.GetFlags() | CQVValueCombo::kFlagSilent);
    for (int i = 0; i < 3; ++i)
        if (i != except)
            combos_[i].SetValue(gamma_[i]);
    // Clears just the silent bit, so the notify-on-release flag set at initialisation survives.
    for (CQVValueCombo& c : combos_)
        c.SetFlags(c.GetFlags() & ~CQVValueCombo::kFlagSilent);
}

}  // namespace qvdlg
