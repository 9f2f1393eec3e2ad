// Choosing the backend: QV_BACKEND=headless|x11; without it X11 when a display is there
// (and the X11 backend was built), headless otherwise.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/backend/backend.h"
#include "platform/backend/headless/headless_backend.h"

namespace qvp {

namespace {

std::unique_ptr<Backend> MakeBackend()
{
    const char* choice = std::getenv("QV_BACKEND");
    const char* display = std::getenv("DISPLAY");
    // QV_BACKEND overrules DISPLAY whenever it is set; an empty DISPLAY counts as no display.
    const bool wantX11 = choice ? std::strcmp(choice, "x11") == 0 : (display && *display);
    if (choice && std::strcmp(choice, "x11") != 0 && std::strcmp(choice, "headless") != 0)
        std::fprintf(stderr, "qvp: unknown QV_BACKEND \"%s\"; using the headless backend\n", choice);
    if (wantX11) {
#if defined(QVP_HAVE_X11)
        if (auto x11 = CreateX11Backend()) return x11;
        std::fprintf(stderr, "qvp: cannot open the X display; using the headless backend\n");
#else
        // Noted only when X11 was asked for by name; a mere DISPLAY falls back silently.
        if (choice) std::fprintf(stderr, "qvp: this build has no X11 backend; using the headless backend\n");
#endif
    }
    return std::make_unique<HeadlessBackend>();
}

}  // namespace

Backend& CurrentBackend()
{
    // Made once, on the first call, so later changes to the environment have no effect.
    // MakeBackend ends in the headless backend if all else fails, so the dereference is valid.
    static std::unique_ptr<Backend> backend = MakeBackend();
    return *backend;
}

// Asking also creates the backend if none exists yet.
bool IsHeadlessBackend() { return dynamic_cast<HeadlessBackend*>(&CurrentBackend()) != nullptr; }

}  // namespace qvp
