/*
 * Edits a 3x3 matrix of percentages that says how much of the red, green and blue inputs goes into
 * each output channel. ReadRecord turns the host's factors into percent_, OnInitDialog puts those
 * values into the nine combos, and OnNotify copies each user change back. Both ApplyOperation and
 * WriteRecord get their factors from percent_ through WeightsOf, so the image operation and the
 * returned record agree. OnInitDialog reads percent_ and record_flags_, so ReadRecord has to run
 * before it.
 */
#include "qvdlg/dialogs/channel_weights/balance_colors_dialog.h"

#include <cstring>

#include "platform/core/input.h"
#include "platform/core/window_api.h"
#include "platform/dialog/dialog_defs.h"
#include "platform/dialog/dialog_manager.h"
#include "platform/framework/data_exchange.h"
#include "qvdlg/dialogs/channel_weights/weight_rules.h"
#include "qvdlg/framework/frame_texts.h"
#include "qvdlg/framework/kernel_texts.h"
#include "qvdlg/resources/channel_weight_resources.h"

namespace qvdlg {

using namespace qvp;
using namespace channel_weight_ids::balance;

namespace {

// Indexed by output channel in the same order as the rows of percent_; changing the order here
// alone would write weights into the wrong record fields.
constexpr size_t kWeightOffsets[3] = {offsetof(QvBalanceColorsParams, red), offsetof(QvBalanceColorsParams, green),
                                      offsetof(QvBalanceColorsParams, blue)};

}  // namespace

CQVBalanceColorsDialog::CQVBalanceColorsDialog(UINT template_id, fw::WindowObject* parent, QvBitmap* host_bitmap,
                                               int32_t help_id)
    : CQVProcessingDialog(template_id, parent, host_bitmap, help_id)
{
    SetTemplate(&kBalanceColorsTemplate);
    before_label_id_ = kBeforeLabelId;
    after_label_id_ = kAfterLabelId;
}

// ---- Record ------------------------------------------------------------------------------

int32_t CQVBalanceColorsDialog::ReadRecord(const void* record)
{
    QvBalanceColorsParams r;
    std::memcpy(&r, record, sizeof r);  // the host's record need not be aligned
    // The first index of percent_ is the output channel and the second the input: percent_[0][2]
    // is the share of blue in the red output.
    const QvWeights* in[3] = {&r.red, &r.green, &r.blue};
    for (int out = 0; out < 3; ++out) {  // the weight records' size fields are not read
        percent_[out][0] = PercentageFromFactor(in[out]->red);
        percent_[out][1] = PercentageFromFactor(in[out]->green);
        percent_[out][2] = PercentageFromFactor(in[out]->blue);
    }
    set_zoom_choice(r.zoom);
    record_flags_ = r.flags;
    return 1;
}

// Scales one row back to factors, so percentages 50, 25 and 25 give 0.5, 0.25 and 0.25. The row is
// not normalised to a sum of 100.
QvChannelWeights CQVBalanceColorsDialog::WeightsOf(int out) const
{
    return QvChannelWeights{QV_CHANNEL_WEIGHTS_SIZE, percent_[out][0] * 0.01, percent_[out][1] * 0.01,
                            percent_[out][2] * 0.01};
}

// Only the zoom and the three weight records are written; the flags in the host's record stay as
// they were. Copying bytes at offsets avoids a typed access to a record that may be unaligned.
int32_t CQVBalanceColorsDialog::WriteRecord(void* record)
{
    auto* bytes = static_cast<unsigned char*>(record);
    const int32_t zoom = zoom_choice();
    std::memcpy(bytes + offsetof(QvBalanceColorsParams, zoom), &zoom, sizeof zoom);
    for (int out = 0; out < 3; ++out) {
        const QvChannelWeights w = WeightsOf(out);
        // The copy puts a QvChannelWeights over a QvWeights field, so a size difference would
        // leave part of the field stale or overrun the next one.
        static_assert(sizeof w == sizeof(QvWeights));
        std::memcpy(bytes + kWeightOffsets[out], &w, sizeof w);
    }
    return processing_result();
}

// ---- Initialisation ---------------------------------------------------------------------

void CQVBalanceColorsDialog::DoDataExchange(fw::DataExchange& dx)
{
    for (int out = 0; out < 3; ++out)
        for (int in = 0; in < 3; ++in)
            fw::ExchangeControl(dx, kComboIds[out][in], combos_[out][in]);
    fw::ExchangeControl(dx, IDOK, ok_);
    fw::ExchangeControl(dx, IDCANCEL, cancel_);
}

bool CQVBalanceColorsDialog::OnInitDialog()
{
    CQVProcessingDialog::OnInitDialog();
    // The base initialisation can leave the window gone or the dialog ended, and then the combos
    // must not be touched.
    if (!hwnd() || IsDialogEnded(hwnd()))
        return true;
    initialising_ = true;  // the first refresh follows the showing
    for (int out = 0; out < 3; ++out)
        for (int in = 0; in < 3; ++in)
            combos_[out][in].SetValue(WholePercentage(percent_[out][in]));  // a change reports the whole number
    initialising_ = false;
    SetupFlags(record_flags_);
    FinishLayout();
    qvp::SetFocus(combos_[0][0].edit().hwnd());  // the combos were placeholders when the focus was given
    // False tells the dialog manager to keep the focus set here instead of applying its default.
    return false;
}

void CQVBalanceColorsDialog::LoadTexts()
{
    SetFrameTexts(hwnd(), kTitleString, kBeforeLabelId, kAfterLabelId);
    const auto set = [this](int id, int number) { SetKernelText(hwnd(), id, number); };
    for (int out = 0; out < 3; ++out) {
        set(kGroupIds[out], kGroupStrings[out]);
        // The label strings depend on the input only, so the three groups repeat the same three
        // labels.
        for (int in = 0; in < 3; ++in)
            set(kLabelIds[out][in], kLabelStrings[in]);
    }
}

// ---- Operation -----------------------------------------------------------------------------

int32_t CQVBalanceColorsDialog::ApplyOperation(BitmapHolder& bitmap)
{
    const QvChannelWeights red = WeightsOf(0), green = WeightsOf(1), blue = WeightsOf(2);
    return qvip_balance_colors(bitmap.Record(), &red, &green, &blue);
}

// ---- Value combos ------------------------------------------------------------------------

bool CQVBalanceColorsDialog::OnNotify(WPARAM wp, LPARAM lp, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lp);
    // The sender is found by window handle among the nine combos; a value change from any other
    // control falls through to the base class.
    if (header && header->code == CQVValueCombo::kNotifyValueChanged)
        for (int out = 0; out < 3; ++out)
            for (int in = 0; in < 3; ++in)
                if (header->hwndFrom == combos_[out][in].hwnd()) {
                    // Stored even while initialising, and before the refresh is requested, because
                    // ApplyOperation reads percent_ and not the combos.
                    percent_[out][in] = combos_[out][in].GetValue();
                    if (!initialising_)
                        RequestRefresh();
                    return true;
                }
    return CQVProcessingDialog::OnNotify(wp, lp, result);
}

}  // namespace qvdlg
