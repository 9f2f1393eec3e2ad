// Renders a rectangular HSB field a row at a time through the kernel's row conversion, the
// helper of the hue-based and brightness-based views.
#pragma once

#include <vector>

#include "qvdlg/color/view_picture.h"
#include "qvdlgkernel/qvdk_color_rows.h"

namespace qvdlg::color {

// `row_value(row)` gives the vertical component of a row and `record(column, that value)`
// each pixel's HSB; a row equal to the one above (same vertical value) is copied instead of converted.
template <typename RowValue, typename Record>
void RenderHsbRows(ViewPicture& picture, RowValue row_value, Record record)
{
    std::vector<QvdkHSB> records(static_cast<size_t>(picture.width()));
    std::vector<QVCOLORREF> packed(records.size());
    int previous = 0;
    for (int row = 0; row < picture.height(); ++row) {
        const int v = row_value(row);
        if (row > 0 && v == previous) {
            picture.CopyRow(row - 1, row);
            continue;
        }
        previous = v;
        for (int column = 0; column < picture.width(); ++column)
            records[static_cast<size_t>(column)] = record(column, v);
        qvdk_hsb_row_to_packed(records.data(), static_cast<int32_t>(records.size()), packed.data());
        picture.SetRow(row, packed.data(), static_cast<int>(packed.size()));
    }
}


}  // namespace qvdlg::color
