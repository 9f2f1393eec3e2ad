// CQVImageComboBox: an owner-drawn combo box (CBS_OWNERDRAWFIXED | CBS_HASSTRINGS) that shows
// a small picture in front of each item's text; the curve-mode lists use it. Item i shows
// image i of the list; an item without text shows its image centred. The selected (or
// focused) item draws from the "selected" copy of the list, the others from the normal one.
//
// In a dialog:
//     CQVImageComboBox modes_;                                      // member
//     ExchangeControl(dx, 10908, modes_);                           // the template's combo
//     modes_.AddString("Curve Points"); ...
//     modes_.LoadImageList(kIntensityModeBitmapId, 16, 16, 4, kMaskGrey, 0);
#pragma once

#include <string>

#include "platform/controls/combobox/combo_box_object.h"
#include "platform/controls/imagelist/imagelist_defs.h"

namespace qvdlg {

class CQVImageComboBox : public qvp::fw::ComboBoxObject {
public:
    static const qvp::fw::RuntimeClass kClass;
    const qvp::fw::RuntimeClass* GetRuntimeClass() const override { return &kClass; }

    static constexpr int kImageMargin = 2;  // image from the item's left and top edges
    static constexpr int kTextGap = 4;      // text starts at image width + this
    static constexpr int kItemPadding = 4;  // item height = image height + this

    CQVImageComboBox();
    ~CQVImageComboBox() override;

    // Copies `images` (the caller keeps it) into the normal and the selected list, takes the
    // image size from its first image, and makes the selection field and every item the
    // image height + 4 tall. Answers 1; 0 (nothing changed) unless the combo has both
    // CBS_OWNERDRAWFIXED and CBS_HASSTRINGS, or for no list.
    int SetImageList(qvp::HIMAGELIST images);
    // Makes a masked list of `cx` × `cy` images from bitmap resource `id` of the library
    // (`mask`: the transparent colour) and sets it as above. `grow` is the list's growth;
    // `flags` are added to the list's creation flags. Answers 1 on success, else 0.
    int LoadImageList(qvp::UINT id, int cx, int cy, int grow, qvp::COLORREF mask, qvp::UINT flags);

    qvp::HIMAGELIST GetImageList() const { return normal_; }
    qvp::HIMAGELIST GetSelectedImageList() const { return selected_; }
    int ImageWidth() const { return imageWidth_; }
    int ImageHeight() const { return imageHeight_; }

    // A tool tip for the whole combo; mouse messages the dialog pre-translates are relayed
    // to it.
    void SetToolTipText(const char* text);
    const std::string& GetToolTipText() const { return tipText_; }
    bool PreTranslateMessage(qvp::MSG& msg) override;

    // Paints one item (the parent's WM_DRAWITEM, reflected here).
    virtual void DrawItem(const qvp::DRAWITEMSTRUCT& item);

protected:
    bool OnChildNotify(qvp::UINT msg, qvp::WPARAM wp, qvp::LPARAM lp, qvp::LRESULT* result) override;
    void OnDestroy() override;

private:
    void DeleteLists();

    qvp::HWND tooltip_ = nullptr;
    std::string tipText_;
    qvp::HIMAGELIST normal_ = nullptr;
    qvp::HIMAGELIST selected_ = nullptr;
    int imageWidth_ = 0, imageHeight_ = 0;
};

}  // namespace qvdlg
