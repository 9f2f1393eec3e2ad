/*
 * Manages the pixel memory behind a surface, either held in own_ or belonging to someone else.
 * Rows are reached through data_ and stride_, so both kinds are drawn and copied alike. Copying
 * and resizing always end in owned memory, while moving keeps the kind.
 */
#include "platform/gdi/surface.h"

#include <algorithm>
#include <cstring>

namespace qvp {

Surface::Surface(int w, int h)
{
    resize(w, h);
}

Surface::Surface(const Surface& other)
{
    *this = other;
}

Surface& Surface::operator=(const Surface& other)
{
    if (this == &other) return *this;
    w_ = std::max(other.w_, 0);
    h_ = std::max(other.h_, 0);
    own_.assign(static_cast<size_t>(w_) * h_, 0);
    data_ = own_.data();
    stride_ = w_;
    // Goes row by row because the source stride may be wider than its width or negative; the copy
    // is packed top to bottom.
    for (int y = 0; y < h_; ++y) std::memcpy(row(y), other.row(y), sizeof(uint32_t) * w_);
    return *this;
}

Surface::Surface(Surface&& other) noexcept
{
    *this = std::move(other);
}

Surface& Surface::operator=(Surface&& other) noexcept
{
    if (this == &other) return *this;
    // Must be asked before own_ is moved away, as the comparison means nothing afterwards.
    bool owned = other.data_ == other.own_.data();
    own_ = std::move(other.own_);
    data_ = owned ? own_.data() : other.data_;
    w_ = other.w_;
    h_ = other.h_;
    stride_ = other.stride_;
    other.data_ = nullptr;
    other.w_ = other.h_ = 0;
    other.stride_ = 0;
    other.own_.clear();
    return *this;
}

Surface Surface::view(uint32_t* first_row, int w, int h, std::ptrdiff_t stride)
{
    Surface s;
    // own_ stays empty, which is how a later move recognises a view.
    s.data_ = first_row;
    s.w_ = std::max(w, 0);
    s.h_ = std::max(h, 0);
    s.stride_ = stride;
    return s;
}

void Surface::resize(int w, int h)
{
    w = std::max(w, 0);
    h = std::max(h, 0);
    std::vector<uint32_t> fresh(static_cast<size_t>(w) * h, 0);
    int cw = std::min(w, w_), ch = std::min(h, h_);
    // row() still reads the old pixels here, so data_ and stride_ may change only after this loop.
    // From 2 x 2 to 3 x 1, two pixels are kept and the third is 0.
    for (int y = 0; y < ch; ++y) std::memcpy(fresh.data() + static_cast<size_t>(y) * w, row(y), sizeof(uint32_t) * cw);
    own_ = std::move(fresh);
    data_ = own_.data();
    w_ = w;
    h_ = h;
    stride_ = w;
}

void Surface::fill(uint32_t color)
{
    for (int y = 0; y < h_; ++y) std::fill_n(row(y), w_, color);
}

}  // namespace qvp
