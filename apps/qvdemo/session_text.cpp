/*
 * Builds the padded text lines of a record description and queues the clicks and keys that replace
 * a combo's number.
 */
#include "session_text.h"

#include "qvplatform/qvp_automation.h"
#include "slider_session.h"

namespace qvdemo {

namespace {
constexpr size_t kNameColumn = 13;
constexpr int kComboEdit = 1000;  // a value combo's box
constexpr int kVirtualKeyA = 'A';
}  // namespace

std::string FieldLine(const char* name, const std::string& value)
{
    std::string line = name;
    // A 4-letter name gets 9 spaces; a name of 13 letters or more still gets one, so name and
    // value never run together.
    line.resize(kNameColumn > line.size() ? kNameColumn : line.size() + 1, ' ');
    return line + value + "\n";
}

std::string FieldLine(const char* name, int64_t value) { return FieldLine(name, std::to_string(value)); }

std::string HeadLines(uint32_t size, const QvBitmap* bitmap, int32_t zoom)
{
    return FieldLine("size", size) + FieldLine("bitmap", BitmapText(bitmap)) + FieldLine("zoom", zoom);
}

void TypeIntoCombo(qvp::automation::Script& script, int combo_id, int value)
{
    namespace qa = qvp::automation;
    // Ctrl+A selects the old number, so the typed digits replace it instead of joining it.
    script.click(qa::Target(kComboEdit).within(combo_id)).key(kVirtualKeyA, qa::kCtrl).typeText(std::to_string(value));
}

}  // namespace qvdemo
