// The Customize Palette dialog through its export, driven as a user drives it.
#include <algorithm>
#include <cstring>

#include "qvdlg/palette/customize_palette_fixture.h"
#include "qvdlg/palette/palette_file_format.h"
#include "qvdlg/palette/source_palettes.h"

namespace qvdlg::testing {
namespace {

using CustomizePaletteTest = CustomizePaletteFixture;
constexpr uint32_t kOkCancel = CQVCustomizePaletteDlg::kFlagOkCancel;
constexpr uint32_t kApplyBox = CQVCustomizePaletteDlg::kFlagApplyBox;

// The latest box shown, or null when there was none.
const qa::MessageBoxRecord* LastBox()
{
    const auto& boxes = qa::MessageBoxesShown();
    return boxes.empty() ? nullptr : &boxes.back();
}
// Compares the latest box with two kernel texts given by number. Call it in a step after the one
// that dismissed the box.
void ExpectBox(int caption, int text)
{
    const qa::MessageBoxRecord* b = LastBox();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->caption, KernelText(caption));
    EXPECT_EQ(b->text, KernelText(text));
    EXPECT_NE(b->type & qvp::MB_ICONEXCLAMATION, 0u);
}

TEST_F(CustomizePaletteTest, RecordsAndTheirResults)
{
    {  // OK/Cancel mode with the apply box is refused before anything opens
        QvCustomizePaletteParams r = Record(kOkCancel | kApplyBox);
        // A marker that is never used as a palette. Together with the byte comparison it shows
        // that a refused call writes to no field, not even to clear the result.
        r.result = reinterpret_cast<QVHPALETTE>(0x1234);
        const QvCustomizePaletteParams before = r;
        qa::Script s;
        EXPECT_EQ(Run(s, r), QVDLG_ERR_BAD_RECORD);
        EXPECT_EQ(std::memcmp(&r, &before, sizeof r), 0);
    }
    {  // a wrong size
        QvCustomizePaletteParams r = Record(0);
        r.size = 27;
        qa::Script s;
        EXPECT_EQ(Run(s, r), QVDLG_ERR_RECORD_SIZE);
    }
    {  // Cancel in OK/Cancel mode after an edit: 101 and the record as it was
        QvCustomizePaletteParams r = Record(kOkCancel | kAllButtons);
        r.result = reinterpret_cast<QVHPALETTE>(0x1234);
        r.apply = 7;
        const QvCustomizePaletteParams before = r;
        qa::Script s;
        // Makes an edit, so that Cancel has something to discard. In OK/Cancel mode it closes
        // without the question that Close asks in the other mode.
        ClickCell(s, cp::kSourceList, 0);
        s.click(cp::kAddButton).click(qvp::IDCANCEL);
        EXPECT_EQ(Run(s, r), QVDLG_CANCEL);
        EXPECT_EQ(std::memcmp(&r, &before, sizeof r), 0);
    }
    {  // OK hands over a new palette of the edited colours
        QvCustomizePaletteParams r = Record(kOkCancel);
        qa::Script s;
        s.inspect([] { EXPECT_FALSE(qa::IsEnabled(qvp::IDOK)); });  // nothing to hand over yet
        // Colours have red in the low byte, so the expected 0xFF0000 is pure blue: entry 5 of
        // built-in palette 5, five steps of 51 up from black.
        ClickCells(s, cp::kSourceList, {0, 5});
        s.click(cp::kAddButton).inspect([] { EXPECT_TRUE(qa::IsEnabled(qvp::IDOK)); }).click(qvp::IDOK);
        EXPECT_EQ(Run(s, r), QVDLG_OK);
        ASSERT_NE(r.result, nullptr);
        EXPECT_EQ(Entries(r.result), (std::vector<uint32_t>{0x000000, 0xFF0000}));  // standard palette 0 and 5
        // The result palette belongs to the caller, so the test deletes it; the fixture knows
        // nothing of it.
        qvp::DeleteObject(r.result);
    }
    {  // Close with the apply box ticked: 102, the box's state and a palette
        QvCustomizePaletteParams r = Record(kApplyBox | kAllButtons);
        // Ticks the box from the start. A modified palette is then handed over on Close, where
        // without the box it would be asked about.
        r.apply = 1;
        qa::Script s;
        ClickCell(s, cp::kSourceList, 5);
        s.click(cp::kAddButton).click(qvp::IDOK);
        EXPECT_EQ(Run(s, r), QVDLG_OK_NOT_APPLIED);
        EXPECT_EQ(r.apply, 1);
        ASSERT_NE(r.result, nullptr);
        EXPECT_EQ(Entries(r.result), (std::vector<uint32_t>{palette::BuiltInSourcePalette(5)[5]}));
        qvp::DeleteObject(r.result);
    }
}

// Close with a modified palette and no apply box asks 118/119: Cancel keeps the dialog, OK
// closes without a palette. Cancel (the close box) asks the same.
TEST_F(CustomizePaletteTest, ClosingAModifiedPaletteAsks)
{
    QvCustomizePaletteParams r = Record(kAllButtons);
    qa::Script s;
    ClickCell(s, cp::kSourceList, 3);
    s.click(cp::kAddButton).click(qvp::IDOK);
    // This click answers the question and does not press the dialog's own Cancel, because the box
    // is open at that point.
    s.click(qvp::IDCANCEL).inspect([] { ExpectBox(118, 119); });  // the question: stay
    // The first click closes again and brings up the same question, and the second accepts it.
    // That makes two boxes in all, and a null result because the edits were discarded.
    s.inspect([] { EXPECT_NE(Running(), nullptr); }).click(qvp::IDOK).click(qvp::IDOK);
    EXPECT_EQ(Run(s, r), QVDLG_OK_NOT_APPLIED);
    EXPECT_EQ(r.result, nullptr);
    EXPECT_EQ(qa::MessageBoxesShown().size(), 2u);
}

TEST_F(CustomizePaletteTest, FlagsShowAndPackTheOptionalControls)
{
    struct Case {
        uint32_t flags;
        std::vector<int> shown, hidden;
    };
    const Case cases[] = {
        {0, {qvp::IDOK}, {cp::kSortButton, cp::kFindClosestButton, cp::kAddArrow, cp::kRemoveArrow,
                          cp::kDisplayButton, cp::kLeftRgb, cp::kRightIndex, cp::kNewButton, cp::kOpenButton,
                          cp::kSaveButton, cp::kSaveAsButton, qvp::IDCANCEL, qvp::IDHELP, cp::kApplyBox}},
        {kAllButtons | kOkCancel, {cp::kSortButton, cp::kDisplayButton, cp::kLeftIndex, qvp::IDCANCEL},
         {cp::kApplyBox}},
        {CQVCustomizePaletteDlg::kFlagSave | kApplyBox, {cp::kSaveButton, cp::kApplyBox}, {cp::kNewButton}},
    };
    for (const Case& c : cases) {
        QvCustomizePaletteParams r = Record(c.flags);
        qa::Script s;
        // Capturing by reference works here because Run plays the script before this pass of the
        // loop ends.
        s.inspect([&] {
            for (int id : c.shown)
                EXPECT_TRUE(qa::IsVisible(id)) << id << " with " << c.flags;
            for (int id : c.hidden)
                EXPECT_FALSE(qa::IsVisible(id)) << id << " with " << c.flags;
        });
        // The closing button depends on the mode: Cancel is hidden without the OK/Cancel flag.
        // Nothing was edited, so no question follows.
        s.click((c.flags & kOkCancel) ? qvp::IDCANCEL : qvp::IDOK);
        Run(s, r);
    }
    // Only Save of the file column: it moves into New's slot. Button 1 alone moves to Help's.
    QvCustomizePaletteParams r = Record(CQVCustomizePaletteDlg::kFlagSave);
    qa::Script s;
    s.inspect([] {
        const qvp::RECT save = qa::Rect(cp::kSaveButton), ok = qa::Rect(qvp::IDOK);
        const qvp::RECT open = qa::Rect(cp::kSourceCombo);
        const qvp::RECT pane = qa::Rect(cp::kEditList);
        // With New and Open hidden, Save must not stay at its own place further down the column.
        EXPECT_EQ(save.top, pane.top);  // the first slot is level with the panes
        EXPECT_GT(ok.top, save.top);
        EXPECT_EQ(ok.left, save.left);
        EXPECT_LT(open.top, pane.top);
        // Without the OK/Cancel flag the first button carries text 114 instead of its OK caption.
        EXPECT_EQ(qa::Text(qvp::IDOK), KernelText(114));
    });
    s.click(qvp::IDOK);
    Run(s, r);
}

TEST_F(CustomizePaletteTest, TheBuiltInPalettes)
{
    const auto rgb = [](int r, int g, int b) { return static_cast<uint32_t>(r | g << 8 | b << 16); };
    // data is the palette's number, the same value that source_choice() returns and
    // ChooseSourcePalette takes.
    struct Case {
        uint32_t data;
        size_t size;
        std::vector<std::pair<int, uint32_t>> entries;
    };
    // Most of these are 6 × 6 × 6 cubes with steps of 51, so a few entries fix the order. In
    // palette 2, entry 1 is one blue step below white and entry 36 one red step, which means blue
    // changes fastest; in palette 3 red does. Entry 173 = 4 * 36 + 4 * 6 + 5 would be (204, 204,
    // 255) in palette 5, but its green is 201; palette 3 has the matching exception.
    const Case cases[] = {
        {1, 256, {{0, 0}, {128, rgb(128, 128, 128)}, {255, 0xFFFFFF}}},
        {2, 216, {{0, 0xFFFFFF}, {1, rgb(255, 255, 204)}, {36, rgb(204, 255, 255)}, {215, 0}}},
        {3, 256, {{1, rgb(51, 0, 0)}, {6, rgb(0, 51, 0)}, {173, rgb(255, 201, 204)}, {172, rgb(204, 204, 204)},
                  {216, rgb(0xCB, 0x93, 0xAB)}, {255, 0xFFFFFF}}},
        {4, 253, {{0, rgb(0, 0, 255)}, {15, rgb(0x80, 0, 0)}, {207, 0}, {213, 0xFFFFFF}, {252, rgb(0x99, 0x59, 0x83)}}},
        {5, 256, {{1, rgb(0, 0, 51)}, {173, rgb(204, 201, 255)}, {216, 0}, {217, rgb(13, 13, 13)}, {235, 0xFFFFFF},
                  {236, rgb(255, 0x99, 0x33)}, {255, 0xFFFFFF}}},
        {6, 256, {{1, rgb(25, 25, 25)}, {10, 0xFFFFFF}, {11, rgb(0, 0, 255)}, {36, rgb(255, 0, 255)},
                  {37, rgb(0x33, 0, 0x66)}, {48, 0}, {253, rgb(255, 0, 255)}, {255, 0xFFFFFF}}},
    };
    for (const Case& c : cases) {
        const std::vector<uint32_t> p = palette::BuiltInSourcePalette(c.data);
        ASSERT_EQ(p.size(), c.size) << c.data;
        for (const auto& [index, color] : c.entries)
            EXPECT_EQ(p[index], color) << "palette " << c.data << " entry " << index;
    }
    // The spectrum's cube leaves out its 11 middle colours and has CCC9FF once.
    const std::vector<uint32_t> spectrum = palette::BuiltInSourcePalette(6);
    // Entries 37 to 47 are the 11 colours in question. The search covers entries 48 to 252, which
    // are 216 - 11 = 205 cube colours.
    for (int i = 37; i <= 47; ++i)
        EXPECT_EQ(std::count(spectrum.begin() + 48, spectrum.begin() + 253, spectrum[i]), 0) << i;
    EXPECT_EQ(std::count(spectrum.begin(), spectrum.end(), rgb(204, 201, 255)), 1);
    EXPECT_EQ(std::count(spectrum.begin(), spectrum.end(), rgb(204, 204, 255)), 0);
    // A number without a palette gives an empty vector instead of failing.
    EXPECT_TRUE(palette::BuiltInSourcePalette(7).empty());

    // The combo box offers them in its order, and choosing one fills the source list.
    QvCustomizePaletteParams r = Record(0);
    qa::Script s;
    s.inspect([] {
        // With no palette from the caller the dialog starts with number 5, which is why other
        // tests take their expected colours from BuiltInSourcePalette(5).
        EXPECT_EQ(Running()->source_choice(), 5u);
        EXPECT_EQ(Running()->source_list().GetCount(), 256);
    });
    s.inspect([] {
        Running()->ChooseSourcePalette(2);
        EXPECT_EQ(Running()->source_list().GetCount(), 216);
        EXPECT_EQ(Running()->source_list().GetColor(0), 0xFFFFFFu);
    });
    s.click(qvp::IDOK);
    Run(s, r);
}

// The caller's palette is offered and chosen; duplicate source cells add one colour.
TEST_F(CustomizePaletteTest, AddDropsRepeatedSourceColoursAndKeepsTheLimit)
{
    std::vector<uint32_t> offered;
    for (uint32_t i = 0; i < 12; ++i)
        offered.push_back(0x010101u * (i + 1));
    // Cell 9 now repeats cell 5. Selecting 1, 5 and 9 must therefore add two colours, in the order
    // of the first two.
    offered[9] = offered[5];
    QvCustomizePaletteParams r = Record(kAllButtons, Palette(offered));
    qa::Script s;
    // The caller's palette has the number 100 in the combo box and is chosen at the start in place
    // of 5.
    s.inspect([] { EXPECT_EQ(Running()->source_choice(), 100u); });
    ClickCells(s, cp::kSourceList, {1, 5, 9});
    s.click(cp::kAddButton).inspect([&] {
        EXPECT_EQ(EditColors(), (std::vector<uint32_t>{offered[1], offered[5]}));
        EXPECT_TRUE(Running()->modified());
    });
    // 250 colours and 10 more: refused, nothing added; 6 more fit.
    std::vector<uint32_t> many;
    // The values run from 0x100000 to 0x1000F9 and equal none of the offered greys, so no question
    // about existing colours gets in the way of the limit.
    for (uint32_t i = 0; i < 250; ++i)
        many.push_back(0x100000u + i);
    SetEdit(s, many);
    // Leaves out cell 9, so all ten colours differ and 250 + 10 = 260 passes the limit of 256. The
    // refusal covers the whole selection: the six that would fit are not added either.
    ClickCells(s, cp::kSourceList, {0, 1, 2, 3, 4, 5, 6, 7, 8, 10});
    s.click(cp::kAddButton).click(qvp::IDOK).inspect([] {
        ExpectBox(130, 131);
        EXPECT_EQ(Running()->edit_list().GetCount(), 250);
    });
    // 250 + 6 reaches 256 exactly, so the limit itself is allowed.
    ClickCells(s, cp::kSourceList, {0, 1, 2, 3, 4, 5});
    s.click(cp::kAddButton).inspect([] {
        EXPECT_EQ(Running()->edit_list().GetCount(), 256);
        EXPECT_EQ(Running()->edit_count(), 256);
    });
    s.click(qvp::IDOK).click(qvp::IDOK);  // Close, then discard
    EXPECT_EQ(Run(s, r), QVDLG_OK_NOT_APPLIED);
}

TEST_F(CustomizePaletteTest, InsertPositionsAndTheirRefusals)
{
    QvCustomizePaletteParams r = Record(kAllButtons);
    const std::vector<uint32_t> five = {0x11, 0x22, 0x33, 0x44, 0x55};
    qa::Script s;
    SetEdit(s, five);
    // The position chosen here stays in force for each Add until the menu changes it.
    Menu(s, cp::kAddArrow, cp::kInsertBefore);
    ClickCell(s, cp::kSourceList, 1);
    s.click(cp::kAddButton).click(qvp::IDOK).inspect([] { ExpectBox(126, 127); });  // nothing selected
    ClickCells(s, cp::kEditList, {1, 3});
    ClickCell(s, cp::kSourceList, 1);
    s.click(cp::kAddButton).click(qvp::IDOK).inspect([] { ExpectBox(128, 129); });  // two selected
    // Cell 3 is still one of two selected cells, so ClickCell presses it twice to make it the only
    // one.
    ClickCell(s, cp::kEditList, 3);
    ClickCells(s, cp::kSourceList, {1, 2, 3});
    // Three colours go in before index 3. The selected 0x44 moves from 3 to 6, and the selection
    // moves with it.
    s.click(cp::kAddButton).inspect([&] {
        const std::vector<uint32_t> std5 = palette::BuiltInSourcePalette(5);
        EXPECT_EQ(EditColors(), (std::vector<uint32_t>{0x11, 0x22, 0x33, std5[1], std5[2], std5[3], 0x44, 0x55}));
        EXPECT_EQ(Running()->edit_list().selection(), std::vector<int>{6});
        EXPECT_EQ(Running()->insert_position(), cp::kInsertBefore);
    });
    Menu(s, cp::kAddArrow, cp::kInsertAfter);
    ClickCell(s, cp::kSourceList, 10);
    // After the selected cell 6 means index 7. Nothing before the selection shifts, so it stays at
    // 6.
    s.click(cp::kAddButton).inspect([] {
        EXPECT_EQ(Running()->edit_list().GetColor(7), palette::BuiltInSourcePalette(5)[10]);
        EXPECT_EQ(Running()->edit_list().selection(), std::vector<int>{6});
    });
    // A colour already there: question 132/133, OK skips it.
    ClickCell(s, cp::kSourceList, 10);
    s.click(cp::kAddButton).click(qvp::IDOK).inspect([] {
        const qa::MessageBoxRecord* b = LastBox();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->caption, KernelText(132));
        EXPECT_NE(b->text.find("Color 10 "), std::string::npos) << b->text;
        EXPECT_EQ(Running()->edit_list().GetCount(), 9);
    });
    s.click(qvp::IDOK).click(qvp::IDOK);
    Run(s, r);
}

