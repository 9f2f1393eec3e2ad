/*
 * Gives each control test a fresh parent window and the means to drive its children. SetUp
 * registers the classes, creates the parent and keeps both its handle and its object; Make then
 * adds controls to it. The mouse helpers turn client points into screen points, and they and Key
 * inject the input and pump until idle, so the resulting messages are recorded by the time they
 * return. RecordingParent::WindowProc fills the lists that CommandCodes and NotifyCodes filter by
 * control id and ClearRecords empties. TearDown removes the window and leftover messages before
 * the next test.
 */
#include "controls_fixture.h"

namespace ctltest {

namespace {
constexpr const char* kParentClass = "ControlsTestParent";
}

LRESULT RecordingParent::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    // When the hook answers a WM_COMMAND or scroll message, the return here keeps it out of the
    // records.
    if (hook && msg != WM_NOTIFY) {  // WM_NOTIFY is recorded first, then offered to the hook
        if (std::optional<LRESULT> answer = hook(msg, wp, lp)) return *answer;
    }
    switch (msg) {
    case WM_COMMAND:
        // The low word is the control id and the high word the code: 0x000100C8 is code 1 from
        // control 200.
        commands.push_back({LOWORD(wp), HIWORD(wp), reinterpret_cast<HWND>(lp)});
        return 0;
    case WM_NOTIFY: {
        const auto* hdr = reinterpret_cast<const NMHDR*>(lp);
        // Only the common header is copied, since the message does not say how long the sender's
        // whole structure is.
        std::vector<unsigned char> copy(sizeof(NMHDR));
        std::memcpy(copy.data(), hdr, sizeof(NMHDR));
        notifies.push_back({static_cast<int>(hdr->idFrom), hdr->code, hdr->hwndFrom, copy});
        // The hook gets the original pointer, so it can write an answer into the sender's
        // structure.
        if (hook) {
            if (std::optional<LRESULT> answer = hook(msg, wp, lp)) return *answer;
        }
        return 0;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
        // The position is a signed 16-bit value: 0xFFFB must read as -5, not 65531.
        scrolls.push_back({msg, LOWORD(wp), static_cast<int16_t>(HIWORD(wp)), reinterpret_cast<HWND>(lp)});
        return 0;
    default:
        return Window::WindowProc(msg, wp, lp);
    }
}

void ControlsFixture::SetUp()
{
    headless::RunUntilIdle();
    ASSERT_TRUE(RegisterControlClasses());
    WNDCLASS existing;
    // The class outlives a single test, so later tests find it and skip the registration. Its
    // factory makes the RecordingParent that the cast below expects.
    if (!GetClassInfo(nullptr, kParentClass, &existing)) {
        WNDCLASS wc;
        wc.lpszClassName = kParentClass;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        wc.factory = [] { return std::make_unique<RecordingParent>(); };
        ASSERT_NE(RegisterClass(&wc), 0);
    }
    parent_ = CreateWindowEx(0, kParentClass, "parent", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 480, 360, nullptr,
                             nullptr, nullptr, nullptr);
    ASSERT_NE(parent_, nullptr);
    parent_obj_ = dynamic_cast<RecordingParent*>(GetWindowObject(parent_));
    ASSERT_NE(parent_obj_, nullptr);
    headless::RunUntilIdle();
}

void ControlsFixture::TearDown()
{
    // A test may have destroyed the parent itself.
    if (IsWindow(parent_)) DestroyWindow(parent_);
    ReleaseCapture();
    headless::RunUntilIdle();
    MSG m;
    // Discards what is left without dispatching it, as its window is gone.
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {}
}

HWND ControlsFixture::Make(const char* cls, DWORD style, RECT r, int id, DWORD ex_style, const char* text)
{
    // r holds corners, while CreateWindowEx wants a width and height.
    HWND h = CreateWindowEx(ex_style, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, RectWidth(r), RectHeight(r),
                            parent_, ControlId(id), nullptr, nullptr);
    headless::RunUntilIdle();
    return h;
}

POINT ControlsFixture::ScreenAt(HWND h, POINT client)
{
    ClientToScreen(h, &client);
    return client;
}

void ControlsFixture::Press(HWND h, POINT client) { headless::MouseDown(MouseButton::Left, ScreenAt(h, client)); Pump(); }
void ControlsFixture::Release(HWND h, POINT client) { headless::MouseUp(MouseButton::Left, ScreenAt(h, client)); Pump(); }
void ControlsFixture::Move(HWND h, POINT client) { headless::MouseMove(ScreenAt(h, client)); Pump(); }
void ControlsFixture::Click(HWND h, POINT client) { headless::Click(MouseButton::Left, ScreenAt(h, client)); Pump(); }
void ControlsFixture::Key(int vk) { headless::Key(vk); Pump(); }
void ControlsFixture::Pump() { headless::RunUntilIdle(); }
// Moves the simulated clock, so tests of delays need no real sleeping.
void ControlsFixture::Wait(uint32_t ms) { headless::AdvanceClock(ms); }

std::vector<int> ControlsFixture::CommandCodes(int id) const
{
    std::vector<int> out;
    for (const Command& c : parent_obj_->commands)
        if (c.id == id) out.push_back(c.code);
    return out;
}

std::vector<UINT> ControlsFixture::NotifyCodes(int id) const
{
    std::vector<UINT> out;
    for (const Notify& n : parent_obj_->notifies)
        if (n.id == id) out.push_back(n.code);
    return out;
}

void ControlsFixture::ClearRecords()
{
    parent_obj_->commands.clear();
    parent_obj_->notifies.clear();
    parent_obj_->scrolls.clear();
}

}  // namespace ctltest
