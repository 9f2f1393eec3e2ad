// The markers' drawing state: a 1-pixel white pen, the null brush and the XOR raster
// operation selected for the guard's lifetime, so that drawing twice restores the pixels.
#pragma once

#include "platform/gdi/dc.h"
#include "platform/gdi/objects.h"

namespace qvdlg::color {

class XorPen {
public:
    explicit XorPen(qvp::HDC dc) : dc_(dc)
    {
        pen_ = qvp::CreatePen(qvp::PS_SOLID, 1, qvp::RGB(255, 255, 255));
        old_pen_ = qvp::SelectObject(dc_, pen_);
        old_brush_ = qvp::SelectObject(dc_, qvp::GetStockObject(qvp::NULL_BRUSH));
        old_rop_ = qvp::SetROP2(dc_, qvp::R2_XORPEN);
    }
    ~XorPen()
    {
        qvp::SetROP2(dc_, old_rop_);
        qvp::SelectObject(dc_, old_brush_);
        qvp::SelectObject(dc_, old_pen_);
        qvp::DeleteObject(pen_);
    }
    XorPen(const XorPen&) = delete;
    XorPen& operator=(const XorPen&) = delete;

private:
    qvp::HDC dc_;
    qvp::HPEN pen_;
    qvp::HGDIOBJ old_pen_, old_brush_;
    int old_rop_;
};

}  // namespace qvdlg::color
