// CQVWindowLevelDialog: the Window Level dialog. One large viewer shows the host's 12- or
// 16-bit grey image through the window-level table; below it the carve mode and factor, the
// start and end colours, the window as centre and width (editable in the linear mode only),
// the range choice and a two-thumb slider for the low and high levels.
//
// Every change of a setting refills the host's table (also when the dialog ends with
// Cancel) and reprocesses the full-size view: a copy of the host's bitmap, then the table
// attached to the copy, both with the status callback installed. The callback shows the
// progress and pumps the dialog's messages, so every handler can run inside a step; they
// only store settings, fill the table and ask for a restart, and the step then stops and
// posts a new one. OK and Cancel pressed during a step are remembered and posted again once
// it has stopped; no new step starts while one is remembered. The zoom buttons act only
// when no step runs. A right drag in the viewer changes the centre (up and down) and the
// width (left and right).
//
// The record's window is normalised when it is taken in; the other fields are written only
// by the hand-back after OK. The dialog derives from the base dialog (help, font), not from
// the processing dialog: it has no Before and After viewers.
#pragma once

#include <cstdint>

#include "platform/controls/combobox/combo_box_object.h"
#include "platform/framework/control_objects.h"
#include "qvdlg/color/color_picker_ctrl.h"
#include "qvdlg/controls/qv_status_bar.h"
#include "qvdlg/controls/qv_tool_bar.h"
#include "qvdlg/controls/value/edit_ctrl.h"
#include "qvdlg/controls/value/value_combo.h"
#include "qvdlg/framework/base_dialog.h"
#include "qvdlg/framework/bitmap_holder.h"
#include "qvdlg/windowlevel/level_slider.h"
#include "qvdlg/windowlevel/window_level_model.h"
#include "qvdlg/windowlevel/window_level_viewer.h"
#include "qvtoolkit/qvkernel.h"

namespace qvdlg {

class CQVWindowLevelDialog : public CQVBaseDialog {
public:
    // The export's frame constructs it as every processing dialog; the bitmap comes from the
    // record instead.
    CQVWindowLevelDialog(qvp::UINT template_id, qvp::fw::WindowObject* parent, QvBitmap* unused, int32_t help_id);
    ~CQVWindowLevelDialog() override;

    // Takes in the record (normalising its levels and high bit in place): 1 or -13.
    int32_t ReadRecord(const void* record) override;
    // After OK: the settings into the record; answers the last processing result.
    int32_t WriteRecord(void* record) override;
    void LoadTexts() override;
    // The table attached to `bitmap` for display: the library's code, 1 for success.
    int32_t ApplyOperation(BitmapHolder& bitmap);
    bool PreTranslateMessage(qvp::MSG& msg) override;

    // ---- State, for tests and measurements ----
    const WindowLevelModel& model() const { return model_; }
    bool computing() const { return progress_ != 100; }
    int zoom_choice() const { return zoom_choice_; }
    int steps_done() const { return steps_done_; }
    bool toolbar_shown() const { return toolbar_shown_; }
    CQVWindowLevelDlgViewerCtrl& viewer() { return viewer_; }
    CQVLevelSlider& slider() { return slider_; }
    CQVToolBar& toolbar() { return toolbar_; }
    CQVStatusBar& status_bar() { return status_; }

protected:
    void DoDataExchange(qvp::fw::DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    qvp::LRESULT WindowProc(qvp::UINT msg, qvp::WPARAM wp, qvp::LPARAM lp) override;
    bool OnCommand(qvp::WPARAM wp, qvp::LPARAM lp) override;
    bool OnNotify(qvp::WPARAM wp, qvp::LPARAM lp, qvp::LRESULT* result) override;
    void OnShowWindow(bool show, qvp::UINT status) override;
    void OnDestroy() override;

private:
    // Set-up.
    void CreateStatusBar();
    void CreateViewer();
    void CreateToolbar();
    void FillLists();
    void ApplyFlags();
    void FitToContent();
    // Reprocessing.
    void Reprocess();
    bool CopyHost(BitmapHolder& copy);
    int32_t AttachWithStatus(BitmapHolder& copy);
    void InstallStatus(bool second);
    void RestoreStatus();
    static int32_t StatusCallback(int32_t percent, void* user);
    int32_t OnStatus(int32_t percent);
    void SetStatusText(int string_number);
    void SetProgress(int percent);
    // Settings.
    void SettingChanged();  // refill, repaint the slider, reprocess
    void OnCarveModeChanged();
    void OnRangeChanged();
    void OnColorChanged(int id, QVCOLORREF color);
    void OnFactorChanged(int32_t factor);
    void SetFactorComboForMode();
    void OnCentreTyped();
    void OnWidthTyped();
    void OnBoxLostFocus(int id);
    void OnSliderMoved();
    void OnViewerNotify(unsigned code, intptr_t value, const void* data);
    void MoveThumbsToLevels();
    void ShowLevels();
    void ShowCentreWidth();
    void EnableWindowBoxes();
    // Zoom.
    void ActualSize(bool from_button);
    void Fit(bool from_button);
    void SetZoomChecks(bool actual);
    bool OnToolTip(qvp::NMHDR* hdr);

    WindowLevelModel model_;
    CQVWindowLevelDlgViewerCtrl viewer_;
    CQVToolBar toolbar_;
    CQVStatusBar status_;
    CQVLevelSlider slider_{wl_slider_construction_style()};
    CQVValueCombo factor_{0, 1000, 0};
    CQVEditCtrl centre_, width_;
    CQVColorPickerCtrl start_color_, end_color_;
    qvp::fw::ComboBoxObject mode_list_, range_list_;
    BitmapHolder working_;       // the copy the viewer shows
    QvBitmap* host_ = nullptr;   // the host's bitmap when the record uses it; never freed here
    bool full_view_ = true;      // viewer, status bar and reprocessing in use
    int progress_ = 100;
    bool restart_ = false;
    int deferred_command_ = 0;   // IDOK or IDCANCEL pressed during a step
    bool shown_ = false;
    bool toolbar_shown_ = false;
    int zoom_choice_ = 0;
    qvp::POINT saved_scroll_{0, 0};
    int32_t processing_result_ = 1;
    bool boxes_live_ = true;     // the boxes' change handling (off while the dialog writes them)
    bool slider_sets_boxes_ = true;  // a slider move rewrites C, W and the boxes (mode 0x10)
    int steps_done_ = 0;
    QvStatusCallback old_status_ = nullptr;
    void* old_status_data_ = nullptr;

    static constexpr qvp::DWORD wl_slider_construction_style() { return 43; }
};

}  // namespace qvdlg