TEST_F(CustomizePaletteTest, ReplaceRemoveAndFindClosest)
{
    QvCustomizePaletteParams r = Record(kAllButtons);
    const std::vector<uint32_t> std5 = palette::BuiltInSourcePalette(5);
    qa::Script s;
    SetEdit(s, {0x000001, 0x000002, 0x000003, 0x000004});
    ClickCells(s, cp::kSourceList, {7, 8, 9});
    ClickCells(s, cp::kEditList, {0, 2});
    // Three source colours for two edit cells: the counts must match, otherwise nothing is
    // replaced.
    s.click(cp::kReplaceButton).click(qvp::IDOK).inspect([] { ExpectBox(142, 143); });
    ClickCells(s, cp::kSourceList, {7, 8});
    // Pairs are formed in the order of selection, not by index: source 7 goes to cell 2 and source
    // 8 to cell 0. The cells were pressed as 2, 0 to tell the two apart.
    ClickCells(s, cp::kEditList, {2, 0});
    s.click(cp::kReplaceButton).inspect([&] {
        EXPECT_EQ(EditColors(), (std::vector<uint32_t>{std5[8], 0x000002, std5[7], 0x000004}));
        EXPECT_EQ(Running()->edit_list().selection(), (std::vector<int>{2, 0}));
    });
    // Find Closest: needs one source cell; the nearest edit entry becomes the selection.
    ClickCells(s, cp::kSourceList, {7, 8});
    s.click(cp::kFindClosestButton).click(qvp::IDOK).inspect([] { ExpectBox(140, 141); });
    ClickCell(s, cp::kSourceList, 0);  // black: nearest is 0x000002
    // The list now holds two palette colours with 0x000002 between them and 0x000004 at the end.
    // Red 2 is nearer to black than red 4, so index 1 becomes the selection.
    s.click(cp::kFindClosestButton).inspect([] {
        EXPECT_EQ(Running()->edit_list().selection(), std::vector<int>{1});
    });
    // Remove asks first (Cancel keeps), without the confirmation it removes at once.
    ClickCells(s, cp::kEditList, {0, 3});
    s.click(cp::kRemoveButton).click(qvp::IDCANCEL).inspect([] { ExpectBox(136, 137); });
    s.inspect([] { EXPECT_EQ(Running()->edit_list().GetCount(), 4); });
    // Choosing the entry switches the confirmation off, so the later removals need no answer in
    // the script.
    Menu(s, cp::kRemoveArrow, cp::kConfirmRemove);
    ClickCells(s, cp::kEditList, {0, 3});
    // Both indexes refer to the list before the removal: taking out 0 and 3 leaves the old entries
    // 1 and 2.
    s.click(cp::kRemoveButton).inspect([&] {
        EXPECT_FALSE(Running()->confirm_remove());
        EXPECT_EQ(EditColors(), (std::vector<uint32_t>{0x000002, std5[7]}));
    });
    ClickCells(s, cp::kEditList, {0, 1});
    s.click(cp::kRemoveButton).inspect([] {
        EXPECT_EQ(Running()->edit_count(), 0);
        EXPECT_FALSE(qa::IsEnabled(cp::kSaveButton));
        EXPECT_FALSE(qa::IsEnabled(cp::kSortButton));
    });
    // An empty edit list has its own message, different from the one for a wrong number of source
    // cells.
    s.click(cp::kFindClosestButton).click(qvp::IDOK).inspect([] { ExpectBox(138, 139); });
    s.click(cp::kRemoveButton).click(qvp::IDOK).inspect([] { ExpectBox(122, 123); });
    // One click is enough, because a palette that has been emptied is closed without a question.
    s.click(qvp::IDOK);
    Run(s, r);
}

