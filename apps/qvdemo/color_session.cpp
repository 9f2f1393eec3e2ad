#include "color_session.h"

#include <cstdio>

#include "qvplatform/qvp_automation.h"

namespace qvdemo {

namespace {

namespace qa = qvp::automation;

constexpr int kViewButton = 3308, kFirstViewId = 5000;
// View menu commands in the order of the view identifiers 5000-5006.
constexpr int kViewCommands[7] = {3319, 3320, 3321, 3322, 3323, 3324, 3325};
constexpr const char* kViewNames[7] = {"hue", "brightness", "wheel", "rgb", "cmyk", "cmy", "lab"};

// The view chosen from the view menu, then a press at a point of its field.
void PickIn(qa::Script& script, int view, int x, int y)
{
    qa::Answer choice;
    choice.code = kViewCommands[view];
    script.answer("menu", choice).click(kViewButton).wait(50);
    script.click(qa::Target(kFirstViewId + view).at(x, y)).wait(50);
}

}  // namespace

void ColorSession::Fill(QvBitmap*)
{
    // Everything offered: every view and display model, both swatches and the name.
    record_ = QvColorParams{};
    record_.size = sizeof record_;
    record_.color = QV_RGB(200, 90, 40);
    record_.view = 0x10;
    record_.display_model = 0x1000;
    record_.flags = 0x1FFFE;
}

std::string ColorSession::RecordText() const
{
    char text[256];
    std::snprintf(text, sizeof text,
                  "size      %u\ncolor     0x%06X (R %u, G %u, B %u)\nview      %d\ndisplay   0x%X\npalette   %s\n"
                  "flags     0x%X\nhelp      %s\n",
                  record_.size, record_.color, record_.color & 0xFF, (record_.color >> 8) & 0xFF,
                  (record_.color >> 16) & 0xFF, record_.view, static_cast<unsigned>(record_.display_model),
                  record_.palette ? "set" : "none", record_.flags, record_.help ? "set" : "none");
    return text;
}

void ColorSession::ChangeSetting(qa::Script& script, int value) const
{
    // The gallery value says which view the user ends in.
    PickIn(script, value % 7, 70, 60);
}

void ColorSession::AddGalleryShots(qa::Script& script, const std::string& base) const
{
    for (int view = 0; view < 7; ++view) {
        PickIn(script, view, 60 + 5 * view, 50 + 7 * view);
        script.snapshot(qa::Target::ActiveDialog(), base + "-view-" + kViewNames[view] + ".png");
    }
}

std::unique_ptr<DialogSession> MakeColorSession() { return std::make_unique<ColorSession>(); }

}  // namespace qvdemo
