// The colour list: layout arithmetic, the operations and their bad indexes, selection by
// mouse (single, Ctrl, Shift, repeated press), dragging with its notifications, reorder by
// drop position, double click, the tool tip text, scrolling and what it paints.
#include <gtest/gtest.h>

#include <vector>

#include "platform/backend/headless/headless.h"
#include "platform/core/input.h"
#include "platform/core/message_api.h"
#include "platform/core/messages.h"
#include "platform/core/styles.h"
#include "platform/core/virtual_keys.h"
#include "platform/core/window_api.h"
#include "platform/core/window_class.h"
#include "platform/controls/tooltip/tooltip_defs.h"
#include "platform/gdi/gdi_defs.h"
#include "platform/gdi/palette.h"
#include "platform/system/cursor.h"
#include "qvdlg/palette/color_list_ctrl.h"

namespace qvdlg::test {
namespace {

using qvp::headless::RunUntilIdle;
using L = CQVColorListCtrl;

// Parent window of the list that writes down the code of every notification in the order it
// arrives. A test clears codes just before the step it checks, so that Count() sees only what that
// step caused.
class CodeHost : public qvp::fw::WindowObject {
public:
    std::vector<unsigned> codes;
    // Called on notification 5, as an owner that sets its own drag cursor would.
    qvp::HCURSOR cursor_on_drag = nullptr;
    // Not owned. SetUp points it at the fixture's list, and it is used only together with
    // cursor_on_drag.
    CQVColorListCtrl* list = nullptr;

protected:
    bool OnNotify(qvp::WPARAM, qvp::LPARAM lp, qvp::LRESULT* result) override
    {
        const auto* n = reinterpret_cast<const qvp::NMHDR*>(lp);
        codes.push_back(n->code);
        // The cursor is handed over from inside the notification because SetDragCursor returns 0
        // while no drag holds the capture.
        if (n->code == L::kNotifyDragMove && cursor_on_drag && list)
            list->SetDragCursor(cursor_on_drag);
        *result = 0;
        return true;
    }
};

// Gives each test a new popup host with a list whose client area is 100 × 80 pixels. With cells 19
// pixels apart that makes five columns, which the indexes, rows and scroll positions expected
// below rely on.
class ColorListFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        qvp::WNDCLASS existing{};
        // A window class stays registered after its windows are gone, so only the first test that
        // runs in a process registers it; later ones find it here.
        if (!qvp::GetClassInfo(nullptr, "QVTestHostClass", &existing)) {
            qvp::WNDCLASS wc{};
            wc.lpszClassName = "QVTestHostClass";
            // A system colour index plus one, cast to a brush handle, is the platform's way to
            // name a system colour as the class background.
            wc.hbrBackground = reinterpret_cast<qvp::HBRUSH>(static_cast<uintptr_t>(qvp::COLOR_BTNFACE + 1));
            qvp::RegisterClass(&wc);
        }
        ASSERT_TRUE(host.CreateEx(0, "QVTestHostClass", "host", qvp::WS_POPUP | qvp::WS_VISIBLE, {20, 20, 320, 260},
                                  nullptr, 0));
        ASSERT_TRUE(list.Create({10, 10, 130, 110}, host.hwnd(), 3333, "Image Colors"));
        host.list = &list;
        SetClientWidth(100, 80);
        RunUntilIdle();
    }

    void TearDown() override
    {
        // Destroying a parent window destroys its children too, so the list goes first, while its
        // own window still exists.
        list.DestroyWindow();
        host.DestroyWindow();
        RunUntilIdle();
    }

    // Resizes the list so that its client area is w × h.
    void SetClientWidth(int w, int h)
    {
        // The frame thickness is measured as the window size minus the client size and added back
        // to the wanted size. The result is w × h as long as the frame stays the same during the
        // move.
        const qvp::RECT win = list.GetWindowRect(), client = list.GetClientRect();
        const int extra_w = (win.right - win.left) - (client.right - client.left);
        const int extra_h = (win.bottom - win.top) - (client.bottom - client.top);
        qvp::MoveWindow(list.hwnd(), 10, 10, w + extra_w, h + extra_h, qvp::TRUE);
        RunUntilIdle();
    }