TEST_F(CustomizePaletteTest, SortByRgbThenReverse)
{
    QvCustomizePaletteParams r = Record(kAllButtons);
    qa::Script s;
    SetEdit(s, {0x808080, 0xFFFFFF, 0x0000FF, 0x000000, 0x00FF00});
    Menu(s, cp::kSortButton, cp::kSortRgb);
    // Red is compared first, then green, then blue. Red is the low byte, so 0x00FF00 (red 0) comes
    // before 0x808080 (red 128), and 0x0000FF comes just before white.
    s.inspect([] { EXPECT_EQ(EditColors(), (std::vector<uint32_t>{0x000000, 0x00FF00, 0x808080, 0x0000FF, 0xFFFFFF})); });
    // Turns the present order round, which also sets the starting order for the brightness sort
    // below.
    Menu(s, cp::kSortButton, cp::kSortReverse);
    s.inspect([] { EXPECT_EQ(EditColors(), (std::vector<uint32_t>{0xFFFFFF, 0x0000FF, 0x808080, 0x00FF00, 0x000000})); });
    Menu(s, cp::kSortButton, cp::kSortBrightness);
    // Brightness is the largest component, so pure red and pure green count as much as white.
    // These three keep the order they had after the reversal, so equal keys must not be
    // rearranged.
    s.inspect([] {
        const std::vector<uint32_t> c = EditColors();
        EXPECT_EQ(c.front(), 0x000000u);
        EXPECT_EQ(c[1], 0x808080u);  // 50 % brightness; the rest 100 %, in their order
        EXPECT_EQ((std::vector<uint32_t>(c.begin() + 2, c.end())), (std::vector<uint32_t>{0xFFFFFF, 0x0000FF, 0x00FF00}));
    });
    s.click(qvp::IDOK).click(qvp::IDOK);
    Run(s, r);
}

