// CQVColorResDialog: the Color Resolution dialog. The user chooses a new number of bits per
// pixel and, for 8 bits or fewer, a dithering method and a palette (three built-in palettes
// and one read from a palette file among them), or, for more, a byte order; the After
// preview is the toolkit's colour-resolution conversion of a full copy. Which items the
// lists offer is the host's options mask (color_res_options.h). OK writes the bits per
// pixel, the conversion flags and, for a user palette, the dialog's palette into the
// 40-byte record; the export frame then hands the host a duplicate of that palette.
//
// Values follow what the lists show: at initialisation each value is the data of its list's
// first item (the initial value stays when the list is empty), and going back to 8 bits or
// fewer takes the palette value from the palette list's selection again.
#pragma once

#include <cstdint>
#include <string>

#include "platform/controls/combobox/combo_box_object.h"
#include "platform/framework/control_objects.h"
#include "qvdlg/dialogs/color_res/color_res_options.h"
#include "qvdlg/dialogs/color_res/palette_object.h"
#include "qvdlg/framework/processing_dialog.h"

namespace qvdlg {

class CQVColorResDialog : public CQVProcessingDialog {
public:
    CQVColorResDialog(qvp::UINT template_id, qvp::fw::WindowObject* parent, QvBitmap* host_bitmap, int32_t help_id);

    int32_t ReadRecord(const void* record) override;
    int32_t WriteRecord(void* record) override;
    void LoadTexts() override;
    int32_t ApplyOperation(BitmapHolder& bitmap) override;

    // What the conversion is given for the current choices (preview, OK and record alike).
    struct Conversion {
        uint32_t flags = 0;
        qvp::HPALETTE palette = nullptr;
        int32_t colors = 0;
    };
    Conversion CurrentConversion() const;

    int32_t bits_per_pixel() const { return bpp_; }
    uint32_t dithering() const { return dithering_; }
    uint32_t palette_value() const { return palette_value_; }
    uint32_t byte_order() const { return byte_order_; }
    int palette_kind() const { return palette_kind_; }
    const color_res::PaletteObject& file_palette() const { return file_palette_; }
    bool single_preview() const { return single_preview_; }

protected:
    void DoDataExchange(qvp::fw::DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(qvp::WPARAM wp, qvp::LPARAM lp) override;

private:
    void FillBitsList();
    void FillDitherList();
    void FillPaletteList();
    void FillByteOrderList();
    void EnableForDepth();
    void ShowByteOrder();
    void PlaceSinglePreview();
    void OnBitsChosen();
    void OnDitherChosen();
    void OnPaletteChosen(bool refresh);
    void OnByteOrderChosen();
    void OnOpenPaletteFile();
    void KeepWebPaletteForDepth();
    void KeepGrayByteOrderForDepth();
    bool UseBuiltInPalette(int kind);
    qvp::HPALETTE ChosenUserPalette() const;

    QvBitmap* host_ = nullptr;  // the host's bitmap when it holds an image; never freed here
    uint32_t record_flags_ = 0;
    uint32_t options_ = 0;
    int32_t bpp_ = -1;
    uint32_t dithering_ = 0;
    uint32_t palette_value_ = 1;
    uint32_t byte_order_ = 4;
    int palette_kind_ = color_res::kFirstBuiltInKind;
    int web_position_ = -1;  // where the palette list put the web palette item
    bool file_item_added_ = false;
    bool single_preview_ = false;
    struct Used {
        int32_t bpp = -1;
        uint32_t dithering = 0, palette = 0, byte_order = 0;
    } last_preview_;
    int32_t processing_result_ = 1;
    color_res::PaletteObject built_in_palette_, file_palette_;
    qvp::fw::ComboBoxObject bits_list_, dither_list_, palette_list_, byte_order_list_;
    qvp::fw::ButtonObject open_file_, ok_, cancel_;
};

}  // namespace qvdlg
