// CQVMultiThumbSlider under the automation driver: the dialogs' Setup and hostile Setups,
// dragging into a neighbour and splitting a stack, Ctrl group moves at the ends, releases
// far outside, the right-click number entry and colour pick, SetValues, and labels at the
// right edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/controls/basic/control_defs.h"
#include "platform/core/message_api.h"
#include "platform/core/paint.h"
#include "platform/core/window_api.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/sys_color.h"
#include "platform/text/font.h"
#include "qvdlg/controls/value/value_combo.h"
#include "qvdlg/resources/value_control_resources.h"
#include "qvdlg/controls/shared/slider_fixture.h"

namespace {

using namespace qvdlg;
using namespace qvdlg::testing;
using Slider = CQVMultiThumbSlider;
using Values = std::vector<double>;

qvp::COLORREF SliderPixel(const Slider& s, int x, int y)
{
    // Paints any pending invalid area first; without it the pixel could still show the state
    // before the last change.
    qvp::UpdateWindow(s.hwnd());
    qvp::HDC dc = qvp::GetDC(s.hwnd());
    const qvp::COLORREF c = qvp::GetPixel(dc, x, y);
    qvp::ReleaseDC(s.hwnd(), dc);
    return c;
}

// The row in which the tests read segment colours, as far from the bar's upper and lower borders
// as possible.
int SegmentMiddle(const Slider& s) { return (s.SegmentRect().top + s.SegmentRect().bottom) / 2; }

TEST(SharedMultiThumbSlider, TheDialogsTwoThumbSetup)
{
    SliderHostDialog dialog(SetupWeights);
    qa::Script s;
    s.snapshot(qa::Target::ActiveDialog(), "/tmp/qvdlg_slider_weights.png");
    s.inspect([&] {
        const Slider& sl = dialog.slider;
        EXPECT_EQ(sl.Values(), (Values{333, 666}));
        EXPECT_EQ(sl.StyleBits(), 0x12Fu);
        // One tick at each of 0, 10, 20 and so on up to 100 makes 11, both ends included.
        ASSERT_EQ(sl.Ticks().size(), 11u) << "frequency 10 over the track bar's 0-100";
        EXPECT_EQ(sl.Ticks().front().startX, sl.TrackRect().left);
        EXPECT_EQ(sl.Ticks().back().startX, sl.TrackRect().right);
        EXPECT_EQ(sl.FormatValue(333.4), "333");
        // Red from the left end to 333, green to 666, blue to the right end.
        const int y = SegmentMiddle(sl);
        EXPECT_EQ(SliderPixel(sl, sl.TrackRect().left, y), kRed);
        EXPECT_EQ(SliderPixel(sl, sl.PixelOfValue(300), y), kRed);
        EXPECT_EQ(SliderPixel(sl, sl.PixelOfValue(500), y), kGreen);
        // The right edge is exclusive, so the last coloured pixel is one to the left of it.
        EXPECT_EQ(SliderPixel(sl, sl.TrackRect().right - 1, y), kBlue);
        EXPECT_TRUE(dialog.moves.empty()) << "Setup does not notify";
    });
    s.click(qvp::IDOK);
    ASSERT_TRUE(RunSliderHost(dialog, s));
}

TEST(SharedMultiThumbSlider, GradientSegmentsRunFromTheirColourToTheirEndColour)
{
    SliderHostDialog dialog([](Slider& s) {
        // One thumb divides the track into two segments, so there are two start colours and two
        // end colours. The first segment runs from black to white, the second from red to blue.
        const double values[] = {500};
        const qvp::COLORREF colours[] = {qvp::RGB(0, 0, 0), qvp::RGB(255, 0, 0)};
        const qvp::COLORREF ends[] = {qvp::RGB(255, 255, 255), qvp::RGB(0, 0, 255)};
        s.Setup(0, 1000, 10, 1, values, colours, 0x101, ends);
    });
    qa::Script s;
    s.inspect([&] {
        const Slider& sl = dialog.slider;
        const int y = SegmentMiddle(sl);
        // 256 bands over each segment: a pixel `steps` pixels from a segment's nearer end
        // lies about 256 · steps / width levels off that end's colour. Beside the thumb, the
        // pixels checked are the first ones outside its body.
        const int thumb = sl.PixelOfValue(500);
        const qvp::RECT& body = sl.ThumbAt(0).body;
        // Takes the segment on x's side of the thumb and allows for the distance to its nearer
        // end. In a segment 128 pixels wide, the pixel at its very start has steps = 1 and may be
        // 256 · 1 / 128 + 1 = 3 levels off; the + 1 makes up for the integer division. `b` must be
        // the colour of that nearer end.
        auto near = [&](int x, qvp::COLORREF b) {
            const int from = x < thumb ? sl.TrackRect().left : thumb, to = x < thumb ? thumb : sl.TrackRect().right;
            const int width = to - from, steps = std::min(x - from + 1, to - x);
            const int tolerance = 256 * steps / width + 1;
            const qvp::COLORREF a = SliderPixel(sl, x, y);
            return std::abs(qvp::GetRValue(a) - qvp::GetRValue(b)) <= tolerance &&
                   std::abs(qvp::GetGValue(a) - qvp::GetGValue(b)) <= tolerance &&
                   std::abs(qvp::GetBValue(a) - qvp::GetBValue(b)) <= tolerance;
        };
        EXPECT_TRUE(near(sl.TrackRect().left, qvp::RGB(0, 0, 0)));
        EXPECT_TRUE(near(body.left - 1, qvp::RGB(255, 255, 255)));
        EXPECT_TRUE(near(body.right, qvp::RGB(255, 0, 0)));
        EXPECT_TRUE(near(sl.TrackRect().right - 1, qvp::RGB(0, 0, 255)));
        // Grey in the middle of the first segment.
        const qvp::COLORREF mid = SliderPixel(sl, sl.PixelOfValue(250), y);
        // 250 is half way from 0 to the thumb at 500, so black to white has reached about 255 / 2.
        // Equal red and blue show that the channels run in step.
        EXPECT_NEAR(qvp::GetRValue(mid), 128, 3);
        EXPECT_EQ(qvp::GetRValue(mid), qvp::GetBValue(mid));
    });
    s.click(qvp::IDOK);
    ASSERT_TRUE(RunSliderHost(dialog, s));
}

// Hostile Setups end in sorted, clamped values and a defined range; none reads past an array.
TEST(SharedMultiThumbSlider, HostileSetupsGiveDefinedResults)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        double minimum, maximum;
        int frequency;
        Values values;
        std::vector<qvp::COLORREF> colours;
        Values expect;
        std::vector<qvp::COLORREF> expectColours;
        double expectMinimum, expectMaximum;
    };
    // N thumbs need N + 1 colours: missing ones are filled from the one given, or with the window
    // colour when there is none, and surplus ones are dropped. Values are clamped and sorted, a
    // NaN becomes the minimum, and a reversed range is turned round.
    const Case cases[] = {
        {"out of order", 0, 1000, 10, {666, 333}, {kRed, kGreen, kBlue}, {333, 666}, {kRed, kGreen, kBlue}, 0, 1000},
        {"out of range", 0, 1000, 10, {-50, 2000}, {kRed, kGreen, kBlue}, {0, 1000}, {kRed, kGreen, kBlue}, 0, 1000},
        {"step 0", 0, 1000, 0, {500}, {kRed, kGreen}, {500}, {kRed, kGreen}, 0, 1000},
        {"fewer colours", 0, 1000, 10, {100, 200}, {kRed}, {100, 200}, {kRed, kRed, kRed}, 0, 1000},
        {"no colours", 0, 1000, 10, {100}, {}, {100},
         {qvp::GetSysColor(qvp::COLOR_WINDOW), qvp::GetSysColor(qvp::COLOR_WINDOW)}, 0, 1000},
        {"more colours", 0, 1000, 10, {100}, {kRed, kGreen, kBlue}, {100}, {kRed, kGreen}, 0, 1000},
        {"zero-width range", 500, 500, 10, {100, 900}, {kRed, kGreen, kBlue}, {500, 500}, {kRed, kGreen, kBlue}, 500, 500},
        {"maximum below minimum", 1000, 0, 10, {250}, {kRed, kGreen}, {250}, {kRed, kGreen}, 0, 1000},
        {"not a number", 0, 1000, 10, {nan, 700}, {kRed, kGreen, kBlue}, {0, 700}, {kRed, kGreen, kBlue}, 0, 1000},
        {"no thumbs", 0, 1000, 10, {}, {kRed}, {}, {kRed}, 0, 1000},
    };
    for (const Case& c : cases) {
        // The style 0x13F contains the bit for picking segment colours, which the right click
        // further down needs in order to open the colour dialog.
        SliderHostDialog dialog([&](Slider& s) { s.Setup(c.minimum, c.maximum, c.frequency, c.values, c.colours, 0x13F); });
        qa::Script s;
        s.inspect([&] {
            const Slider& sl = dialog.slider;
            EXPECT_EQ(sl.Values(), c.expect) << c.name;
            EXPECT_EQ(sl.SegmentColours(), c.expectColours) << c.name;
            EXPECT_EQ(sl.Minimum(), c.expectMinimum) << c.name;
            EXPECT_EQ(sl.Maximum(), c.expectMaximum) << c.name;
            // Two ticks at least are required even with frequency 0 or a range of zero width,
            // where dividing by either would go wrong.
            EXPECT_GE(sl.Ticks().size(), 2u) << c.name;
            // Converting a pixel to a value must give a finite number even when minimum and
            // maximum are both 500.
            EXPECT_TRUE(std::isfinite(sl.ValueOfPixel(sl.TrackRect().right))) << c.name;
        });
        // The pointer from left of the track to past its right end, and a right click beside
        // every thumb (a colour dialog, answered Cancel).
        s.inspect([&](qa::Script& more) {
            const Slider& sl = dialog.slider;
            const int y = SegmentMiddle(sl);
            more.drag(qa::Target::Id(kSliderId).at(sl.TrackRect().left - 5, y),
                      qa::Target::Id(kSliderId).at(sl.GetClientRect().right + 30, y));
        });
        // The answer is set up before the right click, because the colour dialog opens while that
        // click is being handled.
        s.answer("colour", qa::Answer{qvp::IDCANCEL, "", 0});
        s.inspect([&](qa::Script& more) {
            const Slider& sl = dialog.slider;
            const int y = SegmentMiddle(sl);
            int x = sl.TrackRect().left;
            auto onAThumb = [&](int at) {
                for (int i = 0; i < sl.ThumbCount(); ++i)
                    if (sl.ThumbAt(i).Hits(qvp::POINT{at, y})) return true;
                return false;
            };
            while (x < sl.TrackRect().right && onAThumb(x)) ++x;
            ASSERT_LT(x, sl.TrackRect().right) << c.name << ": no pixel beside the thumbs";
            more.rightClick(qa::Target::Id(kSliderId).at(x, y));
        });
        s.click(qvp::IDOK);
        ASSERT_TRUE(RunSliderHost(dialog, s)) << c.name;
    }
    // The pointer form trusts its counts; a second Setup replaces the thumbs.
    SliderHostDialog dialog([](Slider& s) {
        SetupWeights(s);
        const double one[] = {10};
        // The pointer form gets the number of thumbs and no number of colours, so the array has to
        // hold one colour more than there are thumbs: two here, four for the three thumbs below.
        const qvp::COLORREF colours[] = {kBlue, kRed};
        s.Setup(0, 100, 10, 1, one, colours, Slider::kKeepStyle);
        EXPECT_EQ(s.Values(), Values{10});
        EXPECT_EQ(s.SegmentColours(), (std::vector<qvp::COLORREF>{kBlue, kRed}));
        const qvp::COLORREF four[] = {kBlue, kRed, kGreen, kBlue};
        s.Setup(0, 100, 10, 3, nullptr, four, Slider::kKeepStyle);  // no values: at the minimum
        EXPECT_EQ(s.Values(), (Values{0, 0, 0}));
    });
    qa::Script s;
    // The checks above sit in the setup callback, so the dialog still has to run and be closed for
    // them to take place.
    s.click(qvp::IDOK);
    ASSERT_TRUE(RunSliderHost(dialog, s));
}