TEST_F(CustomizePaletteTest, FilesOpenSaveAndRefuse)
{
    // A file with top bytes set, a wrong signature, a huge count and a directory.
    std::vector<uint8_t> good(palette::kPaletteSignature, palette::kPaletteSignature + 17);
    for (uint8_t b : {3, 0, 0, 0, 0xFF, 0, 0, 0xAB, 0, 0xFF, 0, 0, 0, 0, 0xFF, 0})
        good.push_back(b);
    const std::string good_path = WriteBytes("good.qvp", good);
    // Only the signature differs, at the same length, so a refusal can come from nothing but that
    // check.
    std::vector<uint8_t> wrong = good;
    std::memcpy(wrong.data(), "quarvento palette", 17);
    const std::string wrong_path = WriteBytes("wrong.qvp", wrong);
    // Starts as a proper file of 256 colours. The count is then raised to 0x012C = 300 and 44 more
    // colours are appended, so the count agrees with the length and only the limit of 256 is
    // exceeded.
    std::vector<uint8_t> huge = palette::EncodePaletteFile(std::vector<uint32_t>(256, 0x123456));
    huge[17] = 0x2C;
    huge[18] = 0x01;  // 300
    for (int i = 0; i < 44 * 4; ++i)
        huge.push_back(0x77);
    const std::string huge_path = WriteBytes("huge.qvp", huge);
    const std::string saved = (dir_ / "saved.qvp").string();

    QvCustomizePaletteParams r = Record(kAllButtons);
    qa::Script s;
    s.answer("file", {qvp::IDOK, good_path, 0}).click(cp::kOpenButton);
    s.inspect([&] {
        EXPECT_EQ(EditColors(), (std::vector<uint32_t>{0xAB0000FF, 0x0000FF00, 0x00FF0000}));
        EXPECT_EQ(Running()->file_name(), good_path);
        EXPECT_FALSE(Running()->untitled());
        EXPECT_TRUE(qa::IsEnabled(cp::kSaveButton));
    });
    s.answer("file", {qvp::IDOK, wrong_path, 0}).click(cp::kOpenButton);
    // The OK click dismisses the message. A refused file must leave both the colours and the name
    // of the open one in place.
    s.click(qvp::IDOK).inspect([&] {
        ExpectBox(120, 121);
        EXPECT_EQ(Running()->edit_list().GetCount(), 3);
        EXPECT_EQ(Running()->file_name(), good_path);
    });
    s.answer("file", {qvp::IDOK, saved, 0}).click(cp::kSaveAsButton);
    s.inspect([&] {
        EXPECT_EQ(Running()->file_name(), saved);
        EXPECT_EQ(ReadBytes(saved), good);  // byte for byte, the top byte kept
    });
    s.answer("file", {qvp::IDOK, huge_path, 0}).click(cp::kOpenButton);
    s.inspect([] {
        EXPECT_EQ(Running()->edit_list().GetCount(), 256);
        // The last colour kept is the file's entry 255, so the surplus of 0x77 bytes was left
        // unread.
        EXPECT_EQ(Running()->edit_list().GetColor(255), 0x123456u);
    });
    // Modified, then New asks 118/119; Cancel keeps everything.
    ClickCell(s, cp::kSourceList, 0);
    Menu(s, cp::kRemoveArrow, cp::kConfirmRemove);
    ClickCell(s, cp::kEditList, 0);
    // The removal makes the palette modified, New asks about it, and the Cancel click answers that
    // question.
    s.click(cp::kRemoveButton).click(cp::kNewButton).click(qvp::IDCANCEL).inspect([] { ExpectBox(118, 119); });
    s.inspect([] { EXPECT_EQ(Running()->edit_list().GetCount(), 255); });
    s.click(cp::kNewButton).click(qvp::IDOK).inspect([] {
        EXPECT_EQ(Running()->edit_list().GetCount(), 0);
        EXPECT_TRUE(Running()->untitled());
        EXPECT_TRUE(Running()->file_name().empty());
    });
    // An empty, untitled palette counts as unmodified, so Close asks nothing.
    s.click(qvp::IDOK);
    Run(s, r);
    // Read after the dialog has gone: 17 + 4 bytes of header and three colours. Opening another
    // file, removing a colour and New must not have written to the saved one.
    const std::vector<uint8_t> bytes = ReadBytes(saved);
    EXPECT_EQ(bytes.size(), 21u + 12u);
}

