// The framework's dialog class: binding template items to library objects with their set-up
// at attachment, reflection, the pre-translation walk, check-box exchange, and foreign
// parents wrapped for the length of a call.
#include <gtest/gtest.h>

#include "platform/dialog/sample_templates.h"
#include "platform/framework/control_objects.h"
#include "platform/framework/data_exchange.h"
#include "platform/framework/dialog.h"
#include "platform/controls/basic/basic_controls.h"
#include "platform/platform.h"
#include "platform/resources/resource_module.h"
#include "qvplatform/qvp_automation.h"

namespace {

using namespace qvp;
using namespace qvp::testing;
namespace qa = qvp::automation;
namespace fw = qvp::fw;

// An edit subclass that keeps digits only, switched on by its set-up at attachment.
class DigitsEdit : public fw::EditObject {
public:
    // Set during attachment and read by the dialog's OnInitDialog to prove that the set-up ran in
    // time.
    bool setUpRan = false;

protected:
    // The window handle must already be usable here, since the limit is set on the live control.
    void PreSubclassWindow() override
    {
        setUpRan = true;
        SetLimitText(6);
    }
    void OnChar(UINT ch, UINT, UINT) override
    {
        // Codes below 0x20 are let through so that editing keys such as Backspace keep working. A
        // character is dropped by returning without calling Default.
        if (ch >= 0x20 && (ch < '0' || ch > '9')) return;  // swallowed
        Default();
    }
};

// Takes over a hidden static placeholder: shows it and builds a child inside it.
class PlaceholderPanel : public fw::WindowObject {
public:
    fw::StaticObject inner;

protected:
    void PreSubclassWindow() override
    {
        ShowWindow(SW_SHOW);
        const RECT r = GetClientRect();
        // The child needs this window's handle as its parent, so it can only be built once the
        // placeholder is attached. It fills the upper half and has ID 1, by which the test looks
        // it up inside the placeholder.
        inner.Create("inside", SS_CENTER | WS_VISIBLE, RECT{0, 0, r.right, r.bottom / 2}, hwnd(), 1);
    }
};

// A check box that handles its own clicks (reflection) and counts them.
class CountingCheck : public fw::ButtonObject {
public:
    int reflectedClicks = 0;
    // Returning true ends the handling here and the parent does not get the notification.
    // Returning false lets it go on to the parent's OnCommand.
    bool OnChildNotify(UINT msg, WPARAM wp, LPARAM, LRESULT* result) override
    {
        if (msg != WM_COMMAND || HIWORD(wp) != BN_CLICKED) return false;
        ++reflectedClicks;
        *result = 0;
        return true;
    }
};

// Binds three controls to objects and exchanges two values, and counts what reaches its own
// handlers so that the tests can check the routing after DoModal has returned.
class SampleDialog : public fw::Dialog {
public:
    explicit SampleDialog(fw::WindowObject* parent = nullptr) : fw::Dialog(kSampleTemplate, parent) {}

