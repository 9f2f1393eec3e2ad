// Tool tips: tools by rectangle and by window, given texts and texts asked for with
// TTN_NEEDTEXTA/W into the 80-character buffer, the delays, activation, relaying.
#include "../controls_fixture.h"
#include "platform/controls/tooltip/tool_tip.h"
#include "platform/controls/wide_text.h"

namespace ctltest {

// Creates one tip window for the parent, registers tools with it and moves a simulated pointer
// over them, while Wait advances the time on which the tip's delays run. A tool is identified by
// its window and ID together. It either subclasses that window to see the mouse by itself or
// depends on TTM_RELAYEVENT. The result is read from the tip's visibility and from the text it
// shows.
class ControlsToolTip : public ControlsFixture {
protected:
    void SetUp() override
    {
        ControlsFixture::SetUp();
        // TTS_ALWAYSTIP lets the tip show even while its owner is not the active window. The size
        // is zero because the tip takes its size when it has a text to show.
        tip_ = CreateWindowEx(WS_EX_TOPMOST, TOOLTIPS_CLASS, "", WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, parent_hwnd(),
                              nullptr, nullptr, nullptr);
        ASSERT_NE(tip_, nullptr);
        // Short fixed delays let the tests check the exact edge: still hidden after 99 ms, visible
        // at 100.
        SendMessage(tip_, TTM_SETDELAYTIME, TTDT_INITIAL, 100);
        SendMessage(tip_, TTM_SETDELAYTIME, TTDT_AUTOPOP, 1000);
    }
    void TearDown() override
    {
        // The tip goes first, while the parent that owns it still exists.
        DestroyWindow(tip_);
        ControlsFixture::TearDown();
    }
    // The rectangle is in the parent's client coordinates. With the default flag the tip watches
    // the parent's mouse messages itself; passing 0 leaves the tool silent until the messages are
    // relayed.
    void AddRectTool(UINT id, RECT rc, char* text, UINT flags = TTF_SUBCLASS)
    {
        TOOLINFOA ti{};
        ti.cbSize = sizeof ti;
        ti.uFlags = flags;
        ti.hwnd = parent_hwnd();
        ti.uId = id;
        ti.rect = rc;
        ti.lpszText = text;
        ASSERT_TRUE(SendMessage(tip_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti)));
    }
    ToolTip* Object() const { return dynamic_cast<ToolTip*>(GetWindowObject(tip_)); }
    HWND tip_ = nullptr;
};

TEST_F(ControlsToolTip, ShowsAfterTheInitialDelayNearThePointerAndPopsLater)
{
    char text[] = "Zoom to fit";
    AddRectTool(1, {10, 10, 110, 60}, text);
    EXPECT_EQ(SendMessage(tip_, TTM_GETTOOLCOUNT, 0, 0), 1);
    Move(parent_hwnd(), {50, 30});
    Wait(99);
    EXPECT_FALSE(IsWindowVisible(tip_));
    Wait(1);
    ASSERT_TRUE(IsWindowVisible(tip_));
    EXPECT_EQ(Object()->shown_text(), "Zoom to fit");
    EXPECT_TRUE(GetWindowLongPtr(tip_, GWL_EXSTYLE) & WS_EX_TOPMOST);
    RECT rc;
    GetWindowRect(tip_, &rc);
    // The tip lines up with the pointer's x and sits below it, but less than 30 pixels away.
    EXPECT_EQ(rc.left, 50);
    EXPECT_GT(rc.top, 30);
    EXPECT_LT(rc.top, 60);
    EXPECT_EQ(GetActiveWindow(), parent_hwnd()) << "showing never activates the tip";
    Wait(1000);
    EXPECT_FALSE(IsWindowVisible(tip_)) << "the auto-pop delay hides it";

    // Leaving the tool and coming back shows it again; a press hides it.
    Move(parent_hwnd(), {200, 200});
    // The step outside is needed: once the tip has timed out, resting or moving inside the same
    // tool does not bring it back.
    Move(parent_hwnd(), {60, 30});
    Wait(100);
    EXPECT_TRUE(IsWindowVisible(tip_));
    Press(parent_hwnd(), {60, 30});
    Release(parent_hwnd(), {60, 30});
    EXPECT_FALSE(IsWindowVisible(tip_));
    // Five times the initial delay, so a tip that was merely restarted by the press would have
    // shown by now.
    Wait(500);
    EXPECT_FALSE(IsWindowVisible(tip_)) << "not until the pointer leaves the tool";
}