// The left pane's views: the menu switches to a model, the readouts follow its colour, and
// Add takes the view's colour.
TEST_F(CustomizePaletteTest, ModelViewsFeedTheEdits)
{
    QvCustomizePaletteParams r = Record(kAllButtons);
    qa::Script s;
    // In a model view the source is a single colour instead of selected cells. The source list
    // gives way to the view, its combo box is disabled, and the index readout is empty because no
    // cell stands behind the colour.
    Menu(s, cp::kDisplayButton, cp::kPaneRgb);
    s.inspect([] {
        EXPECT_EQ(Running()->mode(), 4);
        EXPECT_TRUE(qa::IsVisible(4000));
        EXPECT_FALSE(qa::IsVisible(cp::kSourceList));
        EXPECT_FALSE(qa::IsEnabled(cp::kSourceCombo));
        EXPECT_EQ(qa::Text(cp::kLeftHtml), "HTML: #A6DE85");
        EXPECT_EQ(qa::Text(cp::kLeftIndex), "");
    });
    // The same colour as #A6DE85 in the readout, with red in the low byte: A6, DE, 85 becomes
    // 0x0085DEA6.
    s.click(cp::kAddButton).inspect([] { EXPECT_EQ(EditColors(), std::vector<uint32_t>{0x0085DEA6}); });
    // Adding the colour a second time brings up a question that names it by its components: 0xA6 =
    // 166, 0xDE = 222, 0x85 = 133.
    s.click(cp::kAddButton).click(qvp::IDOK).inspect([] {
        ASSERT_NE(LastBox(), nullptr);
        EXPECT_EQ(LastBox()->caption, KernelText(134));
        EXPECT_NE(LastBox()->text.find("166, 222, 133"), std::string::npos);
    });
    Menu(s, cp::kDisplayButton, cp::kPaneLab);
    s.inspect([] {
        EXPECT_EQ(Running()->mode(), 6);
        EXPECT_FALSE(qa::IsVisible(4000));
        EXPECT_TRUE(qa::IsVisible(4002));
    });
    // Going back to the palette must undo both changes: the list is shown and the combo box works
    // again.
    Menu(s, cp::kDisplayButton, cp::kPanePalette);
    s.inspect([] {
        EXPECT_EQ(Running()->mode(), 8);
        EXPECT_TRUE(qa::IsVisible(cp::kSourceList));
        EXPECT_TRUE(qa::IsEnabled(cp::kSourceCombo));
    });
    s.click(qvp::IDOK).click(qvp::IDOK);
    Run(s, r);
}

