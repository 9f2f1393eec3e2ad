/*
 * Arithmetic on half-open rectangles: left and top lie inside, right and bottom outside. A null
 * pointer makes these functions answer FALSE, except that IsRectEmpty counts null as empty. The
 * combining functions finish computing before they write, so the output may be one of the inputs,
 * and an empty result is stored as all zeros with FALSE.
 */
#include "platform/types.h"

#include <algorithm>

namespace qvp {

BOOL SetRect(RECT* r, int left, int top, int right, int bottom)
{
    if (!r) return FALSE;
    *r = RECT{left, top, right, bottom};
    return TRUE;
}

BOOL SetRectEmpty(RECT* r) { return SetRect(r, 0, 0, 0, 0); }

BOOL IsRectEmpty(const RECT* r) { return !r || r->right <= r->left || r->bottom <= r->top; }

BOOL EqualRect(const RECT* a, const RECT* b)
{
    return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}

BOOL OffsetRect(RECT* r, int dx, int dy)
{
    if (!r) return FALSE;
    r->left += dx; r->right += dx; r->top += dy; r->bottom += dy;
    return TRUE;
}

BOOL InflateRect(RECT* r, int dx, int dy)
{
    if (!r) return FALSE;
    // Negative amounts shrink the rectangle; shrinking past the middle leaves the edges crossed,
    // which IsRectEmpty counts as empty.
    r->left -= dx; r->right += dx; r->top -= dy; r->bottom += dy;
    return TRUE;
}

BOOL IntersectRect(RECT* out, const RECT* a, const RECT* b)
{
    if (!out || !a || !b) return FALSE;
    // Rectangles that only touch do not intersect: {0,0,10,10} and {10,0,20,10} give left 10 and
    // right 10, which is empty.
    RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right), std::min(a->bottom, b->bottom)};
    if (IsRectEmpty(&r)) { SetRectEmpty(out); return FALSE; }
    *out = r;
    return TRUE;
}

BOOL UnionRect(RECT* out, const RECT* a, const RECT* b)
{
    if (!out || !a || !b) return FALSE;
    // An empty rectangle adds nothing, so an all-zero one does not stretch the union to the
    // origin.
    if (IsRectEmpty(a)) { if (IsRectEmpty(b)) { SetRectEmpty(out); return FALSE; } *out = *b; return TRUE; }
    if (IsRectEmpty(b)) { *out = *a; return TRUE; }
    *out = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right), std::max(a->bottom, b->bottom)};
    return TRUE;
}

// Only a strip can be taken off: when b covers a whole side band of a the rest stays.
BOOL SubtractRect(RECT* out, const RECT* a, const RECT* b)
{
    if (!out || !a || !b) return FALSE;
    RECT r = *a;
    RECT i;
    if (IntersectRect(&i, a, b)) {
        // The overlap must span the full height to cut left or right. Taking {0,0,4,10} from
        // {0,0,10,10} moves left to 4; taking {3,0,6,10} touches neither side and leaves it whole.
        // Full cover moves left to the right edge, so the result is empty.
        if (i.top == a->top && i.bottom == a->bottom) {
            if (i.left == a->left) r.left = i.right;
            else if (i.right == a->right) r.right = i.left;
        } else if (i.left == a->left && i.right == a->right) {
            if (i.top == a->top) r.top = i.bottom;
            else if (i.bottom == a->bottom) r.bottom = i.top;
        }
    }
    if (IsRectEmpty(&r)) { SetRectEmpty(out); return FALSE; }
    *out = r;
    return TRUE;
}

BOOL PtInRect(const RECT* r, POINT p)
{
    return r && p.x >= r->left && p.x < r->right && p.y >= r->top && p.y < r->bottom;
}

BOOL CopyRect(RECT* out, const RECT* in)
{
    if (!out || !in) return FALSE;
    *out = *in;
    return TRUE;
}

}  // namespace qvp
