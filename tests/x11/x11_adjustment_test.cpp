// The multi-parameter adjustment dialogs on a real X display, each run through its export:
// a second thread with its own X connection waits until the dialog's window is mapped (found
// by its title), types a value into the box that has the focus with XTest's synthetic keys
// and presses Enter (OK). The record must hold the typed value and the host's bitmap the
// operation's result, as a host would see them. Run by scripts/x11-test.sh under Xvfb, not
// by ctest; exit code 0 when every check passed.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "qvdlg/qvdlg.h"
#include "qvdlgkernel/qvdlgkernel.h"
#include "qvtoolkit/qvkernel.h"
#include "qvtoolkit/qvprocess.h"
#include "x11_user.h"

namespace {

using Clock = std::chrono::steady_clock;

using x11test::Check;

// A mapped top-level window whose name is `title` (searched below the root, two levels deep).
bool Mapped(Display* d, Window w, const std::string& title, int depth)
{
    char* name = nullptr;
    if (XFetchName(d, w, &name) && name) {
        const bool same = title == name;
        XFree(name);
        XWindowAttributes a{};
        if (same && XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable)
            return true;
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (depth == 0 || !XQueryTree(d, w, &root, &parent, &children, &count))
        return false;
    bool found = false;
    for (unsigned i = 0; i < count && !found; ++i)
        found = Mapped(d, children[i], title, depth - 1);
    if (children)
        XFree(children);
    return found;
}

// A key, with the time a typist leaves before the next.
void Key(Display* d, KeySym sym, bool ctrl = false)
{
    x11test::Key(d, sym, ctrl);
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
}

// The user: waits for the dialog, replaces the focused box's text with `typed` (when given),
// presses Enter.
void Drive(const std::string& title, const std::string& typed)
{
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        Check(false, "the driver cannot open the display");
        return;
    }
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (!Mapped(d, DefaultRootWindow(d), title, 2) && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Check(Clock::now() < deadline, "\"" + title + "\" came up within 10 s");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the first preview
    if (!typed.empty()) {
        Key(d, XK_a, true);
        for (char c : typed)
            Key(d, XK_0 + (c - '0'));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the preview of the new value
    Key(d, XK_Return);
    XCloseDisplay(d);
}

// One dialog: `call` runs the export on `host` and answers its result; `expect` applies what
// the typed value should have done to a copy of the original and checks the record.
void RunCase(const std::string& title, const std::string& typed, const std::function<int32_t(QvBitmap*)>& call,
             const std::function<int32_t(QvBitmap*)>& expected_operation)
{
    QvBitmap host{}, expected{};
    qvk_alloc_bitmap(&host, 164, 1, 160, 120, 24, QV_ORDER_BGR, nullptr, 1, 0, 0);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x)
            qvk_put_pixel(&host, y, x, QV_RGB(x * 255 / 160, y * 255 / 120, (x + y) % 200 + 30));
    qvk_copy_bitmap(&expected, &host, 164);
    std::thread user([&] { Drive(title, typed); });
    const int32_t result = call(&host);
    user.join();
    Check(result == QVDLG_OK, title + " ended with OK (result " + std::to_string(result) + ")");
    x11test::CheckHostHoldsResult(title, expected_operation(&expected), host, expected);
}


}  // namespace

int main()
{
    if (!x11test::StartDialogs())
        return 1;
    constexpr uint32_t kFlags = QVDLG_FLAG_APPLY | QVDLG_FLAG_PREVIEWS;

    RunCase(
        "Gamma Adjustment", "250",
        [](QvBitmap* host) {
            QvGammaParams r{};
            r.size = sizeof r;
            r.bitmap = host;
            r.red = r.green = r.blue = 100;
            r.all_channels = 1;  // the typed red gamma moves all three
            r.flags = kFlags;
            const int32_t rc = Q_DlgGammaAdjustment(nullptr, &r);
            Check(r.red == 250 && r.green == 250 && r.blue == 250, "Gamma: the record holds 250 in every channel");
            return rc;
        },
        [](QvBitmap* b) { return qvip_plane_gamma(b, 250); });  // one gamma on every channel

    RunCase(
        "Local Histo Equalize", "20",
        [](QvBitmap* host) {
            QvLocalHistoParams r{};
            r.size = sizeof r;
            r.bitmap = host;
            r.width = r.height = 40;
            r.x_ext = r.y_ext = 5;
            r.color_space = 1;
            r.flags = kFlags;
            const int32_t rc = Q_DlgLocalHistoEqualize(nullptr, &r);
            Check(r.width == 20 && r.height == 40, "Local Histo: the record holds the typed width");
            return rc;
        },
        [](QvBitmap* b) { return qvip_local_histo_equalize(b, 20, 40, 5, 5, 1, 0); });

    RunCase(
        "Balance Colors", "30",
        [](QvBitmap* host) {
            QvBalanceColorsParams r{};
            r.size = sizeof r;
            r.bitmap = host;
            r.red = {28, 1, 0, 0};
            r.green = {28, 0, 1, 0};
            r.blue = {28, 0, 0, 1};
            r.flags = kFlags;
            const int32_t rc = Q_DlgBalanceColors(nullptr, &r);
            Check(r.red.red > 0.2999 && r.red.red < 0.3001, "Balance Colors: the record holds 0.30");
            return rc;
        },
        [](QvBitmap* b) {
            const QvChannelWeights r{28, 0.3, 0, 0}, g{28, 0, 1, 0}, bl{28, 0, 0, 1};
            return qvip_balance_colors(b, &r, &g, &bl);
        });

    // The sliders have no keyboard interface: OK alone, with weights the dialogs normalise.
    RunCase(
        "GrayScale Effect", "",
        [](QvBitmap* host) {
            QvGrayScaleParams r{};
            r.size = sizeof r;
            r.bitmap = host;
            r.red = r.green = 500;
            r.blue = 100;
            r.flags = kFlags;
            const int32_t rc = Q_DlgGrayScale(nullptr, &r);
            Check(r.red == 333 && r.green == 333 && r.blue == 334, "GrayScale: the record holds 333, 333, 334");
            return rc;
        },
        [](QvBitmap* b) { return qvip_gray_scale(b, 333, 333, 334); });

    RunCase(
        "Convert to Colored Gray", "",
        [](QvBitmap* host) {
            QvColoredGrayParams r{};
            r.size = sizeof r;
            r.bitmap = host;
            r.red = 1200;
            r.green = r.blue = 500;
            r.gray_red = 2000;
            r.gray_green = -300;
            r.gray_blue = 0;
            r.flags = kFlags;
            const int32_t rc = Q_DlgColoredGray(nullptr, &r);
            Check(r.red == 333 && r.blue == 334 && r.gray_red == 500 && r.gray_green == -300,
                  "Colored Gray: the record holds the normalised weights");
            return rc;
        },
        [](QvBitmap* b) { return qvip_colored_gray(b, 333, 333, 334, 500, -300, 0); });

    std::printf("x11 adjustment dialogs: %s\n", x11test::g_failures ? "FAILED" : "passed");
    return x11test::g_failures ? 1 : 0;
}