// Drags on the dialogs' 0x12F slider (333, 666) and on an unordered one.
TEST(SharedMultiThumbSlider, DragsStopAtNeighboursAndSplitStacksByDirection)
{
    struct Drag {
        double from, to;  // the press on the thumb at `from`, the release at the pixel of `to`
        unsigned modifiers;
    };
    struct Case {
        const char* name;
        qvp::DWORD style;
        Values start;
        std::vector<Drag> drags;
        Values expect;
    };
    // In the stack cases the first drag leaves {666, 666}. Pressing there and going right to 800
    // moves the upper thumb, giving {666, 800}; going left to 200 moves the lower one, giving
    // {200, 666}. With 0x127 the thumb from 333 passes its neighbour to 900, and the values come
    // out sorted as {666, 900}.
    const Case cases[] = {
        {"333 to the right stops at 666", 0x12F, {333, 666}, {{333, 900, 0}}, {666, 666}},
        {"666 to the left stops at 333", 0x12F, {333, 666}, {{666, 100, 0}}, {333, 333}},
        {"the stack gives its upper thumb to the right", 0x12F, {333, 666}, {{333, 900, 0}, {666, 800, 0}}, {666, 800}},
        {"the stack gives its lower thumb to the left", 0x12F, {333, 666}, {{333, 900, 0}, {666, 200, 0}}, {200, 666}},
        {"unordered thumbs pass and are sorted again", 0x127, {333, 666}, {{333, 900, 0}}, {666, 900}},
        {"a plain drag", 0x12F, {333, 666}, {{333, 500, 0}}, {500, 666}},
    };
    for (const Case& c : cases) {
        SliderHostDialog dialog([&](Slider& s) { s.Setup(0, 1000, 10, c.start, {{kRed, kGreen, kBlue}}, c.style); });
        qa::Script s;
        for (const Drag& d : c.drags) {
            // `d` is copied because the step runs after this loop has ended. Each drag has its own
            // step, so the second one finds its thumb where the first drag left it.
            s.inspect([&, d](qa::Script& more) {
                // Beyond an end, release well outside the track: the thumb stays at the end.
                const bool pastEnd = d.to >= 1000 || d.to <= 0;
                qa::Target to = AtValue(dialog.slider, d.to);
                if (pastEnd && d.to >= 1000) to = to.at(dialog.slider.GetClientRect().right + 150, 25);
                if (pastEnd && d.to <= 0) to = to.at(-150, 25);
                more.drag(AtValue(dialog.slider, d.from), to, d.modifiers);
            });
        }
        s.inspect([&] {
            EXPECT_EQ(dialog.slider.Values(), c.expect) << c.name;
            EXPECT_FALSE(dialog.slider.IsDragging()) << c.name;
            // An ASSERT, because calling back() on an empty vector in the next check would be
            // undefined.
            ASSERT_FALSE(dialog.moves.empty()) << c.name;
            EXPECT_EQ(dialog.moves.back(), c.expect) << c.name << ": the last notification";
        });
        s.click(qvp::IDOK);
        ASSERT_TRUE(RunSliderHost(dialog, s)) << c.name;
    }
}

