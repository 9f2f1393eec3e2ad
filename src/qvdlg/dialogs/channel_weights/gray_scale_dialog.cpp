/*
 * Drives a grey-scale conversion from three weights that one two-thumb slider sets. ReadRecord
 * stores the checked weights, the zoom and the flags, and must run before OnInitDialog, which
 * builds the slider from them. Moved thumbs reach OnNotify, which lets the shared slider part
 * update the weights and asks for a refresh; ApplyOperation and WriteRecord then read the same
 * weights.
 */
#include "qvdlg/dialogs/channel_weights/gray_scale_dialog.h"

#include <cstring>

#include "platform/controls/commctrl.h"
#include "platform/dialog/dialog_defs.h"
#include "platform/dialog/dialog_manager.h"
#include "platform/framework/data_exchange.h"
#include "qvdlg/dialogs/channel_weights/channel_weight_ids.h"
#include "qvdlg/framework/frame_texts.h"
#include "qvdlg/resources/channel_weight_resources.h"

namespace qvdlg {

using namespace qvp;
using namespace channel_weight_ids::gray_scale;

CQVGrayScaleDialog::CQVGrayScaleDialog(UINT template_id, fw::WindowObject* parent, QvBitmap* host_bitmap,
                                       int32_t help_id)
    : CQVProcessingDialog(template_id, parent, host_bitmap, help_id), colors_(kValueIds)
{
    InitCommonControls();  // the template holds a track bar
    SetTemplate(&kGrayScaleTemplate);
    before_label_id_ = kBeforeLabelId;
    after_label_id_ = kAfterLabelId;
}

// ---- Record ------------------------------------------------------------------------------

int32_t CQVGrayScaleDialog::ReadRecord(const void* record)
{
    QvGrayScaleParams r;
    std::memcpy(&r, record, sizeof r);  // the host's record need not be aligned
    colors_.set_weights(GrayScaleWeightsFromRecord({r.red, r.green, r.blue}));
    set_zoom_choice(r.zoom);
    record_flags_ = r.flags;
    return 1;
}

int32_t CQVGrayScaleDialog::WriteRecord(void* record)
{
    auto* bytes = static_cast<unsigned char*>(record);
    const auto put = [bytes](size_t offset, int32_t v) { std::memcpy(bytes + offset, &v, sizeof v); };
    // Just the zoom and the three weights go back, each at its own offset; the record's flags are
    // not touched.
    put(offsetof(QvGrayScaleParams, zoom), zoom_choice());
    put(offsetof(QvGrayScaleParams, red), weights()[0]);
    put(offsetof(QvGrayScaleParams, green), weights()[1]);
    put(offsetof(QvGrayScaleParams, blue), weights()[2]);
    return processing_result();
}

// ---- Initialisation ---------------------------------------------------------------------

void CQVGrayScaleDialog::DoDataExchange(fw::DataExchange& dx)
{
    // The slider object must be bound to its control before OnInitDialog calls Setup on it.
    fw::ExchangeControl(dx, kSliderId, colors_.slider());
    fw::ExchangeControl(dx, IDOK, ok_);
    fw::ExchangeControl(dx, IDCANCEL, cancel_);
}

bool CQVGrayScaleDialog::OnInitDialog()
{
    CQVProcessingDialog::OnInitDialog();
    // When the base initialisation has ended the dialog there is nothing left to set up, so the
    // slider and the layout are skipped.
    if (!hwnd() || IsDialogEnded(hwnd()))
        return true;
    colors_.Setup(hwnd());
    SetupFlags(record_flags_);
    FinishLayout();
    return true;
}

void CQVGrayScaleDialog::LoadTexts()
{
    SetFrameTexts(hwnd(), kTitleString, kBeforeLabelId, kAfterLabelId);
    SetKernelText(hwnd(), kGroupId, kGroupString);
    for (int i = 0; i < 3; ++i)
        SetKernelText(hwnd(), kLabelIds[i], kLabelStrings[i]);
}

// ---- Operation -----------------------------------------------------------------------------

int32_t CQVGrayScaleDialog::ApplyOperation(BitmapHolder& bitmap)
{
    return qvip_gray_scale(bitmap.Record(), weights()[0], weights()[1], weights()[2]);
}

bool CQVGrayScaleDialog::OnNotify(WPARAM wp, LPARAM lp, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lp);
    if (header && header->hwndFrom == colors_.slider().hwnd() &&
        header->code == CQVMultiThumbSlider::kNotifyThumbMoved) {
        // The refresh depends on the rounded weights: a drag from 333.1 to 333.4 leaves red at 333
        // and requests nothing. The notification counts as handled either way and does not reach
        // the base.
        if (colors_.ThumbsMoved(hwnd()))
            RequestRefresh();
        return true;
    }
    return CQVProcessingDialog::OnNotify(wp, lp, result);
}

}  // namespace qvdlg