    // Sets entries 0 to n - 1. Red is i * 9 modulo 256, and because 9 is odd it differs for every
    // i below 256, so up to 256 colours are all distinct and a moved colour can be told from its
    // neighbours. A failed ASSERT leaves only this helper, not the calling test.
    void Fill(int n)
    {
        std::vector<QVCOLORREF> colors;
        for (int i = 0; i < n; ++i) colors.push_back(QV_RGB(i * 9 % 256, 255 - i * 5 % 256, i * 31 % 256));
        ASSERT_EQ(list.SetColors(colors.data(), 0, n - 1), 1);
    }

    // CellRect answers in document coordinates, so the scroll position is taken off before the
    // conversion to the screen. Adding 8 aims at the middle of a 16-pixel cell: unscrolled, cell 6
    // starts at (23, 20) and gives client point (31, 28).
    qvp::POINT CellScreen(int index) const
    {
        const qvp::RECT r = list.CellRect(index);
        const qvp::POINT scroll = list.DeviceScrollPosition();
        qvp::POINT p{r.left + 8 - scroll.x, r.top + 8 - scroll.y};
        qvp::ClientToScreen(list.hwnd(), &p);
        return p;
    }

    // A click with the virtual clock moved on, so that two clicks are never a double click.
    void ClickCell(int index, int modifier_key = 0)
    {
        qvp::headless::AdvanceClock(1000);
        // The key goes down before the press and comes up after the release, so the list sees it
        // held during the click and the next click starts without it. 0 means no key.
        if (modifier_key) qvp::headless::KeyDown(modifier_key);
        qvp::headless::Click(qvp::MouseButton::Left, CellScreen(index));
        if (modifier_key) qvp::headless::KeyUp(modifier_key);
        RunUntilIdle();
    }

    // Adds up the comparisons as 0 or 1, over everything recorded since codes was last cleared.
    int Count(unsigned code) const
    {
        int n = 0;
        for (unsigned c : host.codes) n += c == code;
        return n;
    }

    CodeHost host;
    CQVColorListCtrl list;
};

// Checks the arithmetic at five widths, then one cell rectangle. Rows are the colours divided by
// the columns, rounded up, and the document is 19 pixels per column and per row.
TEST_F(ColorListFixture, LayoutFromTheClientWidthAndTheRows)
{
    struct Case {
        int width, colors, columns, offset, rows, doc_w, doc_h;
    };
    // The offsets equal (width - columns * 19 + 3) / 2, which centres the cells without the
    // 3-pixel gap after the last column: 100 gives 8 / 2 = 4, 200 gives 13 / 2 = 6 and 10 gives -6
    // / 2 = -3. The width of 10 shows that there is always at least one column, and the last case
    // that an empty list has no document size although it has columns.
    for (const Case c : {Case{100, 11, 5, 4, 3, 95, 57}, Case{100, 10, 5, 4, 2, 95, 38}, Case{19, 3, 1, 1, 3, 19, 57},
                         Case{10, 2, 1, -3, 2, 19, 38}, Case{200, 0, 10, 6, 0, 0, 0}}) {
        SetClientWidth(c.width, 80);
        // Emptied each time so that the row count comes from this case's colours alone; the case
        // with 0 colours needs the list to be empty.
        list.Clear();
        if (c.colors) Fill(c.colors);
        EXPECT_EQ(list.columns(), c.columns) << c.width;
        EXPECT_EQ(list.left_offset(), c.offset) << c.width;
        EXPECT_EQ(list.rows(), c.rows) << c.width;
        EXPECT_EQ(list.total_size().cx, c.doc_w) << c.width;
        EXPECT_EQ(list.total_size().cy, c.doc_h) << c.width;
    }
    SetClientWidth(100, 80);
    Fill(11);
    const qvp::RECT r6 = list.CellRect(6);  // second row, second column
    // Index 6 with five columns is row 1, column 1. Left is 1 * 19 plus the offset 4, and top is 1
    // * 19 plus a fixed margin of 1.
    EXPECT_EQ(r6.left, 19 + 4);
    EXPECT_EQ(r6.top, 19 + 1);
    EXPECT_EQ(r6.right, r6.left + 16);
    EXPECT_EQ(r6.bottom, r6.top + 16);
    // The valid indexes are 0 to 10. The first one past them gives an empty rectangle rather than
    // the place where a twelfth cell would go.
    EXPECT_EQ(list.CellRect(11).right, 0);
}

