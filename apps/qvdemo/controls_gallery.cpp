/*
 * Photographs three kinds of custom control in chosen states and writes an HTML page around the
 * pictures. Each kind has a table of forms, a dialog template with one control and one caption per
 * form, and a page class that binds the controls and sets them up when the dialog opens.
 * WriteControlsGallery runs the pages one after another under scripts that take the snapshots and
 * close the dialog. Control IDs and table positions are tied together by simple offsets, so
 * tables, templates and scripts must change together.
 */
#include "controls_gallery.h"

#include <array>
#include <cstdio>
#include <functional>
#include <utility>

#include "platform/controls/basic/control_defs.h"
#include "platform/controls/combobox/combobox_defs.h"
#include "platform/controls/trackbar/trackbar_defs.h"
#include "platform/core/input.h"
#include "platform/core/virtual_keys.h"
#include "platform/core/window_api.h"
#include "platform/dialog/dialog_manager.h"
#include "platform/dialog/dialog_defs.h"
#include "platform/framework/data_exchange.h"
#include "platform/framework/dialog.h"
#include "qvdlg/controls/qv_bitmap_button.h"
#include "qvdlg/controls/qv_image_combo_box.h"
#include "qvdlg/controls/qv_multi_thumb_slider.h"
#include "qvdlg/resources/shared_control_resources.h"
#include "qvplatform/qvp_automation.h"

