// CQVCustomizePaletteDlg: the Customize Palette dialog (template 9600). The left pane offers
// source colours, either as a colour list (a built-in palette or the caller's palette,
// chosen in the combo box) or as one of the seven colour model views; the right pane is
// the palette being edited, a second colour list of at most 256 colours. Replace, Add,
// Remove, Find Closest and Sort work between the panes; New, Open, Save and Save As keep
// the edited palette in palette files. Closing with a result hands the caller a new
// logical palette of the edited colours through the record (the caller owns it).
//
// Record flags choose the optional buttons and readouts; 0x10000 makes button 1 OK beside
// Cancel (the export answers 100), otherwise it is Close (102) and Cancel is hidden; 0x20000
// shows the apply box and cannot be combined with 0x10000 (-13).
//
// Every refusal is an exclamation message box with the dialog kernel's caption and text;
// the dialog state is unchanged after it. Sections of the implementation:
//   customize_palette_dialog.cpp  record, initialisation, layout, left pane, readouts, closing
//   customize_palette_edits.cpp   Replace, Add, Remove, Find Closest, Sort, dragging
//   customize_palette_files.cpp   New, Open, Save, Save As
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/controls/combobox/combo_box_object.h"
#include "qvdlg/color/color_model_view.h"
#include "qvdlg/controls/qv_bitmap_button.h"
#include "qvdlg/framework/base_dialog.h"
#include "qvdlg/palette/color_list_ctrl.h"

namespace qvdlg {

class CQVCustomizePaletteDlg : public CQVBaseDialog {
public:
    // Record flags.
    static constexpr uint32_t kFlagContextHelp = 0x1, kFlagSort = 0x2, kFlagFindClosest = 0x4,
                              kFlagInsertArrow = 0x8, kFlagRemoveArrow = 0x10, kFlagDisplayButton = 0x20,
                              kFlagLeftRgb = 0x40, kFlagLeftHtml = 0x80, kFlagLeftIndex = 0x100,
                              kFlagRightRgb = 0x200, kFlagRightHtml = 0x400, kFlagRightIndex = 0x800,
                              kFlagNew = 0x1000, kFlagOpen = 0x2000, kFlagSave = 0x4000, kFlagSaveAs = 0x8000,
                              kFlagOkCancel = 0x10000, kFlagApplyBox = 0x20000;
    static constexpr int kMaxColors = 256;
    static constexpr QVCOLORREF kViewStartColor = 0x0085DEA6;  // R 166, G 222, B 133

    CQVCustomizePaletteDlg(qvp::fw::WindowObject* parent, uint32_t flags);
    ~CQVCustomizePaletteDlg() override;

    // Checks the flags (-13 for OK/Cancel mode with the apply box), copies the caller's
    // palette and keeps the record: the dialog writes the apply flag and the result palette
    // into it while it closes with a result.
    int32_t ReadRecord(const void* record) override;
    void LoadTexts() override;

    // ---- State, for tests ----
    int mode() const { return mode_; }
    uint32_t source_choice() const { return source_choice_; }
    int edit_count() const { return edit_count_; }
    const std::vector<uint32_t>& edit_palette() const { return edit_colors_; }
    qvp::UINT insert_position() const { return insert_position_; }
    bool confirm_remove() const { return confirm_remove_; }
    bool modified() const { return modified_; }
    bool untitled() const { return untitled_; }
    const std::string& file_name() const { return file_name_; }
    CQVColorListCtrl& source_list() { return source_list_; }
    CQVColorListCtrl& edit_list() { return edit_list_; }
    CQVColorModelView* shown_view() const { return shown_view_; }

    // ---- The commands, as the buttons and menus run them ----
    void SetLeftPaneMode(int mode);   // 8 the source list, 1 … 7 a model view
    void ChooseSourcePalette(uint32_t data);
    void Replace();
    void Add();
    void Remove();
    void FindClosest();
    void Sort(qvp::UINT command);     // 9670 … 9675
    void NewPalette();
    void OpenPalette();
    void SavePalette();
    void SavePaletteAs();

protected:
    void DoDataExchange(qvp::fw::DataExchange& dx) override;
    bool OnInitDialog() override;
    bool OnCommand(qvp::WPARAM wp, qvp::LPARAM lp) override;
    bool OnNotify(qvp::WPARAM wp, qvp::LPARAM lp, qvp::LRESULT* result) override;
    void OnOK() override;
    void OnCancel() override;

private:
    // Initialisation and layout.
    void FillSourceCombo();
    void CreatePanes();
    void SetUpBitmapButtons();
    void ApplyFlags();
    void PackButtons();
    void FitToVisibleControls();
    // Menus beside the buttons.
    void ShowPaneMenu();
    void ShowInsertMenu();
    void ShowConfirmMenu();
    void ShowSortMenu();
    qvp::UINT TrackMenu(qvp::UINT menu_id, qvp::HMENU kept, qvp::UINT align, qvp::POINT at);
    // Readouts.
    void ShowListReadouts(CQVColorListCtrl& list, bool left);
    void ShowViewReadouts();
    void ResetRightReadouts();
    void SetReadouts(bool left, const std::string& rgb, const std::string& html, const std::string& index);
    // Edits.
    std::optional<QVCOLORREF> ViewColor() const;
    bool AskPresent(QVCOLORREF color, int source_index, bool* cancelled);
    void EditContentsChanged();
    void EnableForContents();
    void DragMoved(int from, const qvp::NMHDR& header);
    void DragEnded(int from);
    bool PointerIn(const CQVColorListCtrl& list) const;
    // Files and closing.
    bool AskDiscard();
    bool WritePalette(const std::string& path);
    void CloseWithResult(intptr_t end);
    // Messages.
    void Refuse(int caption, int text) const;
    void RefusePresent(QVCOLORREF color) const;
    bool Ask(int caption, int text) const;
    bool AskText(int caption, const std::string& text) const;
    void EnableItem(int id, bool on) const;

    uint32_t flags_;
    void* record_ = nullptr;
    int32_t apply_initial_ = 0;
    std::vector<uint32_t> caller_palette_;
    bool has_caller_palette_ = false;

    CQVColorListCtrl source_list_, edit_list_;
    std::array<std::unique_ptr<CQVColorModelView>, 7> views_;  // by view kind − 1
    CQVColorModelView* shown_view_ = nullptr;
    int mode_ = color::kViewPalette;
    uint32_t source_choice_ = 5;

    std::vector<uint32_t> edit_colors_;  // the edit palette: the first 256 colours of the edit list
    int edit_count_ = 0;
    qvp::UINT insert_position_ = 9667;
    bool confirm_remove_ = true;
    bool modified_ = false, untitled_ = true;
    std::string file_name_;

    qvp::fw::ComboBoxObject combo_;
    CQVBitmapButton display_button_, add_arrow_, remove_arrow_, sort_button_;
    qvp::HMENU insert_menu_ = nullptr;
    qvp::HCURSOR no_drop_cursor_ = nullptr, remove_cursor_ = nullptr;  // the module's shared cursors
};

}  // namespace qvdlg