// Walks one list through its operations, so each expectation depends on the calls above it. A
// refused call returns 0 and leaves the list as it was.
TEST_F(ColorListFixture, OperationsRefuseBadIndexesAndNeverReadPastTheList)
{
    // The first colour differs from 0x00000001 only in its top byte, which lets the searches below
    // show that the whole value is compared.
    const QVCOLORREF three[3] = {0x01000001u, 0x00000002u, 0x00000003u};
    EXPECT_EQ(list.SetColors(three, 1, 2), 0);   // first past the end of an empty list
    EXPECT_EQ(list.SetColors(three, -1, 1), 0);
    EXPECT_EQ(list.SetColors(three, 0, -2), 0);  // last < first - 1
    EXPECT_EQ(list.SetColors(nullptr, 0, 2), 0);
    EXPECT_EQ(list.SetColors(three, 0, -1), 1);  // nothing to set is fine
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.SetColors(three, 0, 2), 1);
    EXPECT_EQ(list.GetColor(0), 0x01000001u);  // the top byte is kept as given
    // first may equal the count, which appends. The array is read from its own start, not from
    // index first, so three[0] lands at index 3 and the list then holds 0x01000001 twice, at 0 and
    // 3.
    EXPECT_EQ(list.SetColors(three, 3, 3), 1);  // appends at the end
    EXPECT_EQ(list.GetCount(), 4);
    for (int bad : {-1, 4, 1000000}) EXPECT_EQ(list.GetColor(bad), 0u) << bad;
    // An insert position may equal the count, here 4, but not exceed it. RemoveColor needs an
    // existing entry and so refuses 4.
    EXPECT_EQ(list.InsertColor(0x55, 5), 0);
    EXPECT_EQ(list.InsertColor(0x55, -1), 0);
    EXPECT_EQ(list.RemoveColor(4), 0);
    EXPECT_EQ(list.InsertColor(0x55, 4), 1);
    EXPECT_EQ(list.GetColor(4), 0x55u);
    // kSearchUp looks towards higher indexes from the start index and kSearchDown towards lower
    // ones. That is why the search down from 4 finds the copy of 0x01000001 at 3 before the one at
    // 0.
    EXPECT_EQ(list.FindColor(0x00000002u, 0, L::kSearchUp), 1);
    EXPECT_EQ(list.FindColor(0x00000002u, 4, L::kSearchDown), 1);
    EXPECT_EQ(list.FindColor(0x01000001u, 4, L::kSearchDown), 3);
    EXPECT_EQ(list.FindColor(0x00000001u, 0, L::kSearchUp), -1);  // exact 32-bit match only
    // The colour is in the list, at index 4, but a start index past the end finds nothing.
    EXPECT_EQ(list.FindColor(0x55u, 9, L::kSearchUp), -1);
    EXPECT_EQ(list.Select(7), 0);
    EXPECT_EQ(list.SetSelection({2, 9, 3}), 0);  // stops at the bad index, keeps 2
    EXPECT_EQ(list.selection(), std::vector<int>{2});
    // From here to the Count() below, only SetCount(8) and SetCount(2) change the list, so two
    // notifications also prove that the refused calls send none.
    host.codes.clear();
    EXPECT_EQ(list.SetCount(8), 1);
    EXPECT_EQ(list.GetColor(7), 0u);  // appended entries are black
    EXPECT_TRUE(list.selection().empty());
    EXPECT_EQ(list.SetCount(2), 1);
    EXPECT_EQ(list.rows(), 1);
    EXPECT_EQ(list.SetCount(-1), 0);
    EXPECT_EQ(list.SetCount(L::kMaxColors + 1), 0);
    EXPECT_EQ(list.SetCount(2000000000), 0);
    // first equals the count and would be accepted, so it is last that is refused: index
    // kMaxColors would need kMaxColors + 1 entries.
    EXPECT_EQ(list.SetColors(three, 2, L::kMaxColors), 0);  // would read far past the caller's array's end
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(Count(L::kNotifyContentsChanged), 2);
    // With nothing selected GetSelection returns 0 and does not touch the caller's vector, so the
    // 42 must survive.
    std::vector<int> out{42};
    EXPECT_EQ(list.GetSelection(out), 0);
    EXPECT_EQ(out, std::vector<int>{42});
}