// Ctrl held at the press moves every thumb by the same amount; a step that would take any
// of them past an end is refused, so the group stops short of it, and the release keeps it.
TEST(SharedMultiThumbSlider, CtrlGroupMovesStopWhenAnyThumbWouldPassAnEnd)
{
    constexpr double kAbove = 2000, kBelow = -1000;  // the pointer this far outside the track
    struct Case {
        const char* name;
        Values start;
        int thumb;
        double toValue;  // the pointer moves to its pixel two pixels at a time
        double expectFirst;
        // Inside: the release pixel's value, which lies within a pixel of expectFirst.
        // Short: the group stops up to one move (two pixels) short of expectFirst.
        enum { kExact, kInside, kShort } kind;
    };
    // 333 and 666 stay 333 apart. Going up, the second thumb meets 1000 when the first is at 667;
    // going down, the first meets 0 while the second is at 333. A single thumb is expected exactly
    // at the end, not short of it.
    const Case cases[] = {
        {"both, inside", {333, 666}, 0, 450, 450, Case::kInside},
        {"both, to the upper end", {333, 666}, 0, kAbove, 1000 - 333, Case::kShort},
        {"both, to the lower end", {333, 666}, 1, kBelow, 0, Case::kShort},
        {"one thumb, inside", {400}, 0, 700, 700, Case::kInside},
        {"one thumb, past the upper end", {400}, 0, kAbove, 1000, Case::kExact},
        {"one thumb, past the lower end", {400}, 0, kBelow, 0, Case::kExact},
    };
    for (const Case& c : cases) {
        SliderHostDialog dialog([&](Slider& s) { s.Setup(0, 1000, 10, c.start, {{kRed, kGreen, kBlue}}, 0x12F); });
        qa::Script s;
        // Set by the first step and read by the second, so it lives outside both.
        int toX = 0;
        s.inspect([&](qa::Script& more) {
            const Slider& sl = dialog.slider;
            const qa::Target from = OnThumb(sl, c.thumb);
            const int x0 = sl.PixelOfValue(c.start[static_cast<size_t>(c.thumb)]), y = 25;
            toX = sl.PixelOfValue(c.toValue);
            // Ctrl is passed with the press, the moves and the release alike, so the modifier
            // state does not change in the middle of the drag.
            more.press(from, qa::Button::Left, qa::kCtrl);
            for (int x = x0; x != toX;) {
                // The last step is cut to what is left, so the loop ends exactly on toX: 5 pixels
                // are covered as 2, 2 and 1. The small steps keep the group's shortfall at an end
                // within two pixels, as a refused step is lost whole.
                x += std::clamp(toX - x, -2, 2);
                more.move(qa::Target::Id(kSliderId).at(x, y), qa::kCtrl);
            }
            more.release(qa::Target::Id(kSliderId).at(toX, y), qa::Button::Left, qa::kCtrl);
        });
        s.inspect([&] {
            const Slider& sl = dialog.slider;
            const Values v = sl.Values();
            ASSERT_EQ(v.size(), c.start.size()) << c.name;
            // The values that one pixel of the track stands for, used to turn pixel tolerances
            // into value tolerances.
            const double perPixel = 1000.0 / (sl.TrackRect().right - sl.TrackRect().left);
            if (c.kind == Case::kInside) {
                // Thumb 0 is the one dragged in the inside cases, so it must end on the very value
                // of the release pixel.
                EXPECT_EQ(v[0], sl.ValueOfPixel(toX)) << c.name;
                EXPECT_NEAR(v[0], c.expectFirst, perPixel) << c.name;
            } else {
                EXPECT_NEAR(v[0], c.expectFirst, c.kind == Case::kShort ? 2 * perPixel : 1e-9) << c.name;
            }
            if (v.size() == 2) {
                // The starting distance 666 - 333 must survive the whole drag, including steps
                // refused at an end.
                EXPECT_NEAR(v[1] - v[0], 333, 1e-9) << c.name << ": moved together";
                EXPECT_GE(v[0], 0) << c.name;
                EXPECT_LE(v[1], 1000) << c.name;
            }
            ASSERT_FALSE(dialog.moves.empty()) << c.name;
            EXPECT_EQ(dialog.moves.back(), v) << c.name;
        });
        s.click(qvp::IDOK);
        ASSERT_TRUE(RunSliderHost(dialog, s)) << c.name;
    }
}