    DigitsEdit value;
    PlaceholderPanel panel;
    CountingCheck check;
    int sharpen = BST_CHECKED;
    std::string name = "first";
    int helpCommands = 0;
    int initFocus = 0;
    int f6Presses = 0;
    bool setUpBeforeInitReturned = false;

protected:
    // The same code serves both directions. At the start it binds the controls and shows the
    // member values, and on OK it reads the values back. The check box is both bound to an object
    // and exchanged as a value.
    void DoDataExchange(fw::DataExchange& dx) override
    {
        fw::ExchangeControl(dx, kValueEdit, value);
        fw::ExchangeControl(dx, kPlaceholder, panel);
        fw::ExchangeControl(dx, kCheck, check);
        fw::ExchangeCheck(dx, kCheck, sharpen);
        fw::ExchangeText(dx, kNameEdit, name);
    }
    bool OnInitDialog() override
    {
        // The base call runs the data exchange that binds the controls, so the flag below only
        // means something after it.
        const bool r = fw::Dialog::OnInitDialog();
        setUpBeforeInitReturned = value.setUpRan && panel.inner.hwnd();
        return r;
    }
    bool OnCommand(WPARAM wp, LPARAM lp) override
    {
        // Only the help command is kept here. The rest must reach the base class, or OK and Cancel
        // would no longer close the dialog.
        if (LOWORD(wp) == IDHELP) {
            ++helpCommands;
            return true;
        }
        return fw::Dialog::OnCommand(wp, lp);
    }
    bool PreTranslateMessage(MSG& msg) override
    {
        // The message usually belongs to the focused control and not to the dialog, so it is
        // caught here before dispatch. Returning true stops it from being dispatched.
        if (msg.message == WM_KEYUP && msg.wParam == VK_F6) {
            ++f6Presses;
            return true;
        }
        return fw::Dialog::PreTranslateMessage(msg);
    }
};

// The module the framework finds the sample template in.
HINSTANCE SampleModule()
{
    // Registration receives a pointer to the module, so both objects are static and outlive the
    // call. The templates come first because the module is built from them.
    static const std::array<DialogTemplate, 1> kTemplates{kSampleDialog};
    static const ResourceModule kModule{"framework-tests", kTemplates};
    return RegisterResourceModule(&kModule);
}

class FrameworkDialog : public ::testing::Test {
protected:
    void SetUp() override { scope.emplace(SampleModule()); }
    void TearDown() override { scope.reset(); }
    // Held as an optional so that the scope can open in SetUp and end in TearDown instead of
    // lasting as long as the fixture object.
    std::optional<ResourceHandleScope> scope;
};

TEST_F(FrameworkDialog, ControlsAreBoundWithTheirSetUpAndExchangeValuesBothWays)
{
    SampleDialog dlg;
    std::string shownName;
    int shownCheck = -1;
    bool panelVisible = false;
    std::string panelText;
    qa::Script s;
    // This first step runs before any input and records what the exchange put into the controls.
    // In the steps after it, Ctrl+A selects the old name so that the typed text replaces it.
    s.inspect([&] {
         shownName = qa::Text(kNameEdit);
         shownCheck = qa::CheckState(kCheck);
         panelVisible = qa::IsVisible(kPlaceholder);
         panelText = qa::Text(qa::Target(1).within(kPlaceholder));
     })
        .click(kValueEdit)
        .key(VK_END)
        .typeText("a1b2c3d4e5")
        .click(kCheck)
        .click(kNameEdit)
        .key('A', qa::kCtrl)
        .typeText("second")
        .click(IDOK);
    intptr_t result = 0;
    // DoModal does not return until the dialog closes, so it is passed in as a callback and the
    // script works on the dialog meanwhile.
    const qa::RunResult r = qa::Run(s, [&] { result = dlg.DoModal(); });
    ASSERT_TRUE(r.ok) << r.message();
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(dlg.setUpBeforeInitReturned) << "set-up runs when the data exchange binds the controls";
    EXPECT_EQ(shownName, "first");
    EXPECT_EQ(shownCheck, BST_CHECKED);
    EXPECT_TRUE(panelVisible);
    EXPECT_EQ(panelText, "inside");
    EXPECT_EQ(dlg.name, "second");
    // The box started checked, so the single click clears it, and OK copies that state back into
    // the member.
    EXPECT_EQ(dlg.sharpen, BST_UNCHECKED);
    EXPECT_EQ(dlg.check.reflectedClicks, 1);
    // The bound objects let go of their windows when the dialog went away.
    EXPECT_EQ(dlg.value.hwnd(), nullptr);
    EXPECT_EQ(dlg.hwnd(), nullptr);
}

TEST_F(FrameworkDialog, BoundEditFiltersTypingAndKeepsItsLimit)
{
    SampleDialog dlg;
    std::string typed;
    qa::Script s;
    // The letters are swallowed, which leaves 12345678, and the limit of six set at attachment
    // cuts that to 123456.
    s.click(kValueEdit).key('A', qa::kCtrl).typeText("x12y345678").inspect([&] { typed = qa::Text(kValueEdit); }).key(VK_ESCAPE);
    const qa::RunResult r = qa::Run(s, [&] { EXPECT_EQ(dlg.DoModal(), IDCANCEL); });
    EXPECT_TRUE(r.ok) << r.message();
    EXPECT_EQ(typed, "123456");
}

TEST_F(FrameworkDialog, ReflectedNotificationsSkipTheParentOthersReachIt)
{
    SampleDialog dlg;
    qa::Script s;
    // The check box click is handled by its own object, the help click reaches the dialog's
    // OnCommand, and F6 is caught before dispatch.
    s.click(kCheck).click(IDHELP).key(VK_F6).click(IDCANCEL);
    const qa::RunResult r = qa::Run(s, [&] { EXPECT_EQ(dlg.DoModal(), IDCANCEL); });
    EXPECT_TRUE(r.ok) << r.message();
    EXPECT_EQ(dlg.check.reflectedClicks, 1);
    EXPECT_EQ(dlg.helpCommands, 1);
    EXPECT_EQ(dlg.f6Presses, 1) << "the pre-translation walk reached the dialog from the focused control";
}

TEST_F(FrameworkDialog, AForeignParentIsWrappedForTheCallAndLeftAlive)
{
    EnsureBasicControlsRegistered();
    HWND host = CreateWindowEx(0, kStaticClass, "Host", WS_POPUP | WS_VISIBLE | WS_CAPTION, 0, 0, 640, 480, nullptr,
                               nullptr, nullptr, nullptr);
    ASSERT_TRUE(host);
    bool hostDisabledDuring = false;
    {
        // While this object lives the handle has a permanent window object, which the dialog can
        // take as its parent. The inner block ends it before the checks below.
        fw::TemporaryWindow parent(host);
        ASSERT_TRUE(parent.get());
        EXPECT_EQ(fw::WindowObject::FromHandlePermanent(host), parent.get());
        SampleDialog dlg(parent.get());
        qa::Script s;
        // A modal dialog disables its parent while it is open. The parent must be enabled again
        // afterwards, which is checked after the block.
        s.inspect([&] { hostDisabledDuring = !IsWindowEnabled(host); }).click(IDCANCEL);
        const qa::RunResult r = qa::Run(s, [&] { EXPECT_EQ(dlg.DoModal(), IDCANCEL); });
        EXPECT_TRUE(r.ok) << r.message();
    }
    EXPECT_TRUE(hostDisabledDuring);
    EXPECT_TRUE(IsWindow(host)) << "detaching never destroys the foreign window";
    EXPECT_TRUE(IsWindowEnabled(host));
    EXPECT_EQ(fw::WindowObject::FromHandlePermanent(host), nullptr);

    // A handle that already has a permanent object is used through it.
    fw::WindowObject owner;
    ASSERT_TRUE(owner.Attach(host));
    {
        fw::TemporaryWindow again(host);
        EXPECT_EQ(again.get(), &owner);
    }
    // The wrapper found an existing object and did not create one, so its end must leave that
    // mapping in place.
    EXPECT_EQ(fw::WindowObject::FromHandlePermanent(host), &owner);
    // Detaching has to come before the next part, because FromHandle could otherwise find the
    // permanent object instead of making a temporary one.
    EXPECT_EQ(owner.Detach(), host);

    // FromHandle makes temporary objects that the idle clean-up frees.
    fw::WindowObject* temp = fw::WindowObject::FromHandle(host);
    ASSERT_TRUE(temp);
    EXPECT_EQ(temp->hwnd(), host);
    EXPECT_EQ(fw::WindowObject::FromHandlePermanent(host), nullptr);
    // The pointer in temp is dead after this call and must not be used again. The window itself is
    // not affected.
    fw::WindowObject::DeleteTempMap();
    EXPECT_TRUE(IsWindow(host));
    EXPECT_EQ(fw::WindowObject::FromHandle(nullptr), nullptr);
    DestroyWindow(host);
}

TEST_F(FrameworkDialog, MissingTemplateOrItemFailsCleanly)
{
    fw::Dialog missing(987654);
    // Without a template no dialog appears, so no script is needed and -1 comes back at once.
    EXPECT_EQ(missing.DoModal(), -1);

    class BindsAMissingItem : public fw::Dialog {
    public:
        BindsAMissingItem() : fw::Dialog(kSampleTemplate) {}
        fw::EditObject ghost;
        // Starts as true so that a false at the end proves the exchange really ran and failed.
        bool exchanged = true;
        void DoDataExchange(fw::DataExchange& dx) override { fw::ExchangeControl(dx, 31999, ghost); }
        bool OnInitDialog() override
        {
            // Calls the exchange directly, without the base OnInitDialog, to get hold of its
            // result. The dialog still opens and can be cancelled although the binding failed.
            exchanged = UpdateData(false);
            return true;
        }
    } dlg;
    qa::Script s;
    s.click(IDCANCEL);
    const qa::RunResult r = qa::Run(s, [&] { EXPECT_EQ(dlg.DoModal(), IDCANCEL); });
    EXPECT_TRUE(r.ok) << r.message();
    EXPECT_FALSE(dlg.exchanged);
    EXPECT_EQ(dlg.ghost.hwnd(), nullptr);
}

}  // namespace
