// Holding the arrows and page areas of window scroll bars: the code repeats after a delay
// at a fixed interval while the pointer stays on the pressed part, and SB_ENDSCROLL ends
// the hold. The press is scripted on the virtual clock, so the times are exact.
#include "core_fixture.h"
#include "qvplatform/qvp_automation.h"

namespace coretest {

namespace qa = qvp::automation;

namespace {

struct Code {
    int code;
    uint64_t at;  // ms after the first code
};

}  // namespace

class CoreScrollBarRepeat : public CoreFixture {
protected:
    // A 200 × 200 window at (100, 100) with the bars `style` names; range 0 … 99, page 20.
    HWND Scrolled(DWORD style)
    {
        HWND h = Top("scrolled", WS_POPUP | WS_VISIBLE | style, {100, 100, 300, 300});
        const SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 20, 0, 0};
        for (int bar : {SB_VERT, SB_HORZ}) SetScrollInfo(h, bar, &si, TRUE);
        Hook(h, [this, h](UINT msg, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
            if (msg != WM_VSCROLL && msg != WM_HSCROLL) return std::nullopt;
            const uint64_t now = headless::Now();
            if (codes_.empty()) start_ = now;
            codes_.push_back(Code{LOWORD(wp), now - start_});
            const int bar = msg == WM_VSCROLL ? SB_VERT : SB_HORZ;
            // The owner moves the bar, as every owner of a scroll bar does.
            if (LOWORD(wp) == SB_PAGEDOWN) SetScrollPos(h, bar, GetScrollPos(h, bar) + 20, TRUE);
            if (LOWORD(wp) == SB_ENDSCROLL) ended_ = true;
            return 0;
        });
        headless::RunUntilIdle();
        return h;
    }
    // A pointer step's target at a screen point.
    static qa::Target At(HWND h, POINT screen)
    {
        ScreenToClient(h, &screen);
        return qa::Target::Window(h).at(screen.x, screen.y);
    }
    // Runs the script inside a loop that lasts until the hold has ended.
    void Hold(qa::Script& s)
    {
        const qa::RunResult r = qa::Run(s, [&] { RunModalLoop(ModalLoopOptions{nullptr, nullptr, [&] { return ended_; }, nullptr}); });
        EXPECT_TRUE(r.ok) << r.message();
        EXPECT_EQ(GetCapture(), nullptr);
    }
    // The times of the codes equal to `code`, and when SB_ENDSCROLL came (it must come last).
    std::vector<uint64_t> TimesOf(int code) const
    {
        std::vector<uint64_t> out;
        for (const Code& c : codes_) {
            if (c.code == code) out.push_back(c.at);
        }
        return out;
    }
    uint64_t EndTime() const
    {
        EXPECT_FALSE(codes_.empty());
        if (codes_.empty()) return 0;
        EXPECT_EQ(codes_.back().code, SB_ENDSCROLL);
        EXPECT_EQ(TimesOf(SB_ENDSCROLL).size(), 1u);
        return codes_.back().at;
    }

    std::vector<Code> codes_;
    uint64_t start_ = 0;
    bool ended_ = false;
    const int bar_ = GetSystemMetrics(SM_CXVSCROLL);
};

