/*
 * Looks texts up by number in two maps: the constructor fills the defaults from the source blocks,
 * and the host's replacements lie over them. Erasing a replacement is enough to make its default
 * show again.
 */
#include "dialogkernel/strings/string_table.h"

#include <cassert>
#include <span>

#include "dialogkernel/strings/string_entry.h"
#include "dialogkernel/strings/wide_text.h"

namespace qvdk {

namespace {

using Source = std::span<const StringEntry> (*)();
constexpr Source kSources[] = {
    SharedStrings,        ColorPickerStrings,     PaletteStrings,      ChannelWeightStrings,
    LocalHistoStrings,    CurveStrings,           IntensityDetectStrings, SingleSliderStrings,
    GammaStrings,         HalftoneStrings,        ColorResStrings,     WindowLevelStrings,
};

}  // namespace

StringTable::StringTable() {
    for (Source source : kSources) {
        for (const StringEntry& entry : source()) {
            // On a duplicate number emplace keeps the first entry; the assert reports the repeat,
            // but with NDEBUG defined it is silently ignored.
            [[maybe_unused]] const bool inserted = defaults_.emplace(entry.number, entry.text).second;
            assert(inserted && "a string number is defined twice");
        }
    }
}

std::optional<std::wstring> StringTable::Text(int32_t number) const {
    // An empty replacement still counts and hides the default.
    if (auto it = replacements_.find(number); it != replacements_.end()) return it->second;
    if (auto text = DefaultText(number)) return WideFromUtf8(*text);
    return std::nullopt;
}

std::optional<std::u8string_view> StringTable::DefaultText(int32_t number) const {
    auto it = defaults_.find(number);
    if (it == defaults_.end()) return std::nullopt;
    // The view points at the entry's own text, which must therefore outlive the table.
    return it->second;
}

void StringTable::Replace(int32_t number, std::wstring text) {
    replacements_[number] = std::move(text);
}

void StringTable::RestoreDefault(int32_t number) { replacements_.erase(number); }

void StringTable::RestoreAllDefaults() { replacements_.clear(); }

}  // namespace qvdk