// Dragging source cells into the edit list adds them.
TEST_F(CustomizePaletteTest, DraggingIntoTheEditListAdds)
{
    QvCustomizePaletteParams r = Record(kAllButtons);
    qa::Script s;
    Menu(s, cp::kRemoveArrow, cp::kConfirmRemove);
    ClickCell(s, cp::kSourceList, 4);
    // The wait keeps the press that starts the drag from being the second half of a double click
    // on the same cell. The inner script is needed because the cell's place is known only in the
    // open dialog.
    s.wait(600).inspect([](qa::Script& more) {
        const qvp::RECT c = Running()->source_list().CellRect(4);
        more.drag(qa::Target(cp::kSourceList).at((c.left + c.right) / 2, (c.top + c.bottom) / 2),
                  qa::Target(cp::kEditList).at(40, 40));
    });
    s.inspect([] { EXPECT_EQ(EditColors(), std::vector<uint32_t>{palette::BuiltInSourcePalette(5)[4]}); });
    s.click(qvp::IDOK).click(qvp::IDOK);
    Run(s, r);
}

// Dragging edit cells out of the edit list removes them; dropped inside, they stay.
TEST_F(CustomizePaletteTest, DraggingOutOfTheEditListRemoves)
{
    QvCustomizePaletteParams r = Record(kAllButtons);
    qa::Script s;
    // Without the confirmation, dropping the cell outside removes it at once and the script has no
    // question to answer.
    Menu(s, cp::kRemoveArrow, cp::kConfirmRemove);
    SetEdit(s, {0x0000FF, 0x00FF00, 0xFF0000});
    ClickCell(s, cp::kEditList, 1);
    // From the middle of cell 1 to a point `dx` to its right within the edit list, or to
    // the source list.
    auto drag_cell_1 = [&s](int dx, bool out) {
        // out decides the target; dx counts only for a drop inside the edit list.
        s.wait(600).inspect([dx, out](qa::Script& more) {
            const qvp::RECT c = Running()->edit_list().CellRect(1);
            const int x = (c.left + c.right) / 2, y = (c.top + c.bottom) / 2;
            more.drag(qa::Target(cp::kEditList).at(x, y),
                      out ? qa::Target(cp::kSourceList).at(40, 40) : qa::Target(cp::kEditList).at(x + dx, y));
        });
    };
    // Two pixels from the middle of a 16-pixel cell is still the same cell.
    drag_cell_1(2, false);  // dropped on itself: nothing moves
    s.inspect([] { EXPECT_EQ(EditColors(), (std::vector<uint32_t>{0x0000FF, 0x00FF00, 0xFF0000})); });
    drag_cell_1(0, true);
    s.inspect([] { EXPECT_EQ(EditColors(), (std::vector<uint32_t>{0x0000FF, 0xFF0000})); });
    s.click(qvp::IDOK).click(qvp::IDOK);
    Run(s, r);
}

TEST_F(CustomizePaletteTest, GalleryPicture)
{
    QvCustomizePaletteParams r = Record(kAllButtons | kApplyBox);
    // The pictures go into the temporary folder itself, not into dir_, which TearDown deletes, so
    // they can be looked at after the run. Their content is not compared with anything.
    const std::string png = (std::filesystem::path(::testing::TempDir()) / "customize_palette_gallery.png").string();
    const std::string png2 = (std::filesystem::path(::testing::TempDir()) / "customize_palette_gallery_view.png").string();
    qa::Script s;
    ClickCells(s, cp::kSourceList, {0, 20, 40, 60, 80, 100, 120});
    s.click(cp::kAddButton);
    ClickCell(s, cp::kEditList, 2);
    s.snapshot(qa::Target::ActiveDialog(), png);
    Menu(s, cp::kDisplayButton, cp::kPaneHsbWheel);
    s.snapshot(qa::Target::ActiveDialog(), png2);
    s.click(qvp::IDOK).click(qvp::IDOK);
    Run(s, r);
    EXPECT_TRUE(std::filesystem::exists(png));
}

}  // namespace
}  // namespace qvdlg::testing