TEST_F(CoreScrollBarRepeat, AHeldArrowRepeatsAfterTheDelayAtTheInterval)
{
    constexpr UINT kDelay = kScrollRepeatDelayMs, kEvery = kScrollRepeatIntervalMs;
    struct Case {
        DWORD style;
        POINT arrow;  // the down or right arrow, screen
    };
    const Case cases[] = {
        {WS_VSCROLL, {300 - bar_ / 2, 300 - 3}},
        {WS_HSCROLL, {300 - 3, 300 - bar_ / 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style == WS_VSCROLL ? "vertical" : "horizontal");
        codes_.clear();
        ended_ = false;
        HWND h = Scrolled(c.style);
        // The window's own timer with a small ID keeps running beside the repeat.
        int ownTicks = 0;
        ProbeOf(h)->hook = [inner = ProbeOf(h)->hook, &ownTicks](UINT msg, WPARAM wp, LPARAM lp) {
            if (msg == WM_TIMER && wp == 1) ++ownTicks;
            return inner(msg, wp, lp);
        };
        SetTimer(h, 1, 100, nullptr);
        qa::Script s;
        s.press(At(h, c.arrow)).wait(kDelay + 4 * kEvery + 20).release(At(h, c.arrow));
        Hold(s);
        KillTimer(h, 1);
        EXPECT_EQ(TimesOf(SB_LINEDOWN),
                  (std::vector<uint64_t>{0, kDelay, kDelay + kEvery, kDelay + 2 * kEvery, kDelay + 3 * kEvery, kDelay + 4 * kEvery}));
        EXPECT_EQ(EndTime(), kDelay + 4 * kEvery + 20);
        EXPECT_EQ(codes_.size(), 7u) << "nothing but the line codes and the end";
        EXPECT_EQ(ownTicks, 4);
        DestroyWindow(h);
    }

    // A click (press and release at once) is one step and the end, as before.
    codes_.clear();
    ended_ = false;
    HWND h = Scrolled(WS_VSCROLL);
    headless::Click(MouseButton::Left, {300 - bar_ / 2, 100 + 3});
    headless::AdvanceClock(1000);
    EXPECT_EQ(codes_.size(), 2u);
    EXPECT_EQ(TimesOf(SB_LINEUP), std::vector<uint64_t>{0});
    EXPECT_EQ(EndTime(), 0u);
    EXPECT_EQ(GetCapture(), nullptr);
    DestroyWindow(h);
}

TEST_F(CoreScrollBarRepeat, MovingOffThePressedArrowPausesTheRepeat)
{
    HWND h = Scrolled(WS_VSCROLL);
    const POINT down{300 - bar_ / 2, 300 - 3}, up{300 - bar_ / 2, 100 + 3}, client{150, 150};
    qa::Script s;
    s.press(At(h, down))
        .wait(220)              // steps at 0 and 200
        .move(At(h, client))    // off the bar: the ticks at 250 … 300 send nothing
        .wait(100)
        .move(At(h, up))        // onto the other arrow: neither line code
        .wait(100)
        .move(At(h, down))      // back at 420: the tick at 450 steps again
        .wait(40)
        .release(At(h, down));
    Hold(s);
    EXPECT_EQ(TimesOf(SB_LINEDOWN), (std::vector<uint64_t>{0, 200, 450}));
    EXPECT_TRUE(TimesOf(SB_LINEUP).empty());
    EXPECT_EQ(EndTime(), 460u);
}

TEST_F(CoreScrollBarRepeat, AHeldPageStopsWhenTheThumbReachesThePointer)
{
    // Arrows of bar_ px leave a track of 200 - 2 × bar_; the page of 20 in 100 gives the thumb
    // a fifth of it, and each page moves it by (track - thumb) / 4. The pointer sits in the
    // middle of where the thumb of position 60 lies: three pages, then no more.
    HWND h = Scrolled(WS_VSCROLL);
    const int track = 200 - 2 * bar_, thumb = track / 5, step = (track - thumb) / 4;
    const int into = 3 * step + thumb / 2;
    const POINT pointer{300 - bar_ / 2, 100 + bar_ + into};
    qa::Script s;
    s.press(At(h, pointer)).wait(1000).release(At(h, pointer));
    Hold(s);
    EXPECT_EQ(TimesOf(SB_PAGEDOWN), (std::vector<uint64_t>{0, 200, 250}));
    EXPECT_EQ(GetScrollPos(h, SB_VERT), 60) << "the thumb under the pointer, not past it";
    EXPECT_EQ(EndTime(), 1000u);
}

TEST_F(CoreScrollBarRepeat, AnOwnerThatDestroysItselfEndsTheHold)
{
    HWND h = Scrolled(WS_VSCROLL);
    int steps = 0;
    ProbeOf(h)->hook = [h, &steps](UINT msg, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_VSCROLL && LOWORD(wp) == SB_LINEDOWN && ++steps == 2) DestroyWindow(h);
        return std::nullopt;
    };
    int slices = 0;
    SetStarvationHandler([&] {
        if (++slices > 100) return false;  // the hold outlived its window
        headless::MoveClock(10);
        return true;
    });
    headless::MouseDown(MouseButton::Left, {300 - bar_ / 2, 300 - 3});
    headless::RunUntilIdle();
    SetStarvationHandler(nullptr);
    EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(slices, static_cast<int>(kScrollRepeatDelayMs / 10)) << "the hold ended with its window";
    EXPECT_EQ(GetCapture(), nullptr);
    headless::MoveClock(1000);
    MSG m;
    EXPECT_FALSE(PeekMessage(&m, nullptr, WM_TIMER, WM_TIMER, PM_NOREMOVE)) << "the repeat timer went with the hold";
    headless::MouseUp(MouseButton::Left, {300 - bar_ / 2, 300 - 3});
    headless::RunUntilIdle();
}

}  // namespace coretest
