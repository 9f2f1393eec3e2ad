/*
 * Builds the two pictures of a swatch once, from the client size at that moment, and from then on
 * only repaints them. SetGamma touches the patch alone, so the checkerboard stays the fixed
 * reference. Build has to come first, because OnPaint leaves out a bitmap that is not allocated.
 */
#include "qvdlg/dialogs/gamma/gamma_swatch.h"

#include "platform/core/paint.h"
#include "platform/core/window_api.h"
#include "qvtoolkit/qvdisplay.h"
#include "qvtoolkit/qvkernel.h"

namespace qvdlg {

using namespace qvp;

int CQVGammaSwatch::Build(QVCOLORREF pure, QVCOLORREF half)
{
    const RECT client = GetClientRect();
    const int w = client.right - client.left, h = client.bottom - client.top;
    if (w < 1 || h < 1)
        return 0;
    if (!checker_.Create(24, w, h, QV_ORDER_BGR, 0))
        return 0;
    // Row 0 sets columns 0, 2, 4 and row 1 columns 1, 3, 5; the pixels between keep the 0 given to
    // Create.
    for (int y = 0; y < h; ++y)
        for (int x = (y & 1); x < w; x += 2)
            qvk_put_pixel(checker_.Record(), y, x, pure);
    checker_.Changed();
    patch_rect_ = RECT{w / 4, h / 4, w * 3 / 4, h * 3 / 4};
    // A client area one pixel wide or high would halve to 0, so each side of the patch is at least
    // 1.
    if (!patch_.Create(24, w / 2 > 0 ? w / 2 : 1, h / 2 > 0 ? h / 2 : 1, QV_ORDER_BGR, half))
        return 0;
    return 1;
}

int CQVGammaSwatch::SetGamma(int32_t gamma)
{
    const int ok = patch_.DisplayGamma(gamma);
    if (hwnd())
        InvalidateRect(hwnd(), nullptr, FALSE);
    return ok;
}

bool CQVGammaSwatch::OnEraseBkgnd(HDC) { return true; }  // the checkerboard covers everything

void CQVGammaSwatch::OnPaint()
{
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(hwnd(), &ps);
    const RECT client = GetClientRect();
    if (checker_.Allocated())
        checker_.Paint(dc, nullptr, nullptr, client, nullptr, false);
    if (patch_.Allocated())
        patch_.Paint(dc, nullptr, nullptr, patch_rect_, nullptr, false);
    EndPaint(hwnd(), &ps);
}

}  // namespace qvdlg
