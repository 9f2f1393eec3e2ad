// Pieces the adjustment dialogs' sessions share: a record field as a text line, the
// processing records' common head (size, bitmap, zoom), and the scripted user typing a
// number into a value combo's box.
#pragma once

#include <cstdint>
#include <string>

#include "qvtoolkit/qvbitmap.h"

namespace qvp::automation {
class Script;
}

namespace qvdemo {

// "name        value\n", the name padded to one column.
std::string FieldLine(const char* name, const std::string& value);
std::string FieldLine(const char* name, int64_t value);
// The size, bitmap and zoom lines every processing record starts with.
std::string HeadLines(uint32_t size, const QvBitmap* bitmap, int32_t zoom);
// Clicks the box of value combo `combo_id`, selects its text and types `value`.
void TypeIntoCombo(qvp::automation::Script& script, int combo_id, int value);

}  // namespace qvdemo
