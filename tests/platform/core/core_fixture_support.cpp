/*
 * Gives window tests a message log, classes whose windows write to it, and a clean start and end.
 * SetUp registers the probe classes, whose factory makes a Probe for each window; Top and Child
 * create the windows and remember them in made_. Messages reaching a Probe go into one log shared
 * by all windows, which Logged and Kinds filter in arrival order. TearDown must drop the hooks
 * before it destroys windows, because destruction sends messages too.
 */
#include "core_fixture.h"

#include <algorithm>

namespace coretest {

namespace {

std::vector<LoggedMessage>& Log()
{
    static std::vector<LoggedMessage> log;
    return log;
}

bool Registered(const char* name)
{
    WNDCLASS wc;
    return GetClassInfo(nullptr, name, &wc) != FALSE;
}

}  // namespace

LRESULT Probe::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    // Logged before the hook runs, so a message that the hook answers and stops is still recorded.
    Log().push_back(LoggedMessage{hwnd(), msg, wp, lp});
    if (hook) {
        auto h = hook;  // the hook may replace itself
        if (std::optional<LRESULT> r = h(msg, wp, lp)) return *r;
    }
    return Window::WindowProc(msg, wp, lp);
}

void CoreFixture::SetUp()
{
    headless::RunUntilIdle();
    for (const char* name : {kProbeClass, kDblClass}) {
        // TearDown leaves the classes registered, so a later test in the same process finds them
        // here.
        if (Registered(name)) continue;
        WNDCLASS wc;
        wc.lpszClassName = name;
        wc.style = std::string(name) == kDblClass ? CS_DBLCLKS : 0;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
        wc.factory = [] { return std::make_unique<Probe>(); };
        ASSERT_NE(RegisterClass(&wc), 0);
    }
    // Zero restores the system default of 500 ms, undoing any change by an earlier test.
    SetDoubleClickTime(0);
    ClearLog();
}

void CoreFixture::TearDown()
{
    // Hooks capture the test's locals, which are gone by now.
    for (HWND h : made_) {
        if (Probe* p = ProbeOf(h)) p->hook = nullptr;
    }
    // Newest first, so children go before their parents; IsWindow skips windows the test has
    // already destroyed.
    for (auto it = made_.rbegin(); it != made_.rend(); ++it) {
        if (IsWindow(*it)) DestroyWindow(*it);
    }
    ReleaseCapture();
    headless::RunUntilIdle();
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {}  // a WM_QUIT a test left behind
    ClearLog();
}

HWND CoreFixture::Top(const char* title, DWORD style, RECT r, DWORD exStyle, HWND owner, const char* cls)
{
    HWND h = CreateWindowEx(exStyle, cls, title, style, r.left, r.top, RectWidth(r), RectHeight(r), owner, nullptr,
                            nullptr, nullptr);
    if (h) made_.push_back(h);
    return h;
}

HWND CoreFixture::Child(HWND parent, int id, RECT r, DWORD style, DWORD exStyle, const char* cls)
{
    HWND h = CreateWindowEx(exStyle, cls, "", style, r.left, r.top, RectWidth(r), RectHeight(r), parent, ControlId(id),
                            nullptr, nullptr);
    if (h) made_.push_back(h);
    return h;
}

std::vector<LoggedMessage> CoreFixture::Logged(HWND h, std::vector<UINT> only)
{
    std::vector<LoggedMessage> out;
    for (const LoggedMessage& m : Log()) {
        if (h && m.hwnd != h) continue;
        // An empty list means no filter on the kind.
        if (!only.empty() && std::find(only.begin(), only.end(), m.msg) == only.end()) continue;
        out.push_back(m);
    }
    return out;
}

std::vector<UINT> CoreFixture::Kinds(HWND h, std::vector<UINT> only)
{
    std::vector<UINT> out;
    for (const LoggedMessage& m : Logged(h, std::move(only))) out.push_back(m.msg);
    return out;
}

void CoreFixture::ClearLog() { Log().clear(); }

}  // namespace coretest