// The mirror is a palette of fixed size that has to be brought up to date by every change of the
// list, including the entries that a removal leaves free.
TEST_F(ColorListFixture, ThePaletteMirrorFollowsTheFirst256Colours)
{
    const QVCOLORREF colors[3] = {QV_RGB(1, 2, 3), QV_RGB(4, 5, 6), QV_RGB(7, 8, 9)};
    ASSERT_EQ(list.SetColors(colors, 0, 2), 1);
    auto entry = [&](int i) {
        qvp::PALETTEENTRY e{};
        qvp::GetPaletteEntries(list.palette_mirror(), static_cast<qvp::UINT>(i), 1, &e);
        return QV_RGB(e.peRed, e.peGreen, e.peBlue);
    };
    // Asked without a buffer, GetPaletteEntries returns the number of entries: 256 although the
    // list holds three colours.
    EXPECT_EQ(qvp::GetPaletteEntries(list.palette_mirror(), 0, 0, nullptr), 256u);
    EXPECT_EQ(entry(1), QV_RGB(4, 5, 6));
    ASSERT_EQ(list.RemoveColor(0), 1);
    EXPECT_EQ(entry(0), QV_RGB(4, 5, 6));
    EXPECT_EQ(entry(2), 0u);  // removed from the end: black
    // The list is now (4, 5, 6), (7, 8, 9). Inserting at 1 pushes (7, 8, 9) to entry 2, and the
    // mirror must show the shift as well as the new colour.
    ASSERT_EQ(list.InsertColor(QV_RGB(9, 9, 9), 1), 1);
    EXPECT_EQ(entry(1), QV_RGB(9, 9, 9));
    EXPECT_EQ(entry(2), QV_RGB(7, 8, 9));
}

// The selection is kept in the order in which cells were chosen, not sorted, and the vectors
// compared here depend on that.
TEST_F(ColorListFixture, MouseSelectionInTheOrderOfThePresses)
{
    Fill(11);
    ClickCell(7);
    // With one cell selected, Shift extends from it to the pressed cell, in that direction: from 7
    // down to 2, and further below from 0 up to 3.
    ClickCell(2, qvp::VK_SHIFT);
    EXPECT_EQ(list.selection(), (std::vector<int>{7, 6, 5, 4, 3, 2}));
    ClickCell(9, qvp::VK_SHIFT);  // Shift with several selected changes nothing
    EXPECT_EQ(list.selection(), (std::vector<int>{7, 6, 5, 4, 3, 2}));
    ClickCell(0);
    ClickCell(3, qvp::VK_SHIFT);
    EXPECT_EQ(list.selection(), (std::vector<int>{0, 1, 2, 3}));
    ClickCell(10);
    ClickCell(4, qvp::VK_CONTROL);
    ClickCell(1, qvp::VK_CONTROL);
    ClickCell(4, qvp::VK_CONTROL);  // already selected: stays
    EXPECT_EQ(list.selection(), (std::vector<int>{10, 4, 1}));
    // A plain press on a selected cell keeps all three; the second leaves only that cell.
    ClickCell(4);
    EXPECT_EQ(list.selection(), (std::vector<int>{10, 4, 1}));
    ClickCell(4);
    EXPECT_EQ(list.selection(), std::vector<int>{4});

    // Without multiple selection a Ctrl press replaces the selection as a plain press does.
    list.SetMultipleSelection(false);
    ClickCell(8, qvp::VK_CONTROL);
    EXPECT_EQ(list.selection(), std::vector<int>{8});
}