TEST_F(ControlsToolTip, CallbackTextsInBothFormsWithABoundedBuffer)
{
    HWND child = Make(PROGRESS_CLASS, 0, {200, 10, 260, 40}, 9);
    TOOLINFOA by_window{};
    by_window.cbSize = sizeof by_window;
    // With TTF_IDISHWND the ID is a window handle and the tool covers that whole window, so no
    // rectangle is set.
    by_window.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    by_window.hwnd = parent_hwnd();
    by_window.uId = reinterpret_cast<uintptr_t>(child);
    // This marker in place of a string makes the tip ask the parent for the text when it is about
    // to show.
    by_window.lpszText = LPSTR_TEXTCALLBACKA;
    SendMessage(tip_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&by_window));
    TOOLINFOW wide{};
    wide.cbSize = sizeof wide;
    wide.uFlags = TTF_SUBCLASS;
    wide.hwnd = parent_hwnd();
    wide.uId = 2;
    wide.rect = RECT{10, 100, 110, 150};
    wide.lpszText = LPSTR_TEXTCALLBACKW;
    SendMessage(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&wide));

    std::vector<UINT> asked;
    std::vector<uintptr_t> ids;
    parent().hook = [&](UINT msg, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
        if (msg != WM_NOTIFY) return std::nullopt;
        auto* hdr = reinterpret_cast<NMHDR*>(lp);
        if (hdr->code == TTN_NEEDTEXTA) {
            asked.push_back(hdr->code);
            // For the window tool idFrom is the child's handle, for the rectangle tool it is the
            // plain ID 2.
            ids.push_back(hdr->idFrom);
            // Fills all 80 characters without a terminator: the tip must not read past them.
            std::memset(reinterpret_cast<NMTTDISPINFOA*>(lp)->szText, 'x', kToolTipTextBuffer);
            return 0;
        }
        if (hdr->code == TTN_NEEDTEXTW) {
            asked.push_back(hdr->code);
            ids.push_back(hdr->idFrom);
            auto* info = reinterpret_cast<NMTTDISPINFOW*>(lp);
            // The copy is limited to the size of the buffer, unlike the answer above that fills it
            // to the last character.
            CopyTruncated(std::wstring(L"Send original \u00e9"), info->szText, kToolTipTextBuffer);
            return 0;
        }
        return std::nullopt;
    };
    Move(parent_hwnd(), {230, 20});
    Wait(100);
    ASSERT_TRUE(IsWindowVisible(tip_));
    // Exactly 80 characters: reading stops at the end of the buffer even though no terminator was
    // found.
    EXPECT_EQ(Object()->shown_text(), std::string(kToolTipTextBuffer, 'x'));
    Move(parent_hwnd(), {50, 120});
    Wait(100);
    EXPECT_EQ(Object()->shown_text(), "Send original \u00e9");
    // The form of the question follows the form of the message that added the tool, and showing
    // each tip asks once.
    EXPECT_EQ(asked, (std::vector<UINT>{TTN_NEEDTEXTA, TTN_NEEDTEXTW}));
    EXPECT_EQ(ids, (std::vector<uintptr_t>{reinterpret_cast<uintptr_t>(child), 2}));
}

TEST_F(ControlsToolTip, ActivationRelayHitTestAndTools)
{
    char text[] = "Actual size";
    AddRectTool(5, {10, 10, 110, 60}, text, 0);  // relayed by hand
    SendMessage(tip_, TTM_ACTIVATE, FALSE, 0);
    POINT screen = ScreenAt(parent_hwnd(), {40, 40});
    // The simulated pointer is moved along with the relayed message, so the real position and the
    // message agree.
    headless::MouseMove(screen);
    Pump();
    // The message carries the position twice: client coordinates in lParam and screen coordinates
    // in the last member.
    MSG m{parent_hwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(40, 40), 0, screen};
    SendMessage(tip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
    Wait(200);
    EXPECT_FALSE(IsWindowVisible(tip_)) << "an inactive tip never shows";
    SendMessage(tip_, TTM_ACTIVATE, TRUE, 0);
    m.lParam = MAKELPARAM(41, 40);
    SendMessage(tip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
    // The pointer leaves the tool and comes back, with each step relayed, so that the tip sees a
    // new entry and starts its delay afresh.
    headless::MouseMove(ScreenAt(parent_hwnd(), {300, 300}));
    Pump();
    m.lParam = MAKELPARAM(300, 300);
    SendMessage(tip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
    headless::MouseMove(screen);
    Pump();
    m.lParam = MAKELPARAM(40, 40);
    SendMessage(tip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
    Wait(100);
    EXPECT_TRUE(IsWindowVisible(tip_));

    // The window and point are the input; on a hit the tip fills in the tool, here the one with ID
    // 5.
    TTHITTESTINFOA hit{};
    hit.hwnd = parent_hwnd();
    hit.pt = POINT{20, 20};
    EXPECT_TRUE(SendMessage(tip_, TTM_HITTESTA, 0, reinterpret_cast<LPARAM>(&hit)));
    EXPECT_EQ(hit.ti.uId, 5u);
    hit.pt = POINT{200, 200};
    EXPECT_FALSE(SendMessage(tip_, TTM_HITTESTA, 0, reinterpret_cast<LPARAM>(&hit)));

    char buffer[kToolTipTextBuffer] = {};
    TOOLINFOA query{};
    query.cbSize = sizeof query;
    query.hwnd = parent_hwnd();
    query.uId = 5;
    query.lpszText = buffer;
    EXPECT_TRUE(SendMessage(tip_, TTM_GETTEXTA, 0, reinterpret_cast<LPARAM>(&query)));
    EXPECT_STREQ(buffer, "Actual size");
    // The same structure can be reused, since deletion looks only for the window and ID already
    // set in it.
    SendMessage(tip_, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&query));
    EXPECT_EQ(SendMessage(tip_, TTM_GETTOOLCOUNT, 0, 0), 0);
    EXPECT_FALSE(IsWindowVisible(tip_)) << "deleting the shown tool hides the tip";
    EXPECT_EQ(SendMessage(tip_, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0), 1000);
}

}  // namespace ctltest