// A parent that sets the slider up anew while it hears of a group move ends the drag; the
// moves still under way leave the new thumbs alone.
TEST(SharedMultiThumbSlider, ASetupFromTheThumbMovedHandlerEndsTheDrag)
{
    SliderHostDialog dialog(SetupWeights);
    // The handler runs while the slider is still working through the group move, and it replaces
    // two thumbs by one. Setup sends no notification of its own, otherwise the handler would call
    // itself again.
    dialog.onMove = [](Slider& s) { s.Setup(0, 100, 10, Values{42}, {{kRed, kBlue}}, Slider::kKeepStyle); };
    qa::Script s;
    s.inspect([&](qa::Script& more) {
        more.press(OnThumb(dialog.slider, 0), qa::Button::Left, qa::kCtrl);
        // The first of these moves triggers the new Setup; the other two arrive after the drag has
        // ended and must change nothing.
        for (int x : {110, 130, 150}) more.move(qa::Target::Id(kSliderId).at(x, 25), qa::kCtrl);
        more.release(qa::Target::Id(kSliderId).at(150, 25), qa::Button::Left, qa::kCtrl);
    });
    s.inspect([&] {
        EXPECT_EQ(dialog.slider.Values(), Values{42});
        EXPECT_FALSE(dialog.slider.IsDragging());
        // A second entry would mean that the old second thumb was still moved after the Setup, or
        // that a later move was still taken as part of the drag.
        EXPECT_EQ(dialog.moves.size(), 1u) << "the first thumb's move only";
    });
    s.click(qvp::IDOK);
    ASSERT_TRUE(RunSliderHost(dialog, s));
}