TEST_F(ColorListFixture, DoubleClickNotifiesOnlyWithASelection)
{
    Fill(6);
    host.codes.clear();
    qvp::RECT empty_area = list.GetClientRect();  // below the single row: no cell
    // Six colours in five columns fill two rows, 38 pixels, so the point at y = 80 - 5 = 75 is
    // below every cell and the clicks there select nothing.
    qvp::POINT below{empty_area.right / 2, empty_area.bottom - 5};
    qvp::ClientToScreen(list.hwnd(), &below);
    qvp::headless::Click(qvp::MouseButton::Left, below);
    qvp::headless::Click(qvp::MouseButton::Left, below);
    RunUntilIdle();
    EXPECT_EQ(Count(L::kNotifyDoubleClick), 0);
    // Separates the next two clicks from the two above. Between themselves the clock stands still,
    // so they form one double click.
    qvp::headless::AdvanceClock(1000);
    qvp::headless::Click(qvp::MouseButton::Left, CellScreen(3));
    qvp::headless::Click(qvp::MouseButton::Left, CellScreen(3));
    RunUntilIdle();
    EXPECT_EQ(Count(L::kNotifyDoubleClick), 1);
    qvp::headless::Click(qvp::MouseButton::Right, CellScreen(3));
    RunUntilIdle();
    EXPECT_EQ(Count(L::kNotifyRightButtonUp), 1);
}

TEST_F(ColorListFixture, ReorderMovesTheDraggedColourToTheDropCell)
{
    Fill(11);
    list.SetReorder(true);
    const QVCOLORREF moved = list.GetColor(0), second = list.GetColor(1);
    host.codes.clear();
    qvp::headless::AdvanceClock(1000);
    qvp::headless::MouseDown(qvp::MouseButton::Left, CellScreen(0));
    qvp::headless::MouseMove(CellScreen(2));
    // The messages are handled while the button is still down, because the capture and the cursor
    // can only be looked at during the drag.
    RunUntilIdle();
    EXPECT_EQ(qvp::GetCapture(), list.hwnd());
    EXPECT_EQ(qvp::GetCursorShape(qvp::GetCursor())->standardId, 0u);  // cursor 101, not the arrow
    qvp::headless::MouseMove(CellScreen(4));
    qvp::headless::MouseUp(qvp::MouseButton::Left, CellScreen(4));
    RunUntilIdle();
    // The colour is taken out of 0 and put in at 4, so the old entries 1 to 4 each move down by
    // one and the selection follows the colour.
    EXPECT_EQ(list.GetColor(4), moved);
    EXPECT_EQ(list.GetColor(0), second);
    EXPECT_EQ(list.selection(), std::vector<int>{4});
    // One notification for each of the two mouse moves; the release adds only the end.
    EXPECT_EQ(Count(L::kNotifyDragMove), 2);
    EXPECT_EQ(Count(L::kNotifyDragEnd), 1);
    EXPECT_NE(qvp::GetCapture(), list.hwnd());

    // Released below every cell (inside the client area): the last cell is the target.
    qvp::headless::AdvanceClock(1000);
    qvp::headless::MouseDown(qvp::MouseButton::Left, CellScreen(1));
    // The three rows of 11 colours end at 57 pixels, so y = 75 is inside the client area but below
    // the cells.
    qvp::POINT low{50, 75};
    qvp::ClientToScreen(list.hwnd(), &low);
    qvp::headless::MouseMove(low);
    qvp::headless::MouseUp(qvp::MouseButton::Left, low);
    RunUntilIdle();
    EXPECT_EQ(list.selection(), std::vector<int>{10});

    // Released outside the control: nothing moves, the drag still ends.
    const QVCOLORREF at3 = list.GetColor(3);
    host.codes.clear();
    qvp::headless::AdvanceClock(1000);
    qvp::headless::MouseDown(qvp::MouseButton::Left, CellScreen(3));
    qvp::headless::MouseMove(CellScreen(2));
    // In the host's client coordinates: the list starts at (10, 10) and is little more than 100 ×
    // 80, so this point is on the host and well clear of the list.
    qvp::POINT outside{250, 200};
    qvp::ClientToScreen(host.hwnd(), &outside);
    qvp::headless::MouseMove(outside);
    qvp::headless::MouseUp(qvp::MouseButton::Left, outside);
    RunUntilIdle();
    EXPECT_EQ(list.GetColor(3), at3);
    EXPECT_EQ(Count(L::kNotifyDragEnd), 1);
}