namespace qvdemo {

namespace {

namespace qa = qvp::automation;
using namespace qvp;
using qvdlg::CQVBitmapButton;
using qvdlg::CQVImageComboBox;
using qvdlg::CQVMultiThumbSlider;

// Dialog units of a computed place.
constexpr short Du(int units) { return static_cast<short>(units); }

constexpr DWORD kButtonStyle = BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE;
// DS_SETFONT goes with the font name and size that each template below supplies.
constexpr DWORD kDialogStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | DS_SETFONT;

// ---- Bitmap buttons: one per state ----

struct ButtonState {
    // Shown below the button, not on its face.
    const char* caption;
    UINT bitmap;
    // Passed to SetStyleEx and SetStateEx in that order; 0 leaves a plain button.
    DWORD style, state;
    bool flat, disabled, text;
};
// The position decides both the control ID and the place in the grid. The "focused" and "pressed,
// focused" entries carry no special values: their look comes from SetFocus in the page and from
// the script's press, which find them through the two index constants below.
constexpr ButtonState kButtonStates[] = {
    {"normal", qvdlg::kIntensityFlipBothBitmapId, 0, 0, false, false, false},
    {"focused", qvdlg::kIntensityFlipVerticalBitmapId, 0, 0, false, false, false},
    {"pressed, focused", qvdlg::kIntensityFlipHorizontalBitmapId, 0, 0, false, false, false},
    {"disabled", qvdlg::kIntensityFlipBothBitmapId, 0, 0, false, true, false},
    {"toggle, checked", qvdlg::kIntensityFlipVerticalBitmapId, ext::BBS_TOGGLE, 1, false, false, false},
    {"three-state, third", qvdlg::kIntensityFlipHorizontalBitmapId, ext::BBS_TOGGLE | ext::BBS_TOGGLE3STATE, 3, false, false, false},
    {"drop-down", qvdlg::kHueFlipBothBitmapId, ext::BBS_DROPDOWN, 0, false, false, false},
    {"drop-down, on", qvdlg::kHueFlipBothBitmapId, ext::BBS_DROPDOWN, 1, false, false, false},
    {"flat", qvdlg::kHueFlipVerticalBitmapId, 0, 0, true, false, false},
    {"with text", qvdlg::kHueFlipHorizontalBitmapId, 0, 0, false, false, true},
};
constexpr int kButtonCount = static_cast<int>(std::size(kButtonStates));
// Buttons get 700 to 709 and their captions 800 to 809, one hundred higher. A table of more than
// 100 entries would make the two ranges collide.
constexpr int kFirstButtonId = 700, kPressedButton = 2, kFocusedButton = 1;

constexpr DialogItemTemplate ButtonItem(int i)
{
    // Five to a row: button 7 is in column 2 of row 1, at x = 8 + 124 = 132 and y = 8 + 34 = 42.
    const int column = i % 5, row = i / 5;
    return {"Button", "", kFirstButtonId + i, Du(8 + column * 62), Du(8 + row * 34), 50, 20, kButtonStyle};
}
constexpr DialogItemTemplate CaptionItem(int i)
{
    // A button ends at 28, so its caption at 30 leaves a gap of 2 and ends at 39, ahead of the
    // next row at 42.
    const int column = i % 5, row = i / 5;
    return {"Static", kButtonStates[i].caption, kFirstButtonId + 100 + i, Du(8 + column * 62), Du(30 + row * 34), 60, 9,
            SS_LEFT | WS_VISIBLE};
}
template <size_t... I>
constexpr std::array<DialogItemTemplate, 2 * sizeof...(I)> ButtonItems(std::index_sequence<I...>)
{
    // Expands to all buttons followed by all captions, at compile time, so a new table entry
    // brings its own two items.
    return {ButtonItem(I)..., CaptionItem(I)...};
}
constexpr auto kButtonItems = ButtonItems(std::make_index_sequence<kButtonCount>{});
// The width is just what the last caption needs: 8 + 4 * 62 + 60 = 316. More columns or rows need
// a larger dialog.
constexpr DialogTemplate kButtonTemplate{1, "CQVBitmapButton", kDialogStyle, 0, 0, 0, 316, 80, "MS Sans Serif", 8,
                                         kButtonItems};

// Shows the button table in one dialog. The button objects are members, so they last as long as
// the dialog they are bound to.
class ButtonPage : public fw::Dialog {
public:
    ButtonPage() { SetTemplate(&kButtonTemplate); }
    CQVBitmapButton buttons[kButtonCount];

protected:
    void DoDataExchange(fw::DataExchange& dx) override
    {
        for (int i = 0; i < kButtonCount; ++i) fw::ExchangeControl(dx, kFirstButtonId + i, buttons[i]);
    }
    bool OnInitDialog() override
    {
        // Comes before the loop, which works on the controls that DoDataExchange binds to their
        // dialog items.
        fw::Dialog::OnInitDialog();
        for (int i = 0; i < kButtonCount; ++i) {
            const ButtonState& s = kButtonStates[i];
            CQVBitmapButton& b = buttons[i];
            b.SetStyleEx(s.style);
            if (s.text) b.SetFaceText("Flip");
            b.LoadBitmap(nullptr, s.bitmap, true, qvdlg::kBitmapMaskGrey);
            b.SetStateEx(s.state);
            b.SetFlat(s.flat);
            if (s.disabled) b.EnableWindow(false);
        }
        SetFocus(buttons[kFocusedButton].hwnd());
        // False tells the dialog manager that the focus was set here; true would let it choose the
        // first control instead.
        return false;
    }
};

// ---- Image combo boxes ----

constexpr int kIntensityComboId = 800, kHueComboId = 801, kEmptyTextComboId = 802;
// The items are drawn by the control's owner, yet CBS_HASSTRINGS makes the list keep their texts
// as well.
constexpr DWORD kComboStyle = CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE;
constexpr DialogItemTemplate kComboItems[] = {
    {"ComboBox", "", kIntensityComboId, 8, 8, 90, 80, kComboStyle},
    {"ComboBox", "", kHueComboId, 106, 8, 90, 80, kComboStyle},
    {"ComboBox", "", kEmptyTextComboId, 204, 8, 40, 80, kComboStyle},
    {"Static", "intensity modes, focused", 810, 8, 24, 90, 9, SS_LEFT | WS_VISIBLE},
    {"Static", "hue modes", 811, 106, 24, 90, 9, SS_LEFT | WS_VISIBLE},
    {"Static", "no text: centred", 812, 204, 24, 70, 9, SS_LEFT | WS_VISIBLE},
};
constexpr DialogTemplate kComboTemplate{1, "CQVImageComboBox", kDialogStyle, 0, 0, 0, 280, 40, "MS Sans Serif", 8,
                                        kComboItems};

// Shows three lists with the same four items; the third has pictures only.
class ComboPage : public fw::Dialog {
public:
    ComboPage() { SetTemplate(&kComboTemplate); }
    CQVImageComboBox combos[3];

protected:
    void DoDataExchange(fw::DataExchange& dx) override
    {
        for (int i = 0; i < 3; ++i) fw::ExchangeControl(dx, kIntensityComboId + i, combos[i]);
    }
    bool OnInitDialog() override
    {
        fw::Dialog::OnInitDialog();
        // The third list reuses the first one's pictures, so the two differ in their texts alone.
        const UINT bitmaps[3] = {qvdlg::kIntensityModeBitmapId, qvdlg::kHueModeBitmapId, qvdlg::kIntensityModeBitmapId};
        for (int i = 0; i < 3; ++i) {
            // Four items for the four images loaded below. The third list still gets four entries,
            // each with an empty text.
            for (const char* text : {"Curve Points", "Line Points", "Exponential", "Logarithm"})
                combos[i].AddString(i == 2 ? "" : text);
            combos[i].LoadImageList(bitmaps[i], qvdlg::kModeImageSize, qvdlg::kModeImageSize, 4, qvdlg::kBitmapMaskGrey, 0);
            // Selects item 0, "Exponential" (2) and the textless fourth item (3), so each closed
            // list shows a different position.
            combos[i].SetCurSel(i == 1 ? 2 : i == 2 ? 3 : 0);
        }
        SetFocus(combos[0].hwnd());
        return false;
    }
};

// ---- Multi-thumb sliders ----

struct SliderForm {
    const char* caption;
    // One thumb per value. Equal values, as in the stack at 500, put thumbs on the same spot.
    std::vector<double> values;
    // The table gives one more colour than thumbs, one for each stretch of the track: two thumbs
    // make three stretches. The second list is either empty or as long as the first, and then
    // holds the colours the gradients run to.
    std::vector<COLORREF> colours, ends;
    DWORD style;
    double minimum, maximum;
};
const COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255);
// Holds vectors and so is not a compile-time constant like the button table, which is why the
// templates below cannot take their captions from it.
const SliderForm kSliderForms[] = {
    {"one thumb, 0x10D", {400}, {RGB(128, 128, 128), RGB(255, 255, 255)}, {}, 0x10D, -1000, 1000},
    {"two thumbs (0x12F)", {333, 666}, {kRed, kGreen, kBlue}, {}, 0x12F, 0, 1000},
    {"three thumbs", {200, 500, 800}, {kRed, kGreen, kBlue, RGB(255, 255, 0)}, {}, 0x12F, 0, 1000},
    {"a stack at 500", {500, 500}, {kRed, kGreen, kBlue}, {}, 0x12F, 0, 1000},
    {"gradients", {300, 700}, {RGB(0, 0, 0), kRed, kGreen}, {RGB(255, 255, 255), kBlue, RGB(0, 0, 0)}, 0x12F, 0, 1000},
    {"labels at both ends", {0, 1000}, {kRed, kGreen, kBlue}, {}, 0x12F, 0, 1000},
    {"end tick labels", {250, 750}, {kRed, kGreen, kBlue}, {}, 0x30D, 0, 1000},
    {"focus rectangle", {250, 750}, {kRed, kGreen, kBlue}, {}, 0x1AF, 0, 1000},
};
// The count must match the table above, since the page indexes the table with it. Position 7 is
// the "focus rectangle" entry, so a row inserted before it has to move the focus index too.
constexpr int kSliderCount = 8, kFirstSliderId = 900, kFocusedSlider = 7;

constexpr DialogItemTemplate SliderItem(int i)
{
    // Rows are 28 units apart and 24 high: the last starts at 6 + 7 * 28 = 202 and ends at 226,
    // within the dialog's 230.
    return {"msctls_trackbar32", "", kFirstSliderId + i, 82, Du(6 + i * 28), 200, 24,
            TBS_AUTOTICKS | TBS_TOP | TBS_ENABLESELRANGE | WS_TABSTOP | WS_VISIBLE};
}
constexpr DialogItemTemplate SliderCaption(int i)
{
    // Left empty here and filled in when the dialog opens.
    return {"Static", "", kFirstSliderId + 100 + i, 6, Du(18 + i * 28), 74, 9, SS_LEFT | WS_VISIBLE};
}
template <size_t... I>
constexpr std::array<DialogItemTemplate, 2 * sizeof...(I)> SliderItems(std::index_sequence<I...>)
{
    return {SliderItem(I)..., SliderCaption(I)...};
}
constexpr auto kSliderItems = SliderItems(std::make_index_sequence<kSliderCount>{});
constexpr DialogTemplate kSliderTemplate{1, "CQVMultiThumbSlider", kDialogStyle, 0, 0, 0, 288, 6 + kSliderCount * 28,
                                         "MS Sans Serif", 8, kSliderItems};

// Shows the slider table, one form to a row, with the captions to the left.
class SliderPage : public fw::Dialog {
public:
    SliderPage() { SetTemplate(&kSliderTemplate); }
    CQVMultiThumbSlider sliders[kSliderCount];

protected:
    void DoDataExchange(fw::DataExchange& dx) override
    {
        for (int i = 0; i < kSliderCount; ++i) fw::ExchangeControl(dx, kFirstSliderId + i, sliders[i]);
    }
    bool OnInitDialog() override
    {
        fw::Dialog::OnInitDialog();
        for (int i = 0; i < kSliderCount; ++i) {
            const SliderForm& f = kSliderForms[i];
            // Sets the captions that the template could not hold, using the same offset of 100 as
            // SliderCaption.
            SetDlgItemText(hwnd(), kFirstSliderId + 100 + i, f.caption);
            sliders[i].Setup(f.minimum, f.maximum, 10, f.values, f.colours, f.style, f.ends);
        }
        SetFocus(sliders[kFocusedSlider].hwnd());
        return false;
    }
};

// Runs `page` modally under `steps` (which end it) and answers a problem or "".
std::string Photograph(fw::Dialog& page, const std::function<void(qa::Script&)>& steps)
{
    qa::Script script;
    // The script is complete before the dialog opens. DoModal returns only when the dialog closes,
    // so the steps have to end with a key that closes it.
    steps(script);
    const qa::RunResult run = qa::Run(script, [&] { page.DoModal(); });
    return run.ok ? "" : run.message();
}

}  // namespace

