// CQVHalftoneDialog: the Halftone dialog. A type (0 .. 6 screens; 7, patterns, only with an
// image set), an angle in hundredths of a degree (a track bar beside a box in whole
// degrees) for the rotated screens, and a dimension 2 .. 100 (a value combo) for the cell
// or pattern size. Which of angle and dimension apply follows the type.
//
// List mode (the record names an image set with entries): the Available list shows the
// set's names, a small viewer the image chosen there, and the Selected list the images the
// pattern type uses, in order (HalftoneSelection keeps their indices and the bitmap list in
// step). Add puts the chosen image before or after the Selected list's selection (the
// split button's menu 7122 chooses the side); OK waits, once anything has changed, for
// dimension^2 + 1 entries with type 7. On OK with type 7 the selection's bitmaps go to the
// host's output bitmap list in Selected-list order. The image set's bitmaps are never freed
// nor changed; an entry whose bitmap is not allocated is neither shown nor added, and a
// selected index outside the set is dropped.
//
// Record read-in: dimension outside 2 .. 100 reads as 2, angle outside -36000 .. 36000 as
// -36000, type outside 0 .. 7 as 0; type 7 without list mode becomes 0.
#pragma once

#include <cstdint>

#include "platform/framework/control_objects.h"
#include "platform/controls/listbox/list_box_object.h"
#include "platform/menu/menu_defs.h"
#include "qvdlg/controls/image_viewer.h"
#include "qvdlg/controls/qv_bitmap_button.h"
#include "qvdlg/controls/value/value_combo.h"
#include "qvdlg/dialogs/halftone/halftone_ids.h"
#include "qvdlg/dialogs/halftone/halftone_image_set.h"
#include "qvdlg/dialogs/halftone/halftone_selection.h"
#include "qvdlg/framework/processing_dialog.h"
#include "qvdlg/framework/slider_edit_pair.h"

namespace qvdlg {

class CQVHalftoneDialog : public CQVProcessingDialog {
public:
    CQVHalftoneDialog(qvp::UINT template_id, qvp::fw::WindowObject* parent, QvBitmap* host_bitmap, int32_t help_id);
    ~CQVHalftoneDialog() override;

    int32_t ReadRecord(const void* record) override;
    int32_t WriteRecord(void* record) override;
    void LoadTexts() override;
    int32_t ApplyOperation(BitmapHolder& bitmap) override;

    int32_t type() const { return type_; }
    int32_t angle() const { return angle_; }
    int32_t dimension() const { return dimension_; }
    bool list_mode() const { return list_mode_; }
    int insertion_side() const { return side_; }
    const HalftoneSelection& selection() const { return selection_; }
    const CQVImageViewer& available_viewer() const { return viewer_; }

protected:
    void DoDataExchange(qvp::fw::DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool OnCommand(qvp::WPARAM wp, qvp::LPARAM lp) override;
    bool OnNotify(qvp::WPARAM wp, qvp::LPARAM lp, qvp::LRESULT* result) override;
    void OnHScroll(qvp::UINT code, qvp::UINT pos, qvp::HWND bar) override;

private:
    void FillTypeList();
    void EnableForType();
    void EnableListControls();
    void UpdateHint();
    void UpdateOk();
    void HideListArea();
    void SetUpListArea();
    void MoveOkAndCancelIntoHelpsPlaces();
    void CloseLists();

    void OnTypeChosen();
    void OnDimensionChanged();
    void OnAdd();
    void OnAddAll();
    void OnRemove();
    void OnRemoveAll();
    void OnAvailableChosen();
    void OnSelectedChanged();
    void OnSplitButton();
    void OnSideChosen(int command);
    bool InsertImage(int position, int32_t index);
    void AfterInsertion();
    void EnableRemoveButtons(bool on);
    void AdjustExtent(qvp::fw::ListBoxObject& list, const std::string& text);

    int32_t type_ = 0, angle_ = 0, dimension_ = halftone_ids::kDimensionMinimum;
    bool list_mode_ = false;
    uint32_t record_flags_ = 0;
    int32_t processing_result_ = 1;
    bool initialising_ = false;
    HalftoneImageSet image_set_;
    HalftoneSelection selection_;
    int side_ = halftone_ids::kBeforeCommand;
    qvp::HMENU menu_ = nullptr;
    SliderEditPair angle_pair_{halftone_ids::kAngleMinimum, halftone_ids::kAngleMaximum, halftone_ids::kAngleScale};
    CQVValueCombo dimension_combo_{halftone_ids::kDimensionMinimum, halftone_ids::kDimensionMaximum,
                                   halftone_ids::kDimensionMinimum};
    qvp::fw::ListBoxObject available_, selected_;
    CQVBitmapButton split_;
    CQVImageViewer viewer_;
    qvp::fw::ButtonObject ok_, cancel_;
};

}  // namespace qvdlg
