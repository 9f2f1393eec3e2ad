// The dialog texts by number: the English defaults of strings_*.cpp, with the host's
// replacements (localisation) on top.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace qvdk {

class StringTable {
public:
    StringTable();

    // The text of `number` in wide characters, or nullopt when it has none.
    [[nodiscard]] std::optional<std::wstring> Text(int32_t number) const;
    // The English default, or nullopt; replacements do not change it.
    [[nodiscard]] std::optional<std::u8string_view> DefaultText(int32_t number) const;

    void Replace(int32_t number, std::wstring text);
    void RestoreDefault(int32_t number);
    void RestoreAllDefaults();

private:
    std::map<int32_t, std::u8string_view> defaults_;
    std::map<int32_t, std::wstring> replacements_;
};

}  // namespace qvdk