// A quick drag whose first move lands outside the list is still the list's drag: it moves,
// ends where it is released, and leaves nothing armed for the next plain move.
TEST_F(ColorListFixture, ADragWhoseFirstMoveLeavesTheListIsStillItsDrag)
{
    Fill(5);
    host.codes.clear();
    qvp::POINT outside{250, 200};
    qvp::ClientToScreen(host.hwnd(), &outside);
    qvp::headless::AdvanceClock(1000);
    qvp::headless::MouseDown(qvp::MouseButton::Left, CellScreen(1));
    RunUntilIdle();
    // The capture is taken at the press, before any move. Without it the first move, which lands
    // on the host, would never reach the list.
    EXPECT_EQ(qvp::GetCapture(), list.hwnd());
    qvp::headless::MouseMove(outside);
    qvp::headless::MouseUp(qvp::MouseButton::Left, outside);
    RunUntilIdle();
    EXPECT_EQ(Count(L::kNotifyDragMove), 1);
    EXPECT_EQ(Count(L::kNotifyDragEnd), 1);
    EXPECT_NE(qvp::GetCapture(), list.hwnd());

    // A press released without a move gives the mouse back and starts nothing.
    host.codes.clear();
    qvp::headless::AdvanceClock(1000);
    qvp::headless::Click(qvp::MouseButton::Left, CellScreen(2));
    qvp::headless::MouseMove(CellScreen(3));
    RunUntilIdle();
    EXPECT_NE(qvp::GetCapture(), list.hwnd());
    EXPECT_EQ(Count(L::kNotifyDragMove), 0);
    EXPECT_EQ(Count(L::kNotifyDragEnd), 0);
}

TEST_F(ColorListFixture, DragWithoutReorderOrWithDraggingOffMovesNothing)
{
    Fill(5);
    const std::vector<QVCOLORREF> before{list.GetColor(0), list.GetColor(1), list.GetColor(2)};
    qvp::headless::MouseDown(qvp::MouseButton::Left, CellScreen(0));
    qvp::headless::MouseMove(CellScreen(2));
    // The owner's cursor is copied and used for the rest of the drag.
    static const uint8_t and_plane[128] = {}, xor_plane[128] = {};
    // A 32 × 32 cursor with one bit per pixel needs 32 * 32 / 8 = 128 bytes for each plane. The
    // host hands it to the list on the next drag notification.
    host.cursor_on_drag = qvp::CreateCursor(nullptr, 1, 1, 32, 32, and_plane, xor_plane);
    qvp::headless::MouseMove(CellScreen(1));
    qvp::headless::MouseUp(qvp::MouseButton::Left, CellScreen(2));
    RunUntilIdle();
    EXPECT_EQ((std::vector<QVCOLORREF>{list.GetColor(0), list.GetColor(1), list.GetColor(2)}), before);
    EXPECT_EQ(list.SetDragCursor(host.cursor_on_drag), 0);  // not while no drag holds the capture
    qvp::DestroyCursor(host.cursor_on_drag);
    // Cleared so that the host cannot pass on the destroyed handle when a later drag notifies it.
    host.cursor_on_drag = nullptr;

    list.SetDragging(false);
    host.codes.clear();
    qvp::headless::AdvanceClock(1000);
    qvp::headless::MouseDown(qvp::MouseButton::Left, CellScreen(0));
    qvp::headless::MouseMove(CellScreen(3));
    qvp::headless::MouseUp(qvp::MouseButton::Left, CellScreen(3));
    RunUntilIdle();
    EXPECT_EQ(Count(L::kNotifyDragMove), 0);
    EXPECT_EQ(Count(L::kNotifyDragEnd), 0);
}

