#include "platform/backend/x11/x11_input_method.h"

namespace qvp::x11 {

namespace {

// Code points of well-formed UTF-8 (as Xutf8LookupString makes it).
std::vector<uint32_t> CodePoints(const char* s, int n)
{
    std::vector<uint32_t> out;
    for (int i = 0; i < n;) {
        const auto c = static_cast<unsigned char>(s[i]);
        const int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        uint32_t cp = len == 1 ? c : c & (0x7F >> len);
        for (int k = 1; k < len && i + k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += len;
    }
    return out;
}

}  // namespace

InputMethod::InputMethod(Display* display)
{
    // The program's locale is the host's business; an input method that cannot open in it
    // leaves us with XLookupString.
    if (XSupportsLocale()) im_ = XOpenIM(display, nullptr, nullptr, nullptr);
}

InputMethod::~InputMethod()
{
    for (auto& [w, ic] : contexts_) XDestroyIC(ic);
    if (im_) XCloseIM(im_);
}

void InputMethod::AddWindow(XWindow w)
{
    if (!im_) return;
    XIC ic = XCreateIC(im_, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow, w, XNFocusWindow, w,
                       nullptr);
    if (ic) contexts_[w] = ic;
}

void InputMethod::RemoveWindow(XWindow w)
{
    auto it = contexts_.find(w);
    if (it == contexts_.end()) return;
    XDestroyIC(it->second);
    contexts_.erase(it);
}

std::vector<uint32_t> InputMethod::Lookup(XKeyEvent& k, KeySym* sym)
{
    char text[64];
    auto it = contexts_.find(k.window);
    if (it != contexts_.end()) {
        Status status = 0;
        const int n = Xutf8LookupString(it->second, &k, text, sizeof text, sym, &status);
        if (status == XLookupChars || status == XLookupBoth) return CodePoints(text, n);
        if (status != XBufferOverflow) return {};
    }
    // XLookupString answers Latin-1 bytes (whose code points they are); keysyms of the
    // Unicode range carry their code point themselves.
    const int n = XLookupString(&k, text, sizeof text, sym, nullptr);
    std::vector<uint32_t> cps;
    for (int i = 0; i < n; ++i) cps.push_back(static_cast<unsigned char>(text[i]));
    if (cps.empty() && *sym >= 0x01000100 && *sym <= 0x0110FFFF) cps.push_back(static_cast<uint32_t>(*sym - 0x01000000));
    return cps;
}

}  // namespace qvp::x11
