// Runtime classes, the wait cursor, control bars with bar layout, and the rubber-band tracker.
#include <gtest/gtest.h>

#include "platform/framework/control_bar.h"
#include "platform/framework/dialog.h"
#include "platform/framework/rect_tracker.h"
#include "platform/framework/wait_cursor.h"
#include "platform/controls/basic/basic_controls.h"
#include "platform/platform.h"
#include "qvplatform/qvp_automation.h"

namespace {

using namespace qvp;
namespace qa = qvp::automation;
namespace fw = qvp::fw;

// Smallest class that takes part in the runtime class system: a static descriptor, and an override
// that returns it.
class NamedDialog : public fw::Dialog {
public:
    static const fw::RuntimeClass kClass;
    const fw::RuntimeClass* GetRuntimeClass() const override { return &kClass; }
};
// Holds the name, the link to the base descriptor and the function that creates an object.
// Defining it is the only step taken here before the lookup by name succeeds.
const fw::RuntimeClass NamedDialog::kClass{"NamedDialog", &fw::Dialog::kClass, fw::Factory<NamedDialog>};

TEST(FrameworkRuntime, ClassesAreFoundAndCreatedByName)
{
    const fw::RuntimeClass* c = fw::RuntimeClass::FromName("NamedDialog");
    ASSERT_EQ(c, &NamedDialog::kClass);
    EXPECT_TRUE(c->IsDerivedFrom(&fw::WindowObject::kClass));
    // The relation runs one way only, from the derived class up to its bases.
    EXPECT_FALSE(fw::WindowObject::kClass.IsDerivedFrom(c));
    std::unique_ptr<fw::Object> made = fw::RuntimeClass::CreateObjectByName("NamedDialog");
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->IsKindOf(&fw::Dialog::kClass));
    // IsKindOf above would also accept a plain dialog. The cast proves that the factory built the
    // named class itself.
    EXPECT_NE(dynamic_cast<NamedDialog*>(made.get()), nullptr);
    EXPECT_EQ(fw::RuntimeClass::CreateObjectByName("NoSuchClass"), nullptr);
    EXPECT_EQ(fw::RuntimeClass::CreateObjectByName("ControlBar"), nullptr) << "not creatable without arguments";
    EXPECT_EQ(fw::RuntimeClass::FromName(nullptr), nullptr);
}

TEST(FrameworkWaitCursor, NestedGuardsRestoreTheCursorOnlyAtTheOutermostEnd)
{
    HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
    // A third cursor, neither arrow nor wait, so the last check can tell a true restore from a
    // reset to a default.
    SetCursor(LoadCursor(nullptr, IDC_CROSS));
    {
        fw::WaitCursor outer;
        EXPECT_EQ(GetCursor(), wait);
        {
            fw::WaitCursor inner;
            SetCursor(arrow);  // something else changed it
            inner.Restore();
            EXPECT_EQ(GetCursor(), wait);
        }
        // The inner guard has ended but the outer one still counts, so the wait cursor must stay.
        EXPECT_EQ(GetCursor(), wait);
    }
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_CROSS));
}

// A bar of fixed thickness.
class FixedBar : public fw::ControlBar {
public:
    explicit FixedBar(int thickness) : thickness_(thickness) {}
    // The thickness is the height of a horizontal bar and the width of a vertical one. The 100
    // along the bar is not kept by the layout, as the bottom bar ends up 300 wide.
    SIZE CalcFixedLayout(bool, bool horizontal) override
    {
        return horizontal ? SIZE{100, thickness_} : SIZE{thickness_, 100};
    }

private:
    int thickness_;
};

