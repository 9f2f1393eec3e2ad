// The controls fixture with its parent bound to a framework window object, so that
// notifications and owner-draw messages are reflected to framework controls; plus a small
// resource module (strings, a toolbar and its bitmap) for the bars.
#pragma once

#include <vector>

#include "controls_fixture.h"
#include "platform/framework/window_object.h"
#include "platform/resources/resource_module.h"

namespace ctltest {

// A 24-bit bottom-up DIB with `count` 16 × 15 images on the toolbar grey, each with a
// coloured square; as a resource would store it.
std::vector<uint8_t> MakeToolbarDib(int count);

class FrameworkFixture : public ControlsFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    static HINSTANCE Module();

    fw::WindowObject frame_;
};

}  // namespace ctltest