// A page that fails does not stop the others: its problem is noted, shown in the HTML and
// returned, so an empty result means everything went well. The directory has to exist already, as
// it is not created here. Each page lives in its own block and is gone before the next one is
// built.
std::vector<std::string> WriteControlsGallery(const std::string& dir)
{
    std::vector<std::string> problems;
    auto note = [&](const char* what, const std::string& problem) {
        if (!problem.empty()) problems.push_back(std::string(what) + ": " + problem);
    };
    {
        ButtonPage page;
        note("bitmap buttons", Photograph(page, [&](qa::Script& s) {
            s.wait(50).snapshot(qa::Target::ActiveDialog(), dir + "/controls-bitmap-buttons.png");
            // Pressed without a release, so the button is still down in the second picture. It is
            // let go before Escape closes the dialog.
            s.press(kFirstButtonId + kPressedButton).wait(50);
            s.snapshot(qa::Target::ActiveDialog(), dir + "/controls-bitmap-buttons-pressed.png");
            s.release(kFirstButtonId + kPressedButton).key(VK_ESCAPE);
        }));
    }
    {
        ComboPage page;
        note("image combo boxes", Photograph(page, [&](qa::Script& s) {
            s.wait(50).snapshot(qa::Target::ActiveDialog(), dir + "/controls-image-combo.png");
            // F4 goes to the focused first list and drops it. The snapshot names no target and
            // takes the whole screen; the first Escape then closes the list and the second the
            // dialog.
            s.key(VK_F4).wait(50).snapshot(dir + "/controls-image-combo-dropped.png").key(VK_ESCAPE).key(VK_ESCAPE);
        }));
    }
    {
        SliderPage page;
        note("multi-thumb sliders", Photograph(page, [&](qa::Script& s) {
            s.wait(50).snapshot(qa::Target::ActiveDialog(), dir + "/controls-sliders.png").key(VK_ESCAPE);
        }));
    }
    // The image names must equal those the scripts above write, or the page shows broken pictures.
    std::string html =
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>libqvdlg shared controls</title>\n"
        "<style>body{font-family:sans-serif;margin:1em}img{image-rendering:pixelated;zoom:2}</style></head><body>\n"
        "<h1>Shared controls</h1>\n"
        "<h2>CQVBitmapButton</h2>\n<p>The flip pictures in each state; then the third button held down "
        "(it takes the focus).</p>\n"
        "<img src=\"controls-bitmap-buttons.png\" alt=\"bitmap buttons\">\n"
        "<img src=\"controls-bitmap-buttons-pressed.png\" alt=\"a bitmap button held down\">\n"
        "<h2>CQVImageComboBox</h2>\n<p>The curve-mode pictures (bitmaps 10903 and 10801) before their texts, "
        "and an item without text, its picture centred.</p>\n"
        "<img src=\"controls-image-combo.png\" alt=\"image combo boxes\">\n"
        "<p>The first list dropped (the whole screen).</p>\n"
        "<img src=\"controls-image-combo-dropped.png\" alt=\"a dropped image combo box\" style=\"zoom:1\">\n"
        "<h2>CQVMultiThumbSlider</h2>\n<p>One, two and three thumbs, a stack, gradients, thumb labels at both "
        "ends (the right one kept inside), the end ticks' labels, the focus rectangle.</p>\n<img src=\"controls-sliders.png\" alt=\"multi-thumb sliders\">\n";
    // Comes after all three runs, so the page lists their problems; a failure to write the page
    // itself can only go into the returned list.
    for (const std::string& p : problems) html += "<p style=\"color:#a00\">" + p + "</p>\n";
    html += "</body></html>\n";
    if (FILE* f = std::fopen((dir + "/controls.html").c_str(), "w")) {
        const bool ok = std::fwrite(html.data(), 1, html.size(), f) == html.size();
        // fclose stands first in the condition so that the file is closed even after a short
        // write. Its result counts too, because buffered data may fail only then.
        if (std::fclose(f) != 0 || !ok) problems.push_back("cannot write controls.html");
    } else {
        problems.push_back("cannot write controls.html");
    }
    return problems;
}

}  // namespace qvdemo