TEST(SharedMultiThumbSlider, ReleaseFarToTheRightLeavesTheMaximum)
{
    SliderHostDialog dialog(SetupWeights);
    qa::Script s;
    s.inspect([&](qa::Script& more) {
        more.press(OnThumb(dialog.slider, 1));
        more.move(qa::Target::Id(kSliderId).at(400, 25));
        // The pointer is outside the slider's window here, so the move reaches the slider through
        // mouse capture. The height plays no part in the value, and the position past the track's
        // end gives the maximum.
        more.move(qa::Target::Id(kSliderId).at(900, 200));  // far right and below the dialog
        more.release(qa::Target::Id(kSliderId).at(900, 200));
    });
    s.inspect([&] { EXPECT_EQ(dialog.slider.Values(), (Values{333, 1000})); });
    s.click(qvp::IDOK);
    ASSERT_TRUE(RunSliderHost(dialog, s));
}

// A right click on a thumb opens "Enter a number" between its neighbours; OK moves the
// thumb and notifies, Cancel leaves it.
TEST(SharedMultiThumbSlider, RightClickEntryIsLimitedByTheNeighbours)
{
    struct Case {
        const char* name;
        qvp::DWORD style;
        int thumb;
        const char* typed;
        int button;
        Values expect;
        size_t notifications;
    };
    // Typed values are clamped to the neighbours: 900 for the first thumb becomes 666, 100 for the
    // second becomes 333. With 0x127 the range is the limit instead, and the result stays {900,
    // 666}, unsorted, unlike after a drag. OK notifies once even when the number was clamped.
    const Case cases[] = {
        {"first thumb, inside", 0x12F, 0, "500", qvp::IDOK, {500, 666}, 1},
        {"first thumb, past its neighbour", 0x12F, 0, "900", qvp::IDOK, {666, 666}, 1},
        {"second thumb, below its neighbour", 0x12F, 1, "100", qvp::IDOK, {333, 333}, 1},
        {"unordered: the whole range", 0x127, 0, "900", qvp::IDOK, {900, 666}, 1},
        {"cancel", 0x12F, 0, "500", qvp::IDCANCEL, {333, 666}, 0},
    };
    // The edit field is looked up inside the value combo, as its id is that of a child of the
    // combo and not of the dialog.
    const qa::Target entry = qa::Target::Id(CQVValueCombo::kEditId).within(qa::Target::Id(kNumberEntryValueId2));
    for (const Case& c : cases) {
        SliderHostDialog dialog([&](Slider& s) { s.Setup(0, 1000, 10, Values{333, 666}, {{kRed, kGreen, kBlue}}, c.style); });
        qa::Script s;
        s.inspect([&](qa::Script& more) { more.rightClick(OnThumb(dialog.slider, c.thumb)); });
        // This step runs while the number entry is open, so the active dialog is the entry and not
        // the slider's host.
        s.inspect([&] {
            EXPECT_EQ(qa::Text(qa::Target::ActiveDialog()), "Enter a number") << c.name;
            EXPECT_EQ(qa::Text(entry), c.thumb == 0 ? "333" : "666") << c.name;
            qvp::HWND edit = qa::FindWindow(entry);
            qvp::SetFocus(edit);
            // Selects the whole text so that typing replaces it; otherwise the typed digits would
            // be added to the 333 or 666 already there.
            qvp::SendMessage(edit, qvp::EM_SETSEL, 0, -1);
        });
        s.typeText(c.typed);
        // This click closes the number entry; the later one on OK closes the host dialog.
        s.click(c.button);
        s.inspect([&] {
            EXPECT_EQ(dialog.slider.Values(), c.expect) << c.name;
            EXPECT_EQ(dialog.moves.size(), c.notifications) << c.name;
        });
        s.click(qvp::IDOK);
        ASSERT_TRUE(RunSliderHost(dialog, s)) << c.name;
    }
}