TEST(FrameworkControlBars, BarsTakeTheirSidesAndTheRestGoesToTheChildren)
{
    EnsureBasicControlsRegistered();
    HWND frame = CreateWindowEx(0, kStaticClass, "Frame", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr,
                                nullptr, nullptr);
    ASSERT_TRUE(frame);
    FixedBar top(20), bottom(15), left(30);
    // The bar IDs must lie in the range 26000 to 26100 that is given to the layout calls below.
    ASSERT_TRUE(top.CreateBar(kStaticClass, frame, WS_VISIBLE | fw::CBRS_TOP | fw::CBRS_TOOLTIPS, 26000));
    ASSERT_TRUE(bottom.CreateBar(kStaticClass, frame, WS_VISIBLE | fw::CBRS_BOTTOM, 26001));
    ASSERT_TRUE(left.CreateBar(kStaticClass, frame, WS_VISIBLE | fw::CBRS_LEFT, 26002));
    // The bar style comes back without WS_VISIBLE, although both were passed in one value.
    EXPECT_EQ(top.GetBarStyle(), fw::CBRS_TOP | fw::CBRS_TOOLTIPS);
    EXPECT_EQ(GetWindowLongPtr(top.hwnd(), GWL_STYLE) & fw::CBRS_ALL, 0) << "bar bits stay out of the window style";
    // ID 100 lies outside the bar range, so this window is not taken for a bar and can be named as
    // the one that gets the remaining space.
    HWND content = CreateWindowEx(0, kStaticClass, "", WS_CHILD | WS_VISIBLE, 5, 5, 50, 50, frame, ControlId(100),
                                  nullptr, nullptr);

    RECT rest{};
    // Query only works out the remaining space. From 300 by 200 the bars take 30 on the left, 20
    // at the top and 15 at the bottom.
    fw::RepositionBars(frame, 26000, 26100, 0, fw::Reposition::Query, &rest);
    EXPECT_EQ(rest.left, 30);
    EXPECT_EQ(rest.top, 20);
    EXPECT_EQ(rest.right, 300);
    EXPECT_EQ(rest.bottom, 200 - 15);

    // Now the windows really move, and the content gets 300 - 30 = 270 by 200 - 20 - 15 = 165. The
    // frame is a popup without borders at 0,0, so screen and client coordinates are the same here.
    fw::RepositionBars(frame, 26000, 26100, 100);
    RECT cr{};
    GetWindowRect(content, &cr);
    EXPECT_EQ(cr.left, 30);
    EXPECT_EQ(cr.top, 20);
    EXPECT_EQ(RectWidth(cr), 270);
    EXPECT_EQ(RectHeight(cr), 165);
    RECT br{};
    GetWindowRect(bottom.hwnd(), &br);
    EXPECT_EQ(br.top, 185);
    EXPECT_EQ(RectWidth(br), 300);

    // Making room: the children move by the bars' left/top space and the window grows.
    MoveWindow(content, 5, 5, 50, 50, TRUE);
    // The content moves from 5,5 by 30 and 20 to 35,25. The client area grows to 300 + 30 = 330 by
    // 200 + 20 + 15 = 235, which puts the bottom bar at 235 - 15 = 220.
    fw::MakeRoomForBars(frame, 26000, 26100);
    GetWindowRect(content, &cr);
    EXPECT_EQ(cr.left, 35);
    EXPECT_EQ(cr.top, 25);
    RECT client{};
    GetClientRect(frame, &client);
    EXPECT_EQ(RectWidth(client), 330);
    EXPECT_EQ(RectHeight(client), 235);
    GetWindowRect(bottom.hwnd(), &br);
    EXPECT_EQ(br.top, 220);

    ShowWindow(left.hwnd(), SW_HIDE);  // hidden bars take no space
    fw::RepositionBars(frame, 26000, 26100, 0, fw::Reposition::Query, &rest);
    EXPECT_EQ(rest.left, 0);
    DestroyWindow(frame);
}

TEST(FrameworkTracker, RubberBandFollowsTheDragAndEscCancels)
{
    EnsureBasicControlsRegistered();
    HWND canvas = CreateWindowEx(0, kStaticClass, "", WS_POPUP | WS_VISIBLE | SS_NOTIFY, 100, 100, 300, 200, nullptr,
                                 nullptr, nullptr, nullptr);
    ASSERT_TRUE(canvas);
    fw::RubberBandTracker tracker;
    bool accepted = false;
    {
        qa::Script s;
        // The drag runs up and to the left from 120,90, so the tracker has to swap the corners to
        // get left below right and top below bottom. The points are relative to the canvas,
        // although it sits at 100,100 on the screen.
        s.move(qa::Target::Window(canvas).at(120, 90)).move(qa::Target::Window(canvas).at(60, 40)).release(qa::Target::Window(canvas).at(60, 40));
        // Tracking blocks until the button is released or Esc is pressed, so it runs as the
        // callback while the script moves the mouse.
        const qa::RunResult r = qa::Run(s, [&] { accepted = tracker.TrackRubberBand(canvas, POINT{120, 90}); });
        EXPECT_TRUE(r.ok) << r.message();
    }
    EXPECT_TRUE(accepted);
    EXPECT_EQ(tracker.rect.left, 60);
    EXPECT_EQ(tracker.rect.top, 40);
    EXPECT_EQ(tracker.rect.right, 120);
    EXPECT_EQ(tracker.rect.bottom, 90);
    // Capture left behind would keep sending mouse input to the canvas after the drag.
    EXPECT_EQ(GetCapture(), nullptr);
    {
        qa::Script s;
        s.move(qa::Target::Window(canvas).at(200, 150)).key(VK_ESCAPE);
        // The variable is still true from the first drag, so a false afterwards can only come from
        // this call.
        const qa::RunResult r = qa::Run(s, [&] { accepted = tracker.TrackRubberBand(canvas, POINT{10, 10}); });
        EXPECT_TRUE(r.ok) << r.message();
    }
    EXPECT_FALSE(accepted);
    DestroyWindow(canvas);
}

}  // namespace
