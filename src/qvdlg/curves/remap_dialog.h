// CQVRemapDialog: the Remap Intensity and Remap Hue dialogs (members in remap_members.h).
// The user shapes one remapping curve per channel in the curve editor - master, red, green,
// blue for intensity; hue, saturation, value for hue - in one of four modes; the dialog keeps
// a curve record and a lookup table of L entries per channel (L from the host's bitmap) and
// rebuilds the selected channel's table and the After preview at every change. The intensity
// preview applies the selected channel's table only; the hue preview all three under the
// mask (entries mask low <= i < mask high).
//
// On OK with record flag bit 0 the host's bitmap is remapped the same way and the table
// fields are left alone; without it WriteRecord hands the tables (Remap Hue: and the mask)
// to the host in fixed global memory blocks of L x 4 bytes that the host owns, with L.
// A block that cannot be had frees the others and answers -1.
//
// Sections of remap_dialog.cpp: construction and record; initialisation and texts; the
// operation and OK; channel, mode and factor; the editor's notifications; flips and resets;
// Load and Save; the mask.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/controls/combobox/combo_box_object.h"
#include "qvdlg/controls/qv_bitmap_button.h"
#include "qvdlg/controls/qv_image_combo_box.h"
#include "qvdlg/controls/qv_multi_thumb_slider.h"
#include "qvdlg/controls/value/value_combo.h"
#include "qvdlg/curves/curve_editor.h"
#include "qvdlg/curves/remap_curve.h"
#include "qvdlg/curves/remap_members.h"
#include "qvdlg/framework/processing_dialog.h"

namespace qvdlg {

class CQVRemapDialog : public CQVProcessingDialog {
public:
    static constexpr int kMaxChannels = 4;

    // `template_id`: 10900 (intensity) or 10800 (hue).
    CQVRemapDialog(qvp::UINT template_id, qvp::fw::WindowObject* parent, QvBitmap* host_bitmap, int32_t help_id);

    int32_t ReadRecord(const void* record) override;
    int32_t WriteRecord(void* record) override;
    void LoadTexts() override;
    int32_t ApplyOperation(BitmapHolder& bitmap) override;

    // ---- State, for tests and the demo ----
    const RemapMember& member() const { return member_; }
    uint32_t table_length() const { return length_; }
    int channel() const { return channel_; }
    int32_t current_mode() const { return mode_; }
    const RemapCurve& curve(int channel) const { return curves_[static_cast<size_t>(channel)]; }
    const std::vector<uint32_t>& table(int channel) const { return tables_[static_cast<size_t>(channel)]; }
    const std::vector<uint32_t>& mask_table() const { return mask_table_; }
    int32_t mask_low() const { return mask_low_; }
    int32_t mask_high() const { return mask_high_; }
    CQVCurveEditor& editor() { return editor_; }

    // Sets the mask range and rebuilds the mask table (the mask slider's moves arrive here).
    void SetMask(int32_t low, int32_t high);

protected:
    void DoDataExchange(qvp::fw::DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(qvp::WPARAM wp, qvp::LPARAM lp) override;
    bool OnNotify(qvp::WPARAM wp, qvp::LPARAM lp, qvp::LRESULT* result) override;

private:
    // Handlers run nested (the editor notifies inside a click's handling, and the factor
    // combo inside a mode change): each asks for the preview through WantRefresh, and the
    // outermost handler asks the base once as it returns, so one change computes one preview.
    class RefreshBatch {
    public:
        explicit RefreshBatch(CQVRemapDialog& d) : d_(d) { ++d_.batch_depth_; }
        ~RefreshBatch();
        RefreshBatch(const RefreshBatch&) = delete;
        RefreshBatch& operator=(const RefreshBatch&) = delete;

    private:
        CQVRemapDialog& d_;
    };
    void WantRefresh();

    int32_t Remap(QvBitmap* bitmap) const;
    bool AllocateTables();
    void BuildTable(int channel);
    void BuildMaskTable();
    void TakeEditorPoints(int channel);
    void ShowRecord(int channel);        // the editor gets the record's curve; the controls its mode
    void SetControlsForMode(int32_t mode);
    void EnableFlips(bool on);
    void EnableResets(bool reset, bool reset_all);
    void OnChannelSelected();
    void OnModeSelected();
    void OnFactorChanged(int32_t value);
    void OnCurveChanged();
    void OnReadout();
    void OnFlip(int kind);
    void OnReset();
    void OnResetAll();
    void OnLoad();
    void OnSave();
    void OnMaskMoved();
    std::string ChoosePath(bool open);

    const RemapMember& member_;
    QvBitmap* host_ = nullptr;  // the host's bitmap when it holds an image; never freed here
    uint32_t length_ = 256;
    int channel_ = 0;
    int32_t mode_ = 1;  // the current curve mode
    std::array<RemapCurve, kMaxChannels> curves_;
    std::array<std::vector<uint32_t>, kMaxChannels> tables_;
    std::vector<uint32_t> mask_table_;
    bool tables_ready_ = false;
    int32_t mask_low_ = 0, mask_high_ = 255;
    std::string path_;
    uint32_t record_flags_ = 0;
    int32_t processing_result_ = 1;
    int batch_depth_ = 0;
    bool refresh_wanted_ = false;

    CQVCurveEditor editor_;
    CQVValueCombo factor_{-100, 100, 1};
    CQVBitmapButton flip_both_, flip_vertical_, flip_horizontal_;
    CQVImageComboBox modes_;
    qvp::fw::ComboBoxObject channels_;
    CQVMultiThumbSlider mask_{CQVMultiThumbSlider::kConstructionStyle};  // Remap Hue only
};

}  // namespace qvdlg