TEST(SharedMultiThumbSlider, RightClickOnASegmentPicksItsColour)
{
    struct Case {
        const char* name;
        qvp::DWORD style;
        double at;
        int answer;
        std::vector<qvp::COLORREF> expect;
    };
    const qvp::COLORREF yellow = qvp::RGB(255, 255, 0);
    // The thumbs at 333 and 666 decide the index: 100 lies in segment 0, 500 in segment 1 and 900
    // in segment 2. A changed colour replaces that one entry and leaves the others.
    const Case cases[] = {
        {"middle segment", 0x13F, 500, qvp::IDOK, {kRed, yellow, kBlue}},
        {"last segment", 0x13F, 900, qvp::IDOK, {kRed, kGreen, yellow}},
        {"first segment", 0x13F, 100, qvp::IDOK, {yellow, kGreen, kBlue}},
        {"cancelled", 0x13F, 500, qvp::IDCANCEL, {kRed, kGreen, kBlue}},
        {"without 0x10 no dialog", 0x12F, 500, qvp::IDOK, {kRed, kGreen, kBlue}},
    };
    for (const Case& c : cases) {
        SliderHostDialog dialog([&](Slider& s) { s.Setup(0, 1000, 10, Values{333, 666}, {{kRed, kGreen, kBlue}}, c.style); });
        qa::Script s;
        // An answer is prepared just for the styles that open a colour dialog; in the last case
        // there is none to answer.
        if (c.style & Slider::kPickSegmentColour) s.answer("colour", qa::Answer{c.answer, "", yellow});
        s.inspect([&](qa::Script& more) { more.rightClick(AtValue(dialog.slider, c.at)); });
        s.inspect([&] {
            EXPECT_EQ(dialog.slider.SegmentColours(), c.expect) << c.name;
            EXPECT_TRUE(dialog.moves.empty()) << c.name << ": no notification";
        });
        s.click(qvp::IDOK);
        ASSERT_TRUE(RunSliderHost(dialog, s)) << c.name;
    }
}