TEST_F(ColorListFixture, HoverTipAndTimer)
{
    Fill(6);
    // The temporary vector lives until the end of this statement, long enough for the call. Its
    // single colour goes to index 2 and leaves the other five entries alone.
    list.SetColors(std::vector<QVCOLORREF>{QV_RGB(12, 34, 56)}.data(), 2, 2);
    host.codes.clear();
    qvp::headless::MouseMove(CellScreen(2));
    RunUntilIdle();
    EXPECT_EQ(list.hover_index(), 2);
    EXPECT_EQ(Count(L::kNotifyHoverChanged), 1);
    char text[64] = {};
    qvp::TOOLINFOA ti{};
    ti.cbSize = sizeof ti;
    // The window and the id together name the tool whose text is wanted, and cbSize tells the tool
    // tip which form of the structure it was given.
    ti.hwnd = list.hwnd();
    ti.uId = L::kToolId;
    ti.lpszText = text;
    qvp::SendMessage(list.tool_tip(), qvp::TTM_GETTEXTA, sizeof text, reinterpret_cast<qvp::LPARAM>(&ti));
    EXPECT_STREQ(text, "RGB: 12, 34, 56");
    qvp::POINT away{250, 200};
    qvp::ClientToScreen(host.hwnd(), &away);
    qvp::headless::MouseMove(away);
    // With the pointer over the host the list receives no more mouse moves, so the hover cell is
    // dropped only after time has passed; 150 ms of the virtual clock is enough.
    qvp::headless::AdvanceClock(150);
    EXPECT_EQ(list.hover_index(), -1);
}

TEST_F(ColorListFixture, ScrollsWithKeysAndToASelectedCell)
{
    Fill(256);  // 52 rows of 19 pixels in an 80-pixel client
    // 256 colours in five columns need 52 rows, since 51 hold only 255, which makes 988 pixels.
    EXPECT_EQ(list.total_size().cy, 52 * 19);
    EXPECT_TRUE(list.HandleScrollKey(qvp::VK_NEXT));
    // Page Down moves by one client height. End stops at 988 - 80 = 908, where the last row
    // touches the lower edge.
    EXPECT_EQ(list.DeviceScrollPosition().y, 80);
    EXPECT_TRUE(list.HandleScrollKey(qvp::VK_END));
    EXPECT_EQ(list.DeviceScrollPosition().y, 52 * 19 - 80);
    EXPECT_TRUE(list.HandleScrollKey(qvp::VK_HOME));
    // The cell spans 40 * 19 + 1 = 761 to 777, so any scroll position from 697 to 761 shows all of
    // it; the checks accept that whole range.
    ASSERT_EQ(list.Select(200), 1);  // row 40: scrolled so that it is fully visible
    const int y = list.DeviceScrollPosition().y;
    const qvp::RECT cell = list.CellRect(200);
    EXPECT_LE(y, cell.top);
    EXPECT_GE(y + 80, cell.bottom);
    // A click on the scrolled cell finds it with the scroll position added.
    ClickCell(201);
    EXPECT_EQ(list.selection(), std::vector<int>{201});
}

TEST_F(ColorListFixture, PaintsCellsFramesAndTheSelection)
{
    Fill(11);
    list.Select(1);
    // Takes the pointer off the host, which starts at (20, 20), so that no cell is painted as
    // hovered.
    qvp::headless::MouseMove({0, 0});
    RunUntilIdle();
    const auto image = qvp::headless::WindowImage(host.hwnd());
    ASSERT_TRUE(image);
    qvp::POINT origin{0, 0};
    qvp::ClientToScreen(list.hwnd(), &origin);
    const qvp::RECT host_win = host.GetWindowRect();
    // Reads a pixel of the host's picture, which includes its child. The list's client origin is
    // made relative to the host's window corner, and the list is not scrolled, as its 57 pixels
    // fit into 80.
    auto at = [&](int index, int dx, int dy) {
        const qvp::RECT r = list.CellRect(index);
        return image->pixel(origin.x - host_win.left + r.left + dx, origin.y - host_win.top + r.top + dy);
    };
    const QVCOLORREF c0 = list.GetColor(0);
    // List colours have red in the low byte and picture pixels have blue there, so the outer bytes
    // change places: 0x030201 becomes 0x010203.
    const uint32_t rgb0 = ((c0 & 0xFF) << 16) | (c0 & 0xFF00) | ((c0 >> 16) & 0xFF);
    EXPECT_EQ(at(0, 8, 8), rgb0);
    EXPECT_EQ(at(0, 0, 0), 0x000000u);   // black frame
    EXPECT_EQ(at(1, 0, 0), 0xFFFFFFu);   // selected: white frame
    EXPECT_NE(at(1, 1, 1), at(1, 8, 8));  // and a sunken frame inside it
}

}  // namespace
}  // namespace qvdlg::test
