// File-dialog filters: "description" + patterns ("*.qvp;*.pal"), from the framework's
// "desc|patterns|desc|patterns||" form or the classic NUL-separated pairs, and the
// case-insensitive pattern match ('*' any run, '?' one character) the file list uses.
#pragma once
#include "qvplatform/qvp_export.h"

#include <string>
#include <string_view>
#include <vector>

QVP_EXPORT_BEGIN
namespace qvp {

struct FileFilter {
  std::string description;
  std::vector<std::string> patterns;  // never empty: no pattern means "*"
};

// "Palette Files (*.qvp)|*.qvp|All Files (*.*)|*.*||" → two filters. A trailing
// description without patterns gets "*". Empty input → no filters.
std::vector<FileFilter> ParseBarFilter(std::string_view text);
// "desc\0patterns\0...\0\0" (the OPENFILENAME form); null → no filters.
std::vector<FileFilter> ParsePairFilter(const char* pairs);
// The framework's form turned into the OPENFILENAME form (with the final double NUL).
std::string BarFilterToPairs(std::string_view text);

// "*.qri; *.qrh" → {"*.qri", "*.qrh"}; nothing → {"*"}.
std::vector<std::string> SplitPatterns(std::string_view text);

// True when name matches pattern, ignoring ASCII case. "*.*" and "*" match every name,
// with or without a dot, as users of such dialogs expect.
bool MatchesPattern(std::string_view name, std::string_view pattern);
bool MatchesFilter(std::string_view name, const FileFilter& filter);
// True when the text holds '*' or '?' (typed into the name box, it becomes the filter).
bool HasWildcards(std::string_view text);

}  // namespace qvp
QVP_EXPORT_END