TEST(SharedMultiThumbSlider, SetValuesRepaintsAndNotifiesOnceEvenWhenUnchanged)
{
    SliderHostDialog dialog(SetupWeights);
    qa::Script s;
    s.inspect([&] {
        Slider& sl = dialog.slider;
        const double same[] = {333, 666};
        EXPECT_EQ(sl.SetValues(same), 1);
        // Checked straight after the call, so the notification has to arrive before SetValues
        // returns. It comes although 333 and 666 were already set.
        EXPECT_EQ(dialog.moves, (std::vector<Values>{{333, 666}}));
        const double moved[] = {100, 900};
        EXPECT_EQ(sl.SetValues(moved), 1);
        EXPECT_EQ(dialog.moves.size(), 2u);
        EXPECT_EQ(SliderPixel(sl, sl.PixelOfValue(500), SegmentMiddle(sl)), kGreen);
        EXPECT_EQ(SliderPixel(sl, sl.PixelOfValue(50), SegmentMiddle(sl)), kRed);
        // A null pointer is refused with 0, and the count below stays at 2 because a refused call
        // does not notify.
        EXPECT_EQ(sl.SetValues(nullptr), 0);
        EXPECT_EQ(dialog.moves.size(), 2u);
        double v = 0;
        EXPECT_EQ(sl.GetValue(1, &v), 1);
        EXPECT_EQ(v, 900);
        // Indices run from 0 to 1 for two thumbs; both the one past the end and a negative one are
        // answered with 0.
        EXPECT_EQ(sl.GetValue(2, &v), 0);
        EXPECT_EQ(sl.GetValue(-1, &v), 0);
        // With a null buffer GetValues still returns the number of thumbs, so a caller can ask for
        // the size first.
        EXPECT_EQ(sl.GetValues(nullptr), 2);
    });
    s.click(qvp::IDOK);
    ASSERT_TRUE(RunSliderHost(dialog, s));
}

// A label that would pass the right edge ends at it: a thumb label at the maximum and the
// last tick's label.
TEST(SharedMultiThumbSlider, LabelsNearTheRightEndEndAtTheClientEdge)
{
    for (qvp::DWORD style : {qvp::DWORD{0x106}, qvp::DWORD{0x304}}) {
        SliderHostDialog dialog([&](Slider& s) { s.Setup(0, 1000, 10, Values{1000}, {{kRed, kBlue}}, style); });
        qa::Script s;
        s.snapshot(qa::Target::ActiveDialog(), style == 0x106 ? "/tmp/qvdlg_slider_label.png" : "/tmp/qvdlg_slider_ticklabel.png");
        s.inspect([&] {
            const Slider& sl = dialog.slider;
            const int right = sl.GetClientRect().right;
            // Measured in the same font as the label is expected to use, as the limits below
            // depend on the width of "1000" in it.
            qvp::HFONT font = qvp::CreateFont(Slider::kFontHeight, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
            qvp::SIZE extent{};
            qvp::GetTextExtentPoint(font, "1000", &extent);
            qvp::DeleteObject(qvp::ToGdiObj(font));
            // Ink of the label (dark pixels) in the band above the baseline.
            int first = right, last = -1;
            const int base = static_cast<int>(sl.LabelBaseline());
            // The band is one text height above the baseline and two text widths from the right
            // edge, wide enough to catch a label that starts too far left. Only the green channel
            // is tested, so saturated red or blue would count as ink too, and the band must stay
            // clear of the segments.
            for (int y = base - extent.cy; y < base; ++y)
                for (int x = right - 2 * extent.cx; x < right; ++x)
                    if (qvp::GetGValue(SliderPixel(sl, x, y)) < 96) first = std::min(first, x), last = std::max(last, x);
            // With the client edge at 400 and a text 30 wide, the ink must start between 370 and
            // 373 and reach at least 397. The 3 pixels allow for the blank margin at the sides of
            // the glyphs.
            EXPECT_GE(last, right - 3) << style << ": ends at the edge";
            EXPECT_GE(first, right - extent.cx) << style << ": not centred on the thumb";
            EXPECT_LE(first, right - extent.cx + 3) << style;
        });
        s.click(qvp::IDOK);
        ASSERT_TRUE(RunSliderHost(dialog, s));
    }
}

// A label at the left end starts inside the client area too ("-1000" centred on the track's
// start would begin left of it).
TEST(SharedMultiThumbSlider, ALabelAtTheLeftEndStartsInsideTheClient)
{
    SliderHostDialog dialog([&](Slider& s) { s.Setup(-1000, 1000, 10, Values{-1000}, {{kRed, kBlue}}, 0x106); });
    qa::Script s;
    s.inspect([&] {
        const Slider& sl = dialog.slider;
        qvp::HFONT font = qvp::CreateFont(Slider::kFontHeight, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
        qvp::SIZE extent{};
        qvp::GetTextExtentPoint(font, "-1000", &extent);
        qvp::DeleteObject(qvp::ToGdiObj(font));
        // These start values fail the checks below when no ink is found: `first` would stay at
        // 1000 and `last` at -1.
        int first = 1000, last = -1;
        const int base = static_cast<int>(sl.LabelBaseline());
        for (int y = base - extent.cy; y < base; ++y)
            for (int x = 0; x < 2 * extent.cx; ++x)
                if (qvp::GetGValue(SliderPixel(sl, x, y)) < 96) first = std::min(first, x), last = std::max(last, x);
        EXPECT_LE(first, 2) << "at the left edge";
        // For a text 30 wide the last ink must lie from 27 to 29. A label that began left of the
        // client area would lose its first part and end earlier.
        EXPECT_GE(last, extent.cx - 3) << "whole, not cut at the edge";
        EXPECT_LT(last, extent.cx);
    });
    s.click(qvp::IDOK);
    ASSERT_TRUE(RunSliderHost(dialog, s));
}

TEST(SharedMultiThumbSlider, FocusFieldAndRectangle)
{
    SliderHostDialog dialog([](Slider& s) { s.Setup(0, 1000, 10, Values{500}, {{kRed, kBlue}}, 0x18D); });
    qa::Script s;
    s.click(AtValue(dialog.slider, 100));
    s.inspect([&] {
        EXPECT_TRUE(dialog.slider.HasFocus());
        // The client area's corner pixel belongs to the focus rectangle, so it differs from the
        // button face while the slider has the focus.
        EXPECT_NE(SliderPixel(dialog.slider, 0, 0), qvp::GetSysColor(qvp::COLOR_BTNFACE)) << "the focus rectangle";
        EXPECT_EQ(dialog.slider.Values(), Values{500}) << "a press beside the thumbs moves none";
    });
    // Clicking another control takes the focus away; the slider must then repaint, so that its
    // corner is back to the button face colour.
    s.click(kSliderOtherId);
    s.inspect([&] {
        EXPECT_FALSE(dialog.slider.HasFocus());
        EXPECT_EQ(SliderPixel(dialog.slider, 0, 0), qvp::GetSysColor(qvp::COLOR_BTNFACE));
    });
    s.click(qvp::IDOK);
    ASSERT_TRUE(RunSliderHost(dialog, s));
}

}  // namespace
